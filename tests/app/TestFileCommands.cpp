// Start-up from the command line and the file commands with their save
// prompt, driven with scripted answers in place of the dialogs.
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "../export/ExportFixtures.h"
#include "FakePrompts.h"
#include "app/CDrawingPrinter.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "canvas/CNimloStudioView.h"
#include "model/CAnimationFile.h"
#include "model/CNimloStudioDoc.h"
#include "app/CStringTable.h"
#include "app/LocalFileNames.h"

// Plays whole sessions of the application inside the test process. Tests put files into a
// temporary folder, call Start, trigger the window's commands and then compare the document's
// path, the window title, the recent-file list, the recorded errors and what lies on disk. The
// folder also holds settings.ini, so a second Start in the same test reads what the session before
// it left there, and that is how a restart is played. The scripted answers live in a FakePrompts
// object that the application owns and m_prompts only points at, so they have to be set after
// Start and are gone with the next one.
Q_DECLARE_METATYPE(SaveAnswer)

namespace {

// The ways in which the current drawing can give way to something else, used as a test column.
// Exit is the odd one out: no other drawing takes over, so its result is checked by the window
// alone.
enum class Replace { New, Open, Recent, Drop, Exit };

// Drags the URLs over the window and drops them there.
// An empty drawing (a file of zero bytes) under a name given as bytes.
bool WriteEmptyFile(const QByteArray& bytes) {
  // POSIX open takes the name as raw bytes, so one that is not valid UTF-8 reaches the file system
  // unchanged. Going through a QString could alter it.
  const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The test for a negative descriptor comes first, so close is not called on a failed open; a
  // failing close counts as failure too.
  return fd >= 0 && ::close(fd) == 0;
}

// sendEvent delivers at once, without the event loop, so the files are already handled when this
// returns. The enter event has to go first, as in a real drag, because the window decides there
// whether it takes the data.
void Drop(QWidget& window, const QList<QUrl>& urls) {
  // The events keep only a pointer to the data, so it has to live in this function until both have
  // been delivered.
  QMimeData data;
  data.setUrls(urls);
  const QPoint centre = window.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &enter);
  // A failing check returns from this helper only. The failure is recorded, but the calling test
  // goes on with its next line.
  QVERIFY(enter.isAccepted());
  QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, {});
  QCoreApplication::sendEvent(&window, &drop);
}

// Two layers over two frames: the top one's stroke changes at frame 1, the
// bottom one's stays.
CLayer::Drawing Stroke(int x, int y) {
  // A drawing of one path whose points run down, right and up from the given corner: Stroke(20,
  // 20) has (20, 20), (20, 80), (100, 80) and (100, 20).
  return {CBezierPath::FromPoints({{x, y}, {x, y + 60}, {x + 80, y + 60}, {x + 80, y}})};
}
CAnimation TwoLayers() {
  CLayer top("top");
  top.SetFrameCount(2);
  top.SetKeyFrame(0, Stroke(20, 20));
  top.SetKeyFrame(1, Stroke(300, 200));
  CLayer bottom("bottom");
  bottom.SetFrameCount(2);
  // No key is set at frame 1, so the stroke of frame 0 is expected to hold there. TwoLayersAt
  // counts on this by using the same bottom stroke for both frames.
  bottom.SetKeyFrame(0, Stroke(200, 40));
  CAnimation animation;
  // The layer appended first is row 0, the top row, so the order of these two calls decides what
  // covers what.
  animation.AppendLayer(std::move(top));
  animation.AppendLayer(std::move(bottom));
  return animation;
}
// Flattens both layers into the one list of paths a plain drawing would have, the bottom layer's
// first so that the top one is painted over it. Frame 1 gives the stroke at (200, 40) and then the
// one at (300, 200).
std::vector<CBezierPath> TwoLayersAt(int frame) {
  std::vector<CBezierPath> picture = Stroke(200, 40);
  const CLayer::Drawing top = frame == 0 ? Stroke(20, 20) : Stroke(300, 200);
  picture.insert(picture.end(), top.begin(), top.end());
  return picture;
}

// A PDF's first page as pixels, or a null image.
QImage RenderedPage(const QString& pdf) {
  // With -singlefile pdftoppm adds only the extension to this prefix, without a page number, so
  // the image ends up at the prefix plus ".png".
  const QString prefix = pdf + QStringLiteral(".page");
  QProcess render;
  // At 36 dots per inch a point is half a pixel, so an A4 page comes out at about 298 by 421
  // pixels, small enough to go through pixel by pixel.
  render.start(QStringLiteral("pdftoppm"), {"-r", "36", "-singlefile", "-png", pdf, prefix});
  // waitForFinished also returns false when the program could not be started, so a missing tool
  // gives a null image as well. Callers have to check for null before they compare.
  if (!render.waitForFinished(60'000) || render.exitCode() != 0) return {};
  return QImage(prefix + QStringLiteral(".png"));
}

}  // namespace
// The macro has to stand at global scope, hence after the namespace is closed. It lets the enum
// travel through the QVariant cells of a test table.
Q_DECLARE_METATYPE(Replace)

class TestFileCommands : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls init before and cleanup after every test function, and again for each row of a
  // table, so no row sees the files or settings of another.
  void init();
  void cleanup();
  void startWithExistingFile();
  void startWithMissingFileEndsWithoutWindow();
  void initTestCase();
  void printSwitchWithoutPrinterFailsUnseen();
  void printSwitchWithMissingFile();
  void filePrintPrintsOnTheChosenPrinter();
  void filePrintCancelledPrintsNothing();
  void filePrintFailureIsReported();
  // A slot whose name ends in _data is no test of its own. QtTest calls it to fill the table for
  // the slot of the same name without the ending, which then runs once per row.
  void printToFileNeverReplacesWhatItMustNot_data();
  void printToFileNeverReplacesWhatItMustNot();
  void registerSwitchesEndAtOnce();
  void informationSwitchesEndAtOnce();
  void endOfSwitchesOpensFileNamedLikeOne();
  void dialogsStartWhereTheDrawingIs_data();
  void dialogsStartWhereTheDrawingIs();
  void saveAsOfTheProposalKeepsTheFile();
  void realDialogsStartThereWithBothFilters();
  void modifiedDocumentAsksBeforeReplacing_data();
  void modifiedDocumentAsksBeforeReplacing();
  void saveAsProposesNameAndAddsExtension();
  void saveUsesKnownPath();
  void failedSaveKeepsEverything();
  void failedOpenKeepsEverything();
  void recentEntryThatFailsLeavesList();
  void dropOpensFilesInTurn();
  void recentFilesSurviveRestart();
  void startWithFarDrawingShowsItWhole();
  void nameThatIsNotUtf8OpensSavesAndReopens();
  void toolkitOptionWordsOpenFilesOfThatName_data();
  void toolkitOptionWordsOpenFilesOfThatName();
  void refusedSaveSaysWhy_data();
  void refusedSaveSaysWhy();
  void printingAnAnimationPrintsEveryLayer_data();
  void printingAnAnimationPrintsEveryLayer();
  void printingShowsTheStage_data();
  void printingShowsTheStage();
  void smoothingIsRememberedAcrossARestart();
  void importAddsTheShapesAsOneStep();
  void importThatFailsSaysWhyAndChangesNothing_data();
  void importThatFailsSaysWhyAndChangesNothing();
  void svgOpensAsUntitledDrawingOfLayers();

 private:
  QString MakeSvg(const QString& name, const QByteArray& content);
  QString MakeFile(const QString& name);
  // The folder and name the dialogs are offered now, by cancelling both.
  QString ProposedSaveAs();
  QString OpenFolder();
  // expectRun is the result InitInstance should give: true when the program should go on with its
  // window, false when it should end at once. Tests that pass false go on to look at ExitCode.
  void Start(const QStringList& arguments = {}, bool expectRun = true);
  // Reads the path as UTF-8, so it suits ordinary names only. The test with a Latin-1 name
  // compares the document's bytes instead.
  QString PathName() const { return QString::fromStdString(m_app->GetDocument().GetPathName()); }

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CNimloStudioApp> m_app;
  // Not owned: the object belongs to m_app. Start sets it anew, and it must not be used once that
  // application is gone.
  FakePrompts* m_prompts = nullptr;
};

void TestFileCommands::init() { m_dir = std::make_unique<QTemporaryDir>(); }

// The application goes before the folder, because its settings file and the open drawing lie in
// there. Its prompts go with it, which leaves m_prompts dangling until the next Start.
void TestFileCommands::cleanup() {
  m_app.reset();
  m_dir.reset();
}

// Makes a file of zero bytes, which the program opens as an empty drawing. A subfolder in the name
// has to exist already; on failure the result is an empty string. An existing file of that name is
// emptied.
QString TestFileCommands::MakeFile(const QString& name) {
  const QString path = m_dir->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return {};
  return path;
}

// The file is closed when the function returns, so the content is on disk before the program reads
// it. A short write gives an empty path, like a failed open.
QString TestFileCommands::MakeSvg(const QString& name, const QByteArray& content) {
  const QString path = m_dir->filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) return {};
  return path;
}

// The empty savePath makes the fake dialog answer as if cancelled, so the document keeps its path
// and only the proposal is recorded. If no dialog came up, value(0) gives an empty string and the
// caller's comparison fails, where at(0) would stop the program.
QString TestFileCommands::ProposedSaveAs() {
  m_prompts->savePath.clear();
  m_prompts->proposedNames.clear();
  m_app->GetMainWnd()->Action(ID_FILE_SAVE_AS)->trigger();
  return m_prompts->proposedNames.value(0);
}

// Works like ProposedSaveAs, with an empty openPath as the cancel. It is called on unmodified
// drawings, as a modified one would bring up the save question first.
QString TestFileCommands::OpenFolder() {
  m_prompts->openPath.clear();
  m_prompts->openFolders.clear();
  m_app->GetMainWnd()->Action(ID_FILE_OPEN)->trigger();
  return m_prompts->openFolders.value(0);
}

// The raw pointer is taken before the prompts are moved into the application. On a second call the
// new application is constructed while the old one still exists, and the old one is destroyed
// before InitInstance runs. The old one is not told to end here, so a test that plays a restart
// calls ExitInstance itself first.
void TestFileCommands::Start(const QStringList& arguments, bool expectRun) {
  auto prompts = std::make_unique<FakePrompts>();
  m_prompts = prompts.get();
  m_app = std::make_unique<CNimloStudioApp>(
      CNimloStudioApp::Options{std::move(prompts), m_dir->filePath("settings.ini")});
  QCOMPARE(m_app->InitInstance(arguments), expectRun);
}

void TestFileCommands::startWithExistingFile() {
  const QString path = MakeFile("drawing.nmlf");
  Start({path});
  QCOMPARE(m_app->GetMainWnd()->windowTitle(), QString("drawing.nmlf - Nimlo Draw 0.1"));
  QCOMPARE(PathName(), path);
  QCOMPARE(m_app->RecentFiles().Files(), QStringList{path});
  QVERIFY(m_app->GetMainWnd()->isVisible());
}

void TestFileCommands::startWithMissingFileEndsWithoutWindow() {
  Start({m_dir->filePath("missing.nmlf")}, false);
  QVERIFY(m_app->ExitCode() != 0);
  QCOMPARE(m_prompts->errors.size(), 1);
  QVERIFY(m_prompts->errors.at(0).contains("missing.nmlf"));
  // Either outcome will do: no window was made, or one was made and never shown.
  QVERIFY(m_app->GetMainWnd() == nullptr || !m_app->GetMainWnd()->isVisible());
}

// QtTest runs this once ahead of all tests, so the variable is set before any of them touches a
// printer.
void TestFileCommands::initTestCase() {
  // A print system that is not there: the machine's printers stay out of it.
  qputenv("CUPS_SERVER", QFile::encodeName(QDir::temp().filePath("nimlo-no-print-system/cups.sock")));
}

void TestFileCommands::printSwitchWithoutPrinterFailsUnseen() {
  const QString path = MakeFile("print.nmlf");
  // The forms differ in the printer: /p takes only the file, /pt the file and then a printer's
  // name. Both have to fail alike when no print system answers.
  for (const QStringList& arguments : {QStringList{"/p", path}, QStringList{"/pt", path, "Laser"}}) {
    Start(arguments, false);
    QVERIFY(m_app->ExitCode() != 0);
    // No window, no dialog, nothing remembered: the reason goes to standard error.
    QVERIFY(m_app->GetMainWnd() == nullptr);
    QVERIFY(m_prompts->errors.isEmpty());
    QVERIFY(m_app->RecentFiles().Files().isEmpty());
  }
}

void TestFileCommands::printSwitchWithMissingFile() {
  // The same switch with a dash in place of the slash. The printer's name is given too, so the
  // missing file is the first thing that can go wrong.
  Start({"-pt", m_dir->filePath("gone.nmlf"), "printer"}, false);
  QVERIFY(m_app->ExitCode() != 0);
  QVERIFY(m_prompts->errors.isEmpty());
  QVERIFY(m_app->GetMainWnd() == nullptr);
  // A print switch without a file name.
  Start({"/p"}, false);
  QVERIFY(m_app->ExitCode() != 0);
  QVERIFY(m_prompts->errors.isEmpty());
  QVERIFY(m_app->GetDocument().GetPathName().empty());
}

void TestFileCommands::filePrintPrintsOnTheChosenPrinter() {
  Start();
  CNimloStudioDoc& document = m_app->GetDocument();
  // The path is put straight into the document, outside BeginEdit and EndEdit, so that the drawing
  // stays unmodified and the last check measures printing alone.
  document.m_paths = {CBezierPath::FromPoints({{10, 10}, {40, 10}, {70, 10}, {100, 10}})};
  // A name here makes the fake print dialog accept and print to that PDF file. Left empty, as in
  // the next test, it counts as cancelled.
  m_prompts->printPdf = m_dir->filePath("printed.pdf");
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QCOMPARE(m_prompts->printerChosen, 1);
  QVERIFY(m_prompts->errors.isEmpty());
  QFile pdf(m_prompts->printPdf);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  QVERIFY(pdf.read(5) == "%PDF-");
  // Printing leaves the drawing as it was.
  QCOMPARE(document.m_paths.size(), std::size_t{1});
  QVERIFY(!document.IsModified());
}

void TestFileCommands::filePrintCancelledPrintsNothing() {
  Start();
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QCOMPARE(m_prompts->printerChosen, 1);
  QVERIFY(m_prompts->errors.isEmpty());
  QVERIFY(QDir(m_dir->path()).entryList({"*.pdf"}).isEmpty());
}

void TestFileCommands::filePrintFailureIsReported() {
  Start();
  // The folder does not exist, so the printer cannot create its output and the print fails after
  // the dialog was accepted.
  m_prompts->printPdf = m_dir->filePath("no such folder/printed.pdf");
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QCOMPARE(m_prompts->errors.size(), 1);
  // A drawing without a file is named by its untitled title in the message. The first line says
  // what failed; the reason follows after the line break.
  QVERIFY(m_prompts->errors.first().startsWith("ファイル 無題 を印刷できませんでした。\n"));
  QVERIFY(!QFile::exists(m_prompts->printPdf));
}

void TestFileCommands::printToFileNeverReplacesWhatItMustNot_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<StringId>("reason");
  QTest::newRow("the drawing itself") << "drawing" << IDS_EXPORT_IS_DRAWING;
  QTest::newRow("a link to the drawing") << "link" << IDS_EXPORT_IS_DRAWING;
  QTest::newRow("a named pipe") << "named pipe" << IDS_EXPORT_IS_PIPE;
  QTest::newRow("a folder") << "folder" << IDS_EXPORT_IS_FOLDER;
  QTest::newRow("a write-protected file") << "write-protected file" << IDS_EXPORT_WRITE_PROTECTED;
}

// Printing to a PDF file asks of its name what an export asks: the drawing
// printed, a pipe (which would hold the print up until someone reads it) or
// a folder is refused with the reason, and nothing in the folder changes.
void TestFileCommands::printToFileNeverReplacesWhatItMustNot() {
  QFETCH(QString, kind);
  QFETCH(StringId, reason);
  const QString drawing = m_dir->filePath("layers.nmlf");
  // A real saved animation, so that overwriting it would show up in the folder's state.
  QVERIFY(CAnimationFile::Save(drawing.toStdString(), TwoLayers()).Ok());
  Start({drawing});
  QString target = m_dir->filePath("printed.pdf");
  if (kind == "drawing") {
    target = drawing;
  } else if (kind == "link") {
    // The link stands at the PDF's name and points to the drawing, so printing through it would
    // overwrite the drawing although the two names differ.
    QVERIFY(QFile::link(drawing, target));
  } else {
    QVERIFY(export_fixtures::MakeBlocker(kind, target));
  }
  // Taken after the obstacle is in place and just before printing, so that a difference can come
  // only from the print.
  const QStringList before = export_fixtures::FolderState(m_dir->path());
  m_prompts->printPdf = target;
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QCOMPARE(m_prompts->errors.size(), 1);
  // The message has to carry the name as it was chosen. For the link that is the link's own name,
  // not the drawing it leads to.
  QVERIFY2(m_prompts->errors.first().contains(CStringTable::Load(reason).arg(target)),
           qPrintable(m_prompts->errors.first()));
  QCOMPARE(export_fixtures::FolderState(m_dir->path()), before);
}

void TestFileCommands::registerSwitchesEndAtOnce() {
  for (const char* word : {"/register", "-UnregServer"}) {
    Start({word}, false);
    // InitInstance returns false here as it does for a failed start. Exit code 0 is what tells the
    // two apart.
    QCOMPARE(m_app->ExitCode(), 0);
    QVERIFY(m_app->GetMainWnd() == nullptr);
  }
}

// Help and the version print and end; they neither read nor write the
// settings, so the recent-file list survives them.
void TestFileCommands::informationSwitchesEndAtOnce() {
  const QString path = MakeFile("kept.nmlf");
  Start({path});
  // Ending the session writes the recent-file list to the settings, which gives the switches below
  // something they could damage.
  QCOMPARE(m_app->ExitInstance(), 0);
  for (const char* word : {"--help", "-h", "--version", "-v"}) {
    Start({word}, false);
    QCOMPARE(m_app->ExitCode(), 0);
    QVERIFY(m_app->GetMainWnd() == nullptr);
    // Ended like a normal session, since this is where an application that has read no settings
    // could write its empty list over the stored one.
    QCOMPARE(m_app->ExitInstance(), 0);
  }
  Start();
  QCOMPARE(m_app->RecentFiles().Files(), QStringList{path});
}

// A file that is named like a switch opens after "--" or with a path.
void TestFileCommands::endOfSwitchesOpensFileNamedLikeOne() {
  const QString path = MakeFile("--help");
  const QString before = QDir::currentPath();
  // The names are relative, so the working folder has to be the temporary one while the program
  // starts. It is put back at the end, because cleanup removes that folder.
  QVERIFY(QDir::setCurrent(m_dir->path()));
  for (const QStringList& arguments : {QStringList{"--", "--help"}, QStringList{"./--help"}}) {
    Start(arguments);
    // Both spellings have to end in the same absolute path, without the "./".
    QCOMPARE(PathName(), path);
    QCOMPARE(m_app->GetMainWnd()->windowTitle(), QString("--help - Nimlo Draw 0.1"));
  }
  QVERIFY(QDir::setCurrent(before));
}

// Where Save As and Open start, through a session: the drawing's own file
// and folder once it has one; else the folder last used, kept across a
// restart; else the documents folder.
void TestFileCommands::dialogsStartWhereTheDrawingIs_data() {
  QTest::addColumn<bool>("lastFolderSetting");  // folder b in the settings before the start
  QTest::addColumn<bool>("open");               // open a/one.nmlf
  QTest::addColumn<bool>("saveAs");             // then Save As c/two.nmlf
  QTest::addColumn<bool>("restart");            // then end and start untitled
  QTest::addColumn<QString>("proposal");        // "@" for the temporary folder, "DOCS" for the documents
  QTest::addColumn<QString>("openFolder");

  QTest::newRow("untitled, no settings") << false << false << false << false << "DOCS/無題.nmlf" << "DOCS";
  QTest::newRow("untitled, folder in the settings") << true << false << false << false << "@/b/無題.nmlf" << "@/b";
  // The setting for folder b stays in this row and the next two, so that they show the drawing's
  // own folder winning over it and then replacing it.
  QTest::newRow("opened from another folder") << true << true << false << false << "@/a/one.nmlf" << "@/a";
  QTest::newRow("after Save As to a third folder") << true << true << true << false << "@/c/two.nmlf" << "@/c";
  // The restart begins untitled, so the name falls back to the default while the folder of the
  // last Save As stays. The next row shows that opening a file is enough to store a folder.
  QTest::newRow("restarted after Save As") << true << true << true << true << "@/c/無題.nmlf" << "@/c";
  QTest::newRow("restarted after opening") << false << true << false << true << "@/a/無題.nmlf" << "@/a";
}

void TestFileCommands::dialogsStartWhereTheDrawingIs() {
  QFETCH(bool, lastFolderSetting);
  QFETCH(bool, open);
  QFETCH(bool, saveAs);
  QFETCH(bool, restart);
  QFETCH(QString, proposal);
  QFETCH(QString, openFolder);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The documents folder may not exist on a test machine. It is made so that the dialogs can be
  // pointed at a real place.
  QVERIFY(QDir().mkpath(documents));
  // Turns a cell of the table into a real path: with the temporary folder at /tmp/t,
  // "@/c/two.nmlf" becomes "/tmp/t/c/two.nmlf". The string is taken by value because replace
  // changes it in place.
  const auto place = [&](QString path) {
    return path.replace("DOCS", documents).replace('@', m_dir->path());
  };
  for (const char* folder : {"a", "b", "c"}) QVERIFY(QDir(m_dir->path()).mkdir(folder));
  if (lastFolderSetting) {
    // Lives only in this block: QSettings writes its values out when destroyed, so they are in the
    // file before Start reads it.
    QSettings settings(m_dir->filePath("settings.ini"), QSettings::IniFormat);
    settings.setValue("Settings/LastFolder", m_dir->filePath("b"));
  }

  Start();
  if (open) QCOMPARE(m_app->OpenDocumentFile(MakeFile("a/one.nmlf")), CNimloStudioApp::OpenOutcome::Opened);
  if (saveAs) {
    m_prompts->savePath = m_dir->filePath("c/two.nmlf");
    m_app->GetMainWnd()->Action(ID_FILE_SAVE_AS)->trigger();
    QCOMPARE(PathName(), m_dir->filePath("c/two.nmlf"));
  }
  if (restart) {
    QCOMPARE(m_app->ExitInstance(), 0);
    Start();
  }
  // Both dialogs are cancelled, so asking for the proposal does not shift the folder that the
  // second question reports.
  QCOMPARE(ProposedSaveAs(), place(proposal));
  QCOMPARE(OpenFolder(), place(openFolder));
}

// Enter in the Save As dialog of an opened drawing writes its own file
// again: no second extension, no stray file, the same title.
void TestFileCommands::saveAsOfTheProposalKeepsTheFile() {
  QVERIFY(QDir(m_dir->path()).mkdir("elsewhere"));
  const QString path = MakeFile("elsewhere/one.nmlf");
  Start({path});
  // Set so that the cleared flag further down shows that a save took place.
  m_app->GetDocument().SetModifiedFlag(true);
  m_prompts->acceptProposal = true;
  m_app->GetMainWnd()->Action(ID_FILE_SAVE_AS)->trigger();
  QCOMPARE(m_prompts->proposedNames, QStringList{path});
  QCOMPARE(PathName(), path);
  QVERIFY(!m_app->GetDocument().IsModified());
  // The file began with zero bytes, so any size above that shows it was written again.
  QVERIFY(QFileInfo(path).size() > 0);
  QCOMPARE(m_app->GetMainWnd()->windowTitle(), QString("one.nmlf - Nimlo Draw 0.1"));
  QCOMPARE(QDir(m_dir->filePath("elsewhere")).entryList(QDir::Files), QStringList{"one.nmlf"});
  QVERIFY(m_prompts->errors.isEmpty());
}

// The real dialogs get the start folder, the proposed name and both
// filters; each is cancelled as soon as it shows.
void TestFileCommands::realDialogsStartThereWithBothFilters() {
  QVERIFY(QDir(m_dir->path()).mkdir("a"));
  const QString proposed = MakeFile("a/one.nmlf");
  struct Seen {
    QString folder;
    QStringList files;
    QStringList filters;
  };
  // The dialog blocks inside ask() with its own event loop, so it has to be read from within. A
  // timer ticks in that loop until a file dialog is the active modal widget, copies what it shows
  // and rejects it, which lets ask() return. The captured locals stay alive because the lambda
  // leaves only after that.
  const auto seenWhileOpen = [](const std::function<QString()>& ask) {
    Seen seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      // Stopped before the dialog is closed, so that a further tick cannot replace what was seen.
      poll.stop();
      seen = {dialog->directory().absolutePath(), dialog->selectedFiles(), dialog->nameFilters()};
      dialog->reject();
    });
    poll.start();
    const QString chosen = ask();
    // Needed when no dialog came up at all: the timer is then still running.
    poll.stop();
    return std::make_pair(seen, chosen);
  };
  const QStringList filters{"Nimlo Draw Files (*.nmlf)", "すべてのファイル (*)"};
  CDialogPrompts prompts;

  const auto [open, opened] = seenWhileOpen([&] { return prompts.ChooseFileToOpen(m_dir->filePath("a")); });
  QCOMPARE(opened, QString());
  QCOMPARE(open.folder, m_dir->filePath("a"));
  // SVG files open too, as new drawings.
  QCOMPARE(open.filters, (QStringList{filters[0], "SVG ファイル (*.svg)", filters[1]}));

  const auto [import, imported] = seenWhileOpen([&] { return prompts.ChooseFileToImport(m_dir->filePath("a")); });
  QCOMPARE(imported, QString());
  QCOMPARE(import.folder, m_dir->filePath("a"));
  // Import takes shapes from SVG only, so the filter for drawings is missing here.
  QCOMPARE(import.filters, (QStringList{"SVG ファイル (*.svg)", filters[1]}));

  const auto [save, saved] = seenWhileOpen([&] { return prompts.ChooseFileToSave(proposed); });
  QCOMPARE(saved, QString());
  QCOMPARE(save.folder, m_dir->filePath("a"));
  QCOMPARE(save.files, QStringList{proposed});
  QCOMPARE(save.filters, filters);
}

void TestFileCommands::modifiedDocumentAsksBeforeReplacing_data() {
  QTest::addColumn<Replace>("replace");
  QTest::addColumn<SaveAnswer>("answer");

  const std::pair<const char*, Replace> replacements[] = {{"new", Replace::New},
                                                         {"open", Replace::Open},
                                                         {"recent", Replace::Recent},
                                                         {"drop", Replace::Drop},
                                                         {"exit", Replace::Exit}};
  const std::pair<const char*, SaveAnswer> answers[] = {
      {"yes", SaveAnswer::Yes}, {"no", SaveAnswer::No}, {"cancel", SaveAnswer::Cancel}};
  // Pairs every replacement with every answer, five times three rows, named from "new yes" to
  // "exit cancel".
  for (const auto& [replaceName, replace] : replacements) {
    for (const auto& [answerName, answer] : answers) {
      QTest::newRow(QByteArray(replaceName) + " " + answerName) << replace << answer;
    }
  }
}

void TestFileCommands::modifiedDocumentAsksBeforeReplacing() {
  QFETCH(Replace, replace);
  QFETCH(SaveAnswer, answer);

  const QString current = MakeFile("current.nmlf");
  const QString other = MakeFile("other.nmlf");
  Start({current});
  // Opening the other file and then the current one again puts both into the recent-file list,
  // newest first: current.nmlf, then other.nmlf.
  m_app->OpenDocumentFile(other);
  m_app->OpenDocumentFile(current);
  CNimloStudioDoc& document = m_app->GetDocument();
  CMainFrame& frame = *m_app->GetMainWnd();
  document.SetModifiedFlag(true);
  // Saving is seen by the file's contents replacing a marker.
  {
    // Written after the drawing was loaded and without the program knowing. The block closes the
    // file, so the marker is on disk before the command runs.
    QFile file(current);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("marker");
  }
  m_prompts->answers.push_back(answer);
  m_prompts->openPath = other;

  switch (replace) {
    case Replace::New:
      frame.Action(ID_FILE_NEW)->trigger();
      break;
    case Replace::Open:
      frame.Action(ID_FILE_OPEN)->trigger();
      break;
    case Replace::Recent:
      // Entry 2 is the other file (the current one is entry 1).
      frame.RecentFileActions().at(1)->trigger();
      break;
    case Replace::Drop: {
      Drop(frame, {QUrl::fromLocalFile(other)});
      break;
    }
    case Replace::Exit:
      frame.Action(ID_APP_EXIT)->trigger();
      break;
  }

  // The question came exactly once and named the drawing about to be lost, not the one about to be
  // opened.
  QCOMPARE(m_prompts->asked, QStringList{"current.nmlf"});
  {
    QFile file(current);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The two sides have to agree: the marker is still there after No and Cancel, and gone after
    // Yes.
    QCOMPARE(file.readAll() == "marker", answer != SaveAnswer::Yes);
  }
  if (answer == SaveAnswer::Cancel) {
    QCOMPARE(PathName(), current);
    QVERIFY(document.IsModified());
    QVERIFY(frame.isVisible());
    // Still the drawing with its unsaved changes.
    QCOMPARE(frame.windowTitle(), QString("current.nmlf * - Nimlo Draw 0.1"));
    return;
  }
  switch (replace) {
    case Replace::New:
      QCOMPARE(PathName(), QString());
      QCOMPARE(frame.windowTitle(), QString("無題 - Nimlo Draw 0.1"));
      break;
    case Replace::Open:
    case Replace::Recent:
    case Replace::Drop:
      QCOMPARE(PathName(), other);
      QCOMPARE(frame.windowTitle(), QString("other.nmlf - Nimlo Draw 0.1"));
      break;
    case Replace::Exit:
      QVERIFY(!frame.isVisible());
      // Nothing replaced the drawing, so the check of the modified flag below is passed over.
      return;
  }
  QVERIFY(!document.IsModified());
}

void TestFileCommands::saveAsProposesNameAndAddsExtension() {
  Start();
  m_prompts->savePath = m_dir->filePath("picture");
  // Plain Save on a drawing without a path has to ask for a name as Save As does. The name given
  // has no extension, so "picture" becomes "picture.nmlf".
  m_app->GetMainWnd()->Action(ID_FILE_SAVE)->trigger();
  QCOMPARE(m_prompts->proposedNames.size(), 1);
  QCOMPARE(QFileInfo(m_prompts->proposedNames.at(0)).fileName(), QString("無題.nmlf"));
  const QString saved = m_dir->filePath("picture.nmlf");
  QVERIFY(QFileInfo::exists(saved));
  QCOMPARE(PathName(), saved);
  QCOMPARE(m_app->GetMainWnd()->windowTitle(), QString("picture.nmlf - Nimlo Draw 0.1"));
  QCOMPARE(m_app->RecentFiles().At(0), saved);

  // A cancelled Save As changes nothing.
  m_prompts->savePath.clear();
  m_app->GetMainWnd()->Action(ID_FILE_SAVE_AS)->trigger();
  QCOMPARE(PathName(), saved);
}

void TestFileCommands::saveUsesKnownPath() {
  const QString path = MakeFile("known.nmlf");
  Start({path});
  m_app->GetMainWnd()->Action(ID_FILE_SAVE)->trigger();
  // No proposal was recorded, so no dialog came up and the save went straight to the known path.
  QVERIFY(m_prompts->proposedNames.isEmpty());
  QVERIFY(m_prompts->errors.isEmpty());
}

void TestFileCommands::failedSaveKeepsEverything() {
  const QString path = MakeFile("keep.nmlf");
  Start({path});
  m_app->GetDocument().SetModifiedFlag(true);
  m_prompts->savePath = m_dir->filePath("no-such-folder/x.nmlf");
  m_app->GetMainWnd()->Action(ID_FILE_SAVE_AS)->trigger();
  QCOMPARE(m_prompts->errors.size(), 1);
  QVERIFY(m_prompts->errors.at(0).contains("x.nmlf"));
  QCOMPARE(PathName(), path);
  QVERIFY(m_app->GetDocument().IsModified());

  // Yes to the exit question with a failing save keeps the program running.
  m_app->GetDocument().SetPathName(m_prompts->savePath.toStdString());
  m_prompts->answers.push_back(SaveAnswer::Yes);
  m_app->GetMainWnd()->Action(ID_APP_EXIT)->trigger();
  QVERIFY(m_app->GetMainWnd()->isVisible());
}

void TestFileCommands::failedOpenKeepsEverything() {
  const QString path = MakeFile("stay.nmlf");
  Start({path});
  // Set on the document so that the comparison below has more than the path to show whether the
  // failed open touched it.
  m_app->GetDocument().m_tool = TOOL_PEN;
  // A folder in place of a file: it exists, yet it cannot be read as a drawing.
  QCOMPARE(m_app->OpenDocumentFile(m_dir->path()), CNimloStudioApp::OpenOutcome::Failed);
  QCOMPARE(m_prompts->errors.size(), 1);
  QCOMPARE(PathName(), path);
  QCOMPARE(m_app->GetDocument().m_tool, TOOL_PEN);
  QCOMPARE(m_app->RecentFiles().Files(), QStringList{path});

  // A file that is not a drawing says so.
  const QString garbage = m_dir->filePath("garbage.nmlf");
  {
    QFile file(garbage);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a drawing\n");
  }
  QCOMPARE(m_app->OpenDocumentFile(garbage), CNimloStudioApp::OpenOutcome::Failed);
  QVERIFY(m_prompts->errors.last().contains("garbage.nmlf"));
  QVERIFY(m_prompts->errors.last().contains("Nimlo Draw の図面ファイルではありません。"));
  QCOMPARE(PathName(), path);
}

void TestFileCommands::recentEntryThatFailsLeavesList() {
  const QString gone = MakeFile("gone.nmlf");
  const QString stays = MakeFile("stays.nmlf");
  Start({gone});
  m_app->OpenDocumentFile(stays);
  QVERIFY(QFile::remove(gone));
  // The list is stays.nmlf, gone.nmlf, so index 1 is the file just removed. The failing entry is
  // dropped from the list and from the menu, and the other one stays.
  m_app->GetMainWnd()->RecentFileActions().at(1)->trigger();
  QCOMPARE(m_prompts->errors.size(), 1);
  QCOMPARE(m_app->RecentFiles().Files(), QStringList{stays});
  QCOMPARE(m_app->GetMainWnd()->RecentFileActions().size(), 1);
}

void TestFileCommands::dropOpensFilesInTurn() {
  Start();
  const QString first = MakeFile("first.nmlf");
  const QString last = MakeFile("last.nmlf");
  // The web address in the middle has to be passed over without stopping the rest. The files open
  // in the order given, so the last one stays open and heads the list.
  Drop(*m_app->GetMainWnd(), {QUrl::fromLocalFile(first), QUrl("https://example.org/x.nmlf"), QUrl::fromLocalFile(last)});
  QCOMPARE(PathName(), last);
  QCOMPARE(m_app->RecentFiles().Files(), (QStringList{last, first}));
}

void TestFileCommands::recentFilesSurviveRestart() {
  Start();
  QStringList paths;
  // One file more than the list holds. After the restart r4 to r1 remain, newest first, and r0 has
  // dropped out.
  for (int i = 0; i < 5; ++i) {
    paths.append(MakeFile(QString("r%1.nmlf").arg(i)));
    m_app->OpenDocumentFile(paths.last());
  }
  QCOMPARE(m_app->ExitInstance(), 0);
  Start();
  QCOMPARE(m_app->RecentFiles().Files(), (QStringList{paths[4], paths[3], paths[2], paths[1]}));
  QCOMPARE(m_app->GetMainWnd()->RecentFileActions().size(), 4);
}

// A name in Latin-1, as older systems wrote them: opened from the command
// line, shown readably, saved under the same bytes and reopened from the
// recent-file list after a restart.
void TestFileCommands::nameThatIsNotUtf8OpensSavesAndReopens() {
  const QByteArray folder = QFile::encodeName(m_dir->path());
  // The byte E9 is an accented e in Latin-1 and not valid UTF-8 before a dot. The escape ends at
  // that dot, which is no hex digit.
  const QByteArray bytes = folder + "/caf\xe9.nmlf";
  QVERIFY(WriteEmptyFile(bytes));
  const char* argv[] = {"nimlo-draw", bytes.constData()};
  // Goes through the program's own conversion of argv, since this is where the raw bytes have to
  // be kept in a form that leads back to the same file.
  Start(local_file_names::Arguments(2, argv));
  QVERIFY(m_prompts->errors.isEmpty());
  QCOMPARE(QByteArray::fromStdString(m_app->GetDocument().GetPathName()), bytes);
  // The stray byte is shown as the four characters \xE9, so the title stays readable while the
  // path keeps the byte.
  QCOMPARE(m_app->GetMainWnd()->windowTitle(), QString("caf\\xE9.nmlf - Nimlo Draw 0.1"));
  QVERIFY(m_app->GetMainWnd()->RecentFileActions().at(0)->text().endsWith("caf\\xE9.nmlf"));

  m_app->GetDocument().SetModifiedFlag(true);
  m_app->GetMainWnd()->Action(ID_FILE_SAVE)->trigger();
  QVERIFY(m_prompts->errors.isEmpty());
  QVERIFY(!m_app->GetDocument().IsModified());
  // Saved under the same bytes: no second file under a decoded name.
  int drawings = 0;
  // Walks the folder with std::filesystem, which hands over names as bytes, so a second file under
  // some other spelling of the name would be counted too.
  for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString())) {
    if (entry.path().filename().string().starts_with("caf")) ++drawings;
  }
  QCOMPARE(drawings, 1);
  QCOMPARE(::access(bytes.constData(), F_OK), 0);

  QCOMPARE(m_app->ExitInstance(), 0);
  Start();
  m_app->GetMainWnd()->RecentFileActions().at(0)->trigger();
  QVERIFY(m_prompts->errors.isEmpty());
  QCOMPARE(QByteArray::fromStdString(m_app->GetDocument().GetPathName()), bytes);
}

void TestFileCommands::toolkitOptionWordsOpenFilesOfThatName_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::newRow("reverse") << QStringList{"-reverse"};
  // Only the first word is opened. x.nmlf is not created, and still no error is expected.
  QTest::newRow("style sheet and a drawing") << QStringList{"-stylesheet", "x.nmlf"};
  QTest::newRow("platform") << QStringList{"-platform", "nosuchplatform"};
  QTest::newRow("display") << QStringList{"-display", ":99"};
}

// The toolkit never sees the command line, so its option words are names
// of drawings in the working folder like any other argument.
void TestFileCommands::toolkitOptionWordsOpenFilesOfThatName() {
  QFETCH(QStringList, arguments);
  const QString path = MakeFile(arguments.at(0));
  QVERIFY(!path.isEmpty());
  const QString oldFolder = QDir::currentPath();
  QVERIFY(QDir::setCurrent(m_dir->path()));
  Start(arguments);
  // Put back before the checks, so a failing one cannot leave the process in a folder that is
  // about to be removed.
  QDir::setCurrent(oldFolder);
  QVERIFY(m_prompts->errors.isEmpty());
  QCOMPARE(PathName(), path);
}

// Saves the model refuses name the reason in the message and change nothing.
void TestFileCommands::refusedSaveSaysWhy_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<StringId>("reason");
  QTest::newRow("write-protected drawing") << "read-only" << IDS_FILE_WRITE_PROTECTED;
  QTest::newRow("link into a folder that is gone") << "link" << IDS_FILE_LINK_FOLDER_MISSING;
}

void TestFileCommands::refusedSaveSaysWhy() {
  QFETCH(QString, kind);
  QFETCH(StringId, reason);
  const QString path = MakeFile("drawing.nmlf");
  Start({path});
  QString target = path;
  if (kind == "read-only") QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  if (kind == "link") {
    target = m_dir->filePath("link.nmlf");
    QVERIFY(QFile::link(m_dir->filePath("gone/drawing.nmlf"), target));
    // The path is set directly, because a link that leads nowhere could not be opened first. Save
    // then takes it as the known path.
    m_app->GetDocument().SetPathName(target.toStdString());
  }
  m_app->GetDocument().SetModifiedFlag(true);
  // The System filter makes QDir list broken links as well, and Hidden would show a temporary file
  // left behind by the refused save.
  const QStringList entries = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
  m_app->GetMainWnd()->Action(ID_FILE_SAVE)->trigger();
  QCOMPARE(m_prompts->errors.size(), 1);
  QVERIFY(m_prompts->errors.at(0).contains(target));
  QVERIFY(m_prompts->errors.at(0).contains(CStringTable::Load(reason)));
  QVERIFY(m_app->GetDocument().IsModified());
  QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), entries);
  // The drawing was made with zero bytes, so this size shows that nothing was written to it in
  // either row.
  QCOMPARE(QFileInfo(path).size(), 0);
}

namespace {

// Two groups with one usable shape each. The first is named by its Inkscape label, the second by
// its id, and the text element is the one thing the import has to leave out.
const QByteArray kTwoLayers =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\">"
    "<g inkscape:label=\"下書き\"><line x1=\"1\" y1=\"2\" x2=\"3\" y2=\"4\" stroke=\"red\"/></g>"
    "<g id=\"ink\"><circle cx=\"50\" cy=\"50\" r=\"20\"/><text>left out</text></g></svg>";

}  // namespace

// The shapes join the edited drawing after what it held, selected, as one
// step; the status bar counts them and what was left out.
void TestFileCommands::importAddsTheShapesAsOneStep() {
  Start();
  CNimloStudioDoc& doc = m_app->GetDocument();
  // Makes the first path an undo step of its own, so that the single undo at the end takes back
  // the import and not this path.
  doc.BeginEdit();
  doc.m_paths.push_back(CBezierPath::FromPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
  doc.EndEdit();
  m_prompts->importPath = MakeSvg("shapes.svg", kTwoLayers);
  m_app->ExecuteCommand(ID_FILE_IMPORT);
  QCOMPARE(m_prompts->errors, QStringList{});
  QCOMPARE(doc.PathCount(), 3);
  QCOMPARE(doc.m_paths[1].m_points.front(), (CPoint{1, 2}));
  QCOMPARE(doc.m_paths[1].m_style.stroke, (Rgba{255, 0, 0, 255}));
  // The circle's path begins at its rightmost point: centre 50 plus radius 20 gives x = 70, at the
  // height of the centre.
  QCOMPARE(doc.m_paths[2].m_points.front(), (CPoint{70, 50}));
  QVERIFY(doc.m_paths[2].HasSelectedAnchor());
  QVERIFY(!doc.m_paths[0].HasSelectedAnchor());
  QCOMPARE(m_app->GetMainWnd()->statusBar()->currentMessage(),
           CStringTable::Load(IDS_IMPORTED).arg(2) + " " + CStringTable::Load(IDS_LEFT_OUT).arg(1));
  // The file's name stays the drawing's own.
  QCOMPARE(PathName(), QString());
  // One undo takes both shapes away together, from three paths back to one.
  doc.OnEditUndo();
  QCOMPARE(doc.PathCount(), 1);
}

void TestFileCommands::importThatFailsSaysWhyAndChangesNothing_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("reason");
  QTest::newRow("not XML") << QByteArray("nimlo-drawing 1\npaths 0\nend\n")
                           << CStringTable::Load(IDS_FILE_AT_LINE).arg(1) + CStringTable::Load(IDS_SVG_NOT_XML);
  QTest::newRow("NaN") << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\">\n<path d=\"M0 0 LNaN 1\"/></svg>")
                       << CStringTable::Load(IDS_FILE_AT_LINE).arg(2) + CStringTable::Load(IDS_SVG_BAD_VALUE);
  QTest::newRow("too deep") << "<svg xmlns=\"http://www.w3.org/2000/svg\">" + QByteArray("<g>").repeated(1000) +
                                   QByteArray("</g>").repeated(1000) + "</svg>"
                            << CStringTable::Load(IDS_FILE_AT_LINE).arg(1) +
                                   CStringTable::Load(IDS_SVG_TOO_DEEP).arg(257);
}

void TestFileCommands::importThatFailsSaysWhyAndChangesNothing() {
  QFETCH(QByteArray, content);
  QFETCH(QString, reason);
  Start();
  CNimloStudioDoc& doc = m_app->GetDocument();
  m_prompts->importPath = MakeSvg("bad.svg", content);
  m_app->ExecuteCommand(ID_FILE_IMPORT);
  QCOMPARE(m_prompts->errors.size(), 1);
  // The whole message is compared. The form of arg with two values fills both places in one pass,
  // so a percent sign in the path is not taken for a place marker.
  QCOMPARE(m_prompts->errors[0], CStringTable::Load(IDS_FAILED_TO_IMPORT).arg(m_prompts->importPath, reason));
  QCOMPARE(doc.PathCount(), 0);
  QVERIFY(!doc.CanUndo());
  QVERIFY(!doc.IsModified());
}

// An SVG file named on the command line or chosen to open becomes a new
// untitled drawing, a layer for each top-level group, the top one first.
void TestFileCommands::svgOpensAsUntitledDrawingOfLayers() {
  const QString path = MakeSvg("two layers.svg", kTwoLayers);
  Start({path});
  CNimloStudioDoc& doc = m_app->GetDocument();
  // The path stays empty, so a later Save asks for a name and does not write a drawing over the
  // SVG file.
  QCOMPARE(PathName(), QString());
  QCOMPARE(QString::fromStdString(doc.GetTitle()), CStringTable::Load(IDS_UNTITLED));
  QVERIFY(!doc.IsModified());
  const CAnimation& animation = doc.GetAnimation();
  QCOMPARE(animation.GetLayerCount(), 2);
  // SVG paints later elements over earlier ones, while row 0 is the top layer. So the group that
  // comes second in the file comes first here.
  QCOMPARE(animation.GetLayer(0).GetName(), std::string("ink"));
  QCOMPARE(animation.GetLayer(1).GetName(), std::string("下書き"));
  // The circle alone: the text beside it in the group adds no path.
  QCOMPARE(animation.DrawingAt(0, 0)->size(), std::size_t{1});
  QCOMPARE(animation.DrawingAt(1, 0)->front().m_points.back(), (CPoint{3, 4}));
  QCOMPARE(m_app->GetMainWnd()->statusBar()->currentMessage(), CStringTable::Load(IDS_LEFT_OUT).arg(1));

  // A broken one leaves the drawing open as it was.
  const QString broken = MakeSvg("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>");
  QCOMPARE(m_app->OpenDocumentFile(broken), CNimloStudioApp::OpenOutcome::Failed);
  QVERIFY(m_prompts->errors.last().contains(CStringTable::Load(IDS_SVG_NOT_XML)));
  QCOMPARE(doc.GetAnimation().GetLayerCount(), 2);
}

// Supplies main with a QApplication, which the windows and dialogs need. It needs only the class
// definition, so test functions can still be defined below it.
QTEST_MAIN(TestFileCommands)
void TestFileCommands::printingAnAnimationPrintsEveryLayer_data() {
  QTest::addColumn<int>("playhead");
  QTest::newRow("frame 0, where a file opens") << 0;
  QTest::newRow("frame 1 under the playhead") << 1;
}

// An opened animation prints every layer's drawing at the frame shown, the
// bottom row first, on one page: the same page as those drawings printed as
// one drawing.
void TestFileCommands::printingAnAnimationPrintsEveryLayer() {
  QFETCH(int, playhead);
  // Without the tool no page can be turned into pixels, so the test is skipped and does not count
  // as failed.
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
  const QString drawing = m_dir->filePath("layers.nmlf");
  QVERIFY(CAnimationFile::Save(drawing.toStdString(), TwoLayers()).Ok());
  Start({drawing});
  CNimloStudioDoc& document = m_app->GetDocument();
  document.MoveEditCellTo({0, playhead});
  m_prompts->printPdf = m_dir->filePath("printed.pdf");
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QVERIFY(m_prompts->errors.isEmpty());

  const QString expectedPdf = m_dir->filePath("expected.pdf");
  {
    // The file is complete once the printer is gone.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(expectedPdf);
    // The reference page goes through the same printer code with the layers already flattened, so
    // a difference can come only from how the command gathers the layers.
    QVERIFY(CDrawingPrinter::Print(printer, TwoLayersAt(playhead)).ok);
  }
  const QImage printed = RenderedPage(m_prompts->printPdf);
  const QImage expected = RenderedPage(expectedPdf);
  // Two null images compare equal, so without this check a failed rendering of both pages would
  // pass.
  QVERIFY(!expected.isNull());
  QVERIFY(printed == expected);
  QVERIFY(!document.IsModified());
}

void TestFileCommands::printingShowsTheStage_data() {
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  // One stage wider than tall and one taller than wide, so a page that ignored the stage's shape
  // could not pass both rows.
  QTest::newRow("wide") << 1920 << 1080;
  QTest::newRow("tall") << 300 << 600;
}

// The printed page holds the stage on its background, whatever the drawing
// and the window: the background's area on the page has the stage's shape.
void TestFileCommands::printingShowsTheStage() {
  QFETCH(int, width);
  QFETCH(int, height);
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) QSKIP("pdftoppm is not installed");
  const QString drawing = m_dir->filePath("staged.nmlf");
  CAnimation animation = TwoLayers();
  // Dark enough to stand out clearly from white paper when the pixels are searched.
  constexpr Rgba kDark{0x20, 0x40, 0x60, 255};
  QVERIFY(animation.SetStage({width, height, kDark}));
  QVERIFY(CAnimationFile::Save(drawing.toStdString(), animation).Ok());
  Start({drawing});
  m_prompts->printPdf = m_dir->filePath("staged.pdf");
  m_app->GetMainWnd()->Action(ID_FILE_PRINT)->trigger();
  QVERIFY(m_prompts->errors.isEmpty());
  const QImage page = RenderedPage(m_prompts->printPdf);
  QVERIFY(!page.isNull());
  // Grows to the smallest rectangle around all matching pixels. Strokes drawn over the background
  // do not matter as long as it still reaches its edges.
  QRect background;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      const QRgb pixel = page.pixel(x, y);
      // Adds up the differences of the three colour channels. The margin of 24 lets slight changes
      // of colour from printing and rendering pass.
      if (std::abs(qRed(pixel) - kDark.r) + std::abs(qGreen(pixel) - kDark.g) + std::abs(qBlue(pixel) - kDark.b) < 24)
        background |= QRect(x, y, 1, 1);
    }
  }
  QVERIFY(!background.isEmpty());
  const double printed = static_cast<double>(background.width()) / background.height();
  const double stage = static_cast<double>(width) / height;
  // Whole pixels make the ratio inexact. An area 280 pixels wide for 1920 x 1080 should be 157.5
  // high; at 157 the ratio is 1.783 against 1.778, about 0.3 percent off and well within the 3
  // allowed.
  QVERIFY2(std::abs(printed / stage - 1.0) < 0.03,
           qPrintable(QStringLiteral("%1 x %2 on the page").arg(background.width()).arg(background.height())));
}

// View > smoothing is off for a first start, reaches the canvas when
// chosen, and comes back checked after a restart.
void TestFileCommands::smoothingIsRememberedAcrossARestart() {
  // Looks for the canvas by its type and afresh on each call, because the restart makes a new
  // window and a pointer kept from before would dangle.
  const auto canvas = [this] {
    for (const ViewPane& pane : m_app->GetMainWnd()->Panes()) {
      if (const auto* view = qobject_cast<const CNimloStudioView*>(pane.widget)) return view;
    }
    // The cast gives both return statements the same type, without which the lambda's result could
    // not be deduced.
    return static_cast<const CNimloStudioView*>(nullptr);
  };
  Start();
  QAction* item = m_app->GetMainWnd()->Action(ID_VIEW_ANTIALIAS);
  QVERIFY(item != nullptr);
  // The check mark is brought up to date by this call, so it has to come before each look at
  // isChecked.
  m_app->GetMainWnd()->UpdateCommandUI();
  QVERIFY(item->isCheckable());
  QVERIFY(!item->isChecked());
  QVERIFY(canvas() != nullptr && !canvas()->IsAntialiased());
  item->trigger();
  m_app->GetMainWnd()->UpdateCommandUI();
  QVERIFY(item->isChecked());
  QVERIFY(canvas()->IsAntialiased());
  QCOMPARE(m_app->ExitInstance(), 0);

  Start();
  m_app->GetMainWnd()->UpdateCommandUI();
  QVERIFY(m_app->GetMainWnd()->Action(ID_VIEW_ANTIALIAS)->isChecked());
  QVERIFY(canvas()->IsAntialiased());
}

#include "TestFileCommands.moc"

// A drawing made elsewhere with coordinates in the thousands opens fitted
// into the canvas as the window shows it, not onto an empty pane.
void TestFileCommands::startWithFarDrawingShowsItWhole() {
  const QString path = m_dir->filePath("far.nmlf");
  {
    CNimloStudioDoc far;
    // The points span 5000 to 9000 across and 4000 to 5000 down, far from the origin; the last
    // check of the visible area uses these limits.
    far.m_paths.push_back(CBezierPath::FromPoints({{5000, 4000}, {6000, 4000}, {7000, 4500}, {9000, 5000}}));
    QVERIFY(far.OnSaveDocument(QFile::encodeName(path).toStdString()).Ok());
  }
  Start({path});
  // The fit depends on the size the canvas really has, which is settled only once the window is on
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(m_app->GetMainWnd()));
  auto* canvas = qobject_cast<CNimloStudioView*>(m_app->GetMainWnd()->Panes()[1].widget);
  QVERIFY(canvas != nullptr);
  // Keeps events running until the fit has happened, since it may come after the window is
  // exposed. The drawing is 4000 units wide, so fitting it into the pane needs a scale below 1.
  QTRY_VERIFY(canvas->View().Scale() < 1.0);
  // The viewport is the part that shows the drawing, without the frame or scroll bars around it.
  const QSize size = canvas->viewport()->size();
  const CViewTransform::Area shown = canvas->View().Visible(size.width(), size.height());
  QVERIFY(shown.left <= 5000 && shown.right >= 9000 && shown.top <= 4000 && shown.bottom >= 5000);
  QCOMPARE(m_app->GetMainWnd()->ZoomIndicator()->text().endsWith('%'), true);
  QVERIFY(m_app->GetMainWnd()->ZoomIndicator()->text() != QString("100%"));
}
