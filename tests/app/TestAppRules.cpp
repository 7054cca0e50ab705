// Rules of the application shell that need no window: the resize rule, pane
// fitting, the command-line parser, the recent-file list, the save prompt,
// dialog units, the string table's prompt/tooltip split and which guide
// ヘルプ opens.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <filesystem>

#include "app/CCommandLineInfo.h"
#include "app/LocalFileNames.h"
#include "app/CDocumentFiles.h"
#include "app/CFileLocations.h"
#include "app/CNimloStudioApp.h"
#include "app/CRecentFileList.h"
#include "app/CStringTable.h"
#include "app/CommandTable.h"
#include "app/DialogUnits.h"
#include "app/GuideFiles.h"
#include "app/PaneLayout.h"
#include "app/SaveModified.h"
#include "app/ZoomText.h"

using pane_layout::SizeType;
// QtTest carries the values of a data table in QVariant, so each enumeration used as a column has
// to be declared as a metatype, outside any namespace or class and before the first addColumn or
// QFETCH that names it.
Q_DECLARE_METATYPE(SizeType)
Q_DECLARE_METATYPE(CCommandLineInfo::ShellCommand)
Q_DECLARE_METATYPE(SaveAnswer)

class TestAppRules : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs the slots in this order and calls a slot once for each row of the slot with the
  // same name and "_data" at the end. A renamed test has to take its table along.
  void creationIdeals();
  void resizeRule_data();
  void resizeRule();
  void resizeRuleSequence();
  void fitPaneSizes_data();
  void fitPaneSizes();
  void commandLine_data();
  void commandLine();
  void informationSwitchesPrint_data();
  void informationSwitchesPrint();
  void fileDialogPlaces_data();
  void fileDialogPlaces();
  void fileNameBytes_data();
  void fileNameBytes();
  void absoluteNamesKeepTheirBytes();
  void recentFilesKeepFourNewestFirst();
  void recentFilesSurviveRestart();
  void recentFileMenuTextEscapesAmpersands();
  void saveModified_data();
  void saveModified();
  void mulDiv_data();
  void mulDiv();
  void mapDialogRectConvertsEdges();
  void commandStrings_data();
  void commandStrings();
  void everyCommandHasAPromptAndEveryButtonATip();
  void fileErrorReasons_data();
  void fileErrorReasons();
  void everyFileErrorHasAReason();
  void zoomPercent_data();
  void zoomPercent();
  void guideFile_data();
  void guideFile();
};

// The main column is the width less 300, so 1000 gives 700, as in the resize rule. The second
// centre row differs between the two: 400 is expected here, where the resize rule's height less
// 350 would give 350.
void TestAppRules::creationIdeals() {
  const pane_layout::Ideals ideals = pane_layout::CreationIdeals(1000, 700);
  QCOMPARE(ideals.mainColumn0, 700);
  QCOMPARE(ideals.centerRows[0], 150);
  QCOMPARE(ideals.centerRows[1], 400);
  // 700 * 10 / 45 = 155.5..., truncated, the same for all four rows.
  for (const int row : ideals.propertyRows) QCOMPARE(row, 155);
}

// restoreSeen goes into the rule and comes out again as restoreSeenAfter. The first restore of
// sufficient size only sets it and is otherwise skipped, later ones are applied. Maximising is
// applied without it and does not set it, and the remaining kinds of size change neither apply nor
// touch it.
void TestAppRules::resizeRule_data() {
  QTest::addColumn<SizeType>("type");
  QTest::addColumn<int>("cx");
  QTest::addColumn<int>("cy");
  QTest::addColumn<bool>("restoreSeen");
  QTest::addColumn<bool>("applied");
  QTest::addColumn<bool>("restoreSeenAfter");

  QTest::newRow("first restore skipped") << SizeType::Restored << 800 << 600 << false << false << true;
  QTest::newRow("later restore applied") << SizeType::Restored << 800 << 600 << true << true << true;
  QTest::newRow("maximise before any restore") << SizeType::Maximized << 800 << 600 << false << true << false;
  QTest::newRow("minimise") << SizeType::Minimized << 800 << 600 << true << false << true;
  QTest::newRow("max show") << SizeType::MaxShow << 800 << 600 << true << false << true;
  QTest::newRow("max hide") << SizeType::MaxHide << 800 << 600 << true << false << true;
  // Both sides have to be larger than 400: exactly 400 in either direction is refused, while 401
  // by 401 is applied.
  QTest::newRow("width 400") << SizeType::Restored << 400 << 600 << true << false << true;
  QTest::newRow("height 400") << SizeType::Maximized << 600 << 400 << false << false << false;
  // A small first restore does not use up the skip.
  QTest::newRow("small first restore") << SizeType::Restored << 300 << 300 << false << false << false;
  QTest::newRow("401 by 401") << SizeType::Restored << 401 << 401 << true << true << true;
}

void TestAppRules::resizeRule() {
  QFETCH(SizeType, type);
  QFETCH(int, cx);
  QFETCH(int, cy);
  QFETCH(bool, restoreSeen);
  QFETCH(bool, applied);
  QFETCH(bool, restoreSeenAfter);

  // ResizeIdeals changes the flag it is given, so it gets a local copy, and the result is compared
  // apart from the returned ideals.
  bool flag = restoreSeen;
  const auto ideals = pane_layout::ResizeIdeals(type, cx, cy, flag);
  QCOMPARE(ideals.has_value(), applied);
  QCOMPARE(flag, restoreSeenAfter);
  if (ideals) {
    // For 800 by 600 this means 500 and 250, and for the smallest accepted size, 401 by 401, it
    // means 101 and 51.
    QCOMPARE(ideals->mainColumn0, cx - 300);
    QCOMPARE(ideals->centerRows[1], cy - 350);
  }
}

// Makes the same call twice with one flag. The first returns nothing but sets the flag, and only
// because of that does the second return ideals, which shows that the state is carried by the
// caller's variable.
void TestAppRules::resizeRuleSequence() {
  bool flag = false;
  QVERIFY(!pane_layout::ResizeIdeals(SizeType::Restored, 1000, 450, flag));
  const auto ideals = pane_layout::ResizeIdeals(SizeType::Restored, 1000, 450, flag);
  QVERIFY(ideals);
  // cy = 450: the first three right-hand rows get 100 each; the centre rows
  // 150, 100 and the rest.
  QCOMPARE(ideals->propertyRows[0], 100);
  QCOMPARE(ideals->propertyRows[1], 100);
  QCOMPARE(ideals->propertyRows[2], 100);
  QCOMPARE(ideals->centerRows[0], 150);
  // The centre row follows from the height: 450 - 350 = 100.
  QCOMPARE(ideals->centerRows[1], 100);
  QCOMPARE(ideals->mainColumn0, 700);
}

// Panes are served from the first to the last. Each gets its ideal size as far as space is left,
// and the last gets whatever remains, whatever its own ideal says.
void TestAppRules::fitPaneSizes_data() {
  QTest::addColumn<QList<int>>("ideals");
  QTest::addColumn<int>("available");
  QTest::addColumn<QList<int>>("sizes");

  // 150 and 300 use 450 of the 700, so the last pane grows from its ideal 150 to 250.
  QTest::newRow("last takes the rest") << QList<int>{150, 300, 150} << 700 << QList<int>{150, 300, 250};
  QTest::newRow("last ideal ignored") << QList<int>{100, 100, 999} << 250 << QList<int>{100, 100, 50};
  // The first pane takes 150 of 200, the second gets the remaining 50 instead of 300, and nothing
  // is left for the third.
  QTest::newRow("too little: later panes squeezed") << QList<int>{150, 300, 150} << 200 << QList<int>{150, 50, 0};
  QTest::newRow("negative ideal counts as zero") << QList<int>{-50, 100} << 300 << QList<int>{0, 300};
  // Negative space counts as none, so no pane is ever given a negative size.
  QTest::newRow("no space") << QList<int>{10, 10} << -5 << QList<int>{0, 0};
  QTest::newRow("single pane") << QList<int>{42} << 90 << QList<int>{90};
}

void TestAppRules::fitPaneSizes() {
  QFETCH(QList<int>, ideals);
  QFETCH(int, available);
  QFETCH(QList<int>, sizes);
  const std::vector<int> idealVector(ideals.begin(), ideals.end());
  const std::vector<int> fitted = pane_layout::FitPaneSizes(idealVector, available);
  QCOMPARE(QList<int>(fitted.begin(), fitted.end()), sizes);
}

// The arguments come without the program's name. A row gives the command, file and printer that
// must result; where several rules meet, the row's name says which one wins.
void TestAppRules::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<CCommandLineInfo::ShellCommand>("command");
  QTest::addColumn<QString>("fileName");
  QTest::addColumn<QString>("printer");

  using C = CCommandLineInfo;
  QTest::newRow("nothing") << QStringList{} << C::FileNew << QString() << QString();
  QTest::newRow("relative file") << QStringList{"a.nmlf"} << C::FileOpen << "a.nmlf" << QString();
  // A slash also begins an absolute path, so only an argument that is a known switch word as a
  // whole counts as a switch. "/p" prints, while "/home/p.nmlf", "/tmp/p", "/prt" and a lone "/"
  // are files.
  QTest::newRow("print switch alone") << QStringList{"/p"} << C::FilePrint << QString() << QString();
  QTest::newRow("absolute file path") << QStringList{"/home/p.nmlf"} << C::FileOpen << "/home/p.nmlf" << QString();
  QTest::newRow("path named like a switch word") << QStringList{"/tmp/p"} << C::FileOpen << "/tmp/p" << QString();
  QTest::newRow("print slash") << QStringList{"/p", "x.nmlf"} << C::FilePrint << "x.nmlf" << QString();
  QTest::newRow("print dash upper") << QStringList{"-P", "x.nmlf"} << C::FilePrint << "x.nmlf" << QString();
  // After this switch the arguments are taken by position: first the file, then the printer. The
  // two that follow do not show up in any of the fields checked here.
  QTest::newRow("print to") << QStringList{"/pt", "x.nmlf", "Laser", "drv", "port"} << C::FilePrintTo << "x.nmlf"
                            << "Laser";
  // These switch words are taken with a slash or a dash and in capitals or small letters, and two
  // spellings of each lead to the same command.
  QTest::newRow("register") << QStringList{"/Register"} << C::AppRegister << QString() << QString();
  QTest::newRow("regserver") << QStringList{"-regserver"} << C::AppRegister << QString() << QString();
  QTest::newRow("unregister") << QStringList{"/unregister"} << C::AppUnregister << QString() << QString();
  QTest::newRow("unregserver") << QStringList{"-UNREGSERVER"} << C::AppUnregister << QString() << QString();
  QTest::newRow("dde") << QStringList{"/dde"} << C::FileDDE << QString() << QString();
  QTest::newRow("embedding alone") << QStringList{"-Embedding"} << C::FileNothing << QString() << QString();
  QTest::newRow("automation with file") << QStringList{"/automation", "f.nmlf"} << C::FileOpen << "f.nmlf"
                                        << QString();
  QTest::newRow("double dash is no switch") << QStringList{"--p"} << C::FileOpen << "--p" << QString();
  QTest::newRow("switch word prefix is no switch") << QStringList{"/prt"} << C::FileOpen << "/prt" << QString();
  QTest::newRow("lone slash is a file") << QStringList{"/"} << C::FileOpen << "/" << QString();
  QTest::newRow("second file ignored") << QStringList{"a", "b"} << C::FileOpen << "a" << QString();
  QTest::newRow("help") << QStringList{"--help"} << C::AppHelp << QString() << QString();
  QTest::newRow("help short") << QStringList{"-h"} << C::AppHelp << QString() << QString();
  QTest::newRow("version") << QStringList{"--version"} << C::AppVersion << QString() << QString();
  QTest::newRow("version short") << QStringList{"-v"} << C::AppVersion << QString() << QString();
  // Help or version decides the command wherever it stands, even after a file or before a print
  // switch, but the file name is still recorded. Between the two, the first one given wins.
  QTest::newRow("help after a file") << QStringList{"a.nmlf", "--help"} << C::AppHelp << "a.nmlf" << QString();
  QTest::newRow("help wins over print") << QStringList{"--help", "/p", "x.nmlf"} << C::AppHelp << "x.nmlf"
                                        << QString();
  QTest::newRow("help wins over a later register") << QStringList{"-h", "/register"} << C::AppHelp << QString()
                                                   << QString();
  QTest::newRow("first of help and version") << QStringList{"-v", "--help"} << C::AppVersion << QString()
                                             << QString();
  // Unlike the older switch words, help and version need the exact dashes and small letters; every
  // other spelling is a file name.
  QTest::newRow("help in capitals is a file") << QStringList{"--HELP"} << C::FileOpen << "--HELP" << QString();
  QTest::newRow("short help in capitals is a file") << QStringList{"-H"} << C::FileOpen << "-H" << QString();
  QTest::newRow("slash help is a file") << QStringList{"/help"} << C::FileOpen << "/help" << QString();
  QTest::newRow("help as a path") << QStringList{"./--help"} << C::FileOpen << "./--help" << QString();
  // After a first "--" nothing is read as a switch any more, so files named like switches can be
  // opened. The first "--" itself is dropped, and a second one is an ordinary name.
  QTest::newRow("file after end of switches") << QStringList{"--", "--help"} << C::FileOpen << "--help" << QString();
  QTest::newRow("switch word after end of switches") << QStringList{"--", "/p"} << C::FileOpen << "/p" << QString();
  QTest::newRow("print before end of switches") << QStringList{"/p", "--", "-v"} << C::FilePrint << "-v" << QString();
  QTest::newRow("second end of switches is a file") << QStringList{"--", "--"} << C::FileOpen << "--" << QString();
  QTest::newRow("end of switches alone") << QStringList{"--"} << C::FileNew << QString() << QString();
  // The "-h" stands after the end of the switches, so it fills the printer's place and does not
  // ask for help.
  QTest::newRow("print to after end of switches") << QStringList{"/pt", "--", "x.nmlf", "-h"} << C::FilePrintTo
                                                  << "x.nmlf" << "-h";
  // The toolkit's own option words are file names like any other.
  for (const char* word : {"-reverse", "-stylesheet", "-platform", "-display", "-style", "-session", "-qwindowtitle",
                           "-widgetcount", "-nograb", "-geometry"}) {
    QTest::addRow("toolkit word %s", word) << QStringList{word, "x.nmlf"} << C::FileOpen << word << QString();
  }
  QTest::newRow("name that is not UTF-8") << QStringList{local_file_names::FromBytes("caf\xe9.nmlf")} << C::FileOpen
                                          << local_file_names::FromBytes("caf\xe9.nmlf") << QString();
}

// The expected strings are parts that have to occur somewhere in the output, so the help text can
// grow without breaking the table. Where nothing is printed the list is empty and the output has
// to be empty too.
void TestAppRules::informationSwitchesPrint_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("prints");
  QTest::addColumn<QStringList>("expected");  // lines that must be in the output

  QTest::newRow("version") << QStringList{"-v"} << true << QStringList{"Nimlo Draw 0.1"};
  QTest::newRow("help") << QStringList{"--help"} << true
                        << QStringList{"使い方: nimlo-draw [スイッチ] [--] [ファイル]", "-h, --help", "-v, --version",
                                       "/p ファイル", "/register, /regserver", "終了コード:", "  0  ", "  1  "};
  QTest::newRow("a file") << QStringList{"a.nmlf"} << false << QStringList{};
  QTest::newRow("nothing") << QStringList{} << false << QStringList{};
}

// PrintInformation writes to the stream it is given and returns whether the command line asked for
// information. Using a stream over a string lets the text be read back without a process or a
// console.
void TestAppRules::informationSwitchesPrint() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, prints);
  QFETCH(QStringList, expected);
  QString output;
  QTextStream out(&output);
  QCOMPARE(CNimloStudioApp::PrintInformation(CCommandLineInfo::Parse(arguments), out), prints);
  if (!prints) QVERIFY(output.isEmpty());
  for (const QString& part : expected) QVERIFY2(output.contains(part), qPrintable(part + " missing from:\n" + output));
  // The text has to end its last line, or a shell's prompt would follow directly behind it.
  QVERIFY(output.isEmpty() || output.endsWith('\n'));
  if (arguments == QStringList{"-v"}) QCOMPARE(output, QString("Nimlo Draw 0.1\n"));
}

// Paths in the table start with "@", which stands for a temporary folder
// holding the folders "a", "b" and "r%"; "@/gone" does not exist. "%" stands
// for the byte E9, which is not UTF-8 and which the file dialogs cannot show.
void TestAppRules::fileDialogPlaces_data() {
  // document is the open file's path and lastFolder the folder used most recently; either may be
  // empty. From them come the path that saving proposes and the folder that opening starts in.
  QTest::addColumn<QString>("document");
  QTest::addColumn<QString>("lastFolder");
  QTest::addColumn<QString>("proposal");
  QTest::addColumn<QString>("openFolder");

  QTest::newRow("untitled, nothing used yet") << QString() << QString() << "@/docs/無題.nmlf" << "@/docs";
  QTest::newRow("untitled, a folder used before") << QString() << "@/b" << "@/b/無題.nmlf" << "@/b";
  // A folder that no longer exists is passed over in favour of the standard documents folder.
  QTest::newRow("untitled, the folder used is gone") << QString() << "@/gone" << "@/docs/無題.nmlf" << "@/docs";
  QTest::newRow("opened from another folder") << "@/a/one.nmlf" << "@/b" << "@/a/one.nmlf" << "@/a";
  QTest::newRow("opened, nothing else known") << "@/a/one.nmlf" << QString() << "@/a/one.nmlf" << "@/a";
  QTest::newRow("file without the extension") << "@/a/plain" << "@/b" << "@/a/plain" << "@/a";
  // The proposal keeps the document's own path even though its folder is gone, while opening needs
  // a folder that exists and turns to the last one used.
  QTest::newRow("the document's folder is gone") << "@/gone/one.nmlf" << "@/b" << "@/gone/one.nmlf" << "@/b";
  // The raw byte is written out as the text \xE9 in the proposal, since the dialog can only show
  // real characters. The folder is readable and is kept.
  QTest::newRow("document's name not UTF-8") << "@/a/caf%.nmlf" << "@/a" << "@/a/caf\\xE9.nmlf" << "@/a";
  // Here the folder itself cannot be shown, so both answers move to the documents folder, and the
  // proposal keeps just the file's name.
  QTest::newRow("document's folder not UTF-8") << "@/r%/one.nmlf" << "@/r%" << "@/docs/one.nmlf" << "@/docs";
  QTest::newRow("untitled, the folder used not UTF-8") << QString() << "@/r%" << "@/docs/無題.nmlf" << "@/docs";
}

// Builds the folders that the table speaks of in a temporary folder, puts their real paths in
// place of the signs and asks for both answers with the same known places. The documents folder is
// created as "docs" next to the others.
void TestAppRules::fileDialogPlaces() {
  QFETCH(QString, document);
  QFETCH(QString, lastFolder);
  QFETCH(QString, proposal);
  QFETCH(QString, openFolder);
  QTemporaryDir dir;
  for (const char* folder : {"a", "b", "docs"}) QVERIFY(QDir(dir.path()).mkdir(folder));
  const QString raw = local_file_names::FromBytes("\xe9");
  // The path is taken by value because QString::replace changes the string it is called on; the
  // fetched columns stay as they are in the table.
  const auto place = [&dir, &raw](QString path) { return path.replace('@', dir.path()).replace('%', raw); };
  // The toolkit cannot make or remove that folder, so it goes by its bytes.
  const std::filesystem::path rawFolder = local_file_names::ToBytes(place("@/r%")).toStdString();
  QVERIFY(std::filesystem::create_directory(rawFolder));
  // Guards and objects are destroyed in the reverse order of their making, so this folder is
  // removed before dir cleans up. That order matters, because dir cannot remove a folder with such
  // a name itself.
  const auto removeRawFolder = qScopeGuard([&rawFolder] { std::filesystem::remove(rawFolder); });

  const CFileLocations::Known known{place(document), place(lastFolder), place("@/docs")};
  QCOMPARE(CFileLocations::SaveAsProposal(known, "無題.nmlf"), place(proposal));
  QCOMPARE(CFileLocations::OpenFolder(known), place(openFolder));
}

void TestAppRules::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(CCommandLineInfo::ShellCommand, command);
  QFETCH(QString, fileName);
  QFETCH(QString, printer);
  const CCommandLineInfo info = CCommandLineInfo::Parse(arguments);
  QCOMPARE(info.m_nShellCommand, command);
  QCOMPARE(info.m_strFileName, fileName);
  QCOMPARE(info.m_strPrinterName, printer);
  // Comparing the names as bytes as well makes sure that a name which is not UTF-8 would reach the
  // file system unchanged, and not merely look equal as a string.
  QCOMPARE(local_file_names::ToBytes(info.m_strFileName), local_file_names::ToBytes(fileName));
}

// Names reach the program as bytes and must reach the file system as the
// same bytes, whether or not they are UTF-8; messages show them readably.
void TestAppRules::fileNameBytes_data() {
  // Each row holds a name's bytes and the text a message shows for it. Bytes that do not form
  // valid UTF-8 appear one by one as \x and two hex digits, and everything else appears as the
  // character it is.
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ASCII") << QByteArray("/d/plain.nmlf") << QString("/d/plain.nmlf");
  QTest::newRow("UTF-8 kana and a four-byte character")
      << QByteArray("/d/\xe7\x94\xbb.\xf0\x9f\x98\x80") << QString::fromUtf8("/d/\xe7\x94\xbb.\xf0\x9f\x98\x80");
  QTest::newRow("Latin-1 byte") << QByteArray("caf\xe9.nmlf") << QString("caf\\xE9.nmlf");
  // A character starting with E7 needs three bytes and only two are there, so both are shown as
  // raw bytes.
  QTest::newRow("truncated sequence at the end") << QByteArray("a\xe7\x94") << QString("a\\xE7\\x94");
  // The literal is split because a hex escape takes all hex digits that follow, so a b written
  // directly after \xaf would become part of the number.
  QTest::newRow("overlong slash") << QByteArray("a\xc0\xaf" "b") << QString("a\\xC0\\xAFb");
  // These three bytes would stand for U+DCE9, a surrogate, which UTF-8 does not allow; they have
  // to stay raw bytes and come back as the same three.
  QTest::newRow("encoded surrogate") << QByteArray("\xed\xb3\xa9") << QString("\\xED\\xB3\\xA9");
  // Decoded by the usual pattern this would be U+110000, one past the last code point.
  QTest::newRow("beyond Unicode") << QByteArray("\xf4\x90\x80\x80") << QString("\\xF4\\x90\\x80\\x80");
  QTest::newRow("lone continuation bytes") << QByteArray("\x80\xff") << QString("\\x80\\xFF");
}

void TestAppRules::fileNameBytes() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, shown);
  const QString name = local_file_names::FromBytes(bytes);
  QCOMPARE(local_file_names::ToBytes(name), bytes);
  QCOMPARE(local_file_names::ForDisplay(name), shown);
  // The expected value follows from the other two columns: a name has raw bytes exactly when its
  // shown text differs from the plain decoding of its bytes.
  QCOMPARE(local_file_names::HasRawBytes(name), shown != QString::fromUtf8(bytes));
  const char* argv[] = {"nimlo-draw", bytes.constData()};
  // Arguments leaves out the program's name, so its first entry is argv[1]. With value(0) a
  // missing entry gives an empty string and a failed comparison instead of an abort.
  QCOMPARE(local_file_names::ToBytes(local_file_names::Arguments(2, argv).value(0)), bytes);
}

// The "." and the "e/.." are resolved as text, for neither folder needs to exist, and a relative
// name is put behind the current folder. The raw byte has to survive both.
void TestAppRules::absoluteNamesKeepTheirBytes() {
  const QString raw = local_file_names::FromBytes("caf\xe9.nmlf");
  QCOMPARE(local_file_names::Absolute("/d/./e/../" + raw), "/d/" + raw);
  QCOMPARE(local_file_names::Absolute(raw), QDir::currentPath() + "/" + raw);
}

// Adding a fifth file to a list of four drops the oldest, "/d/1.nmlf". Index 0 is the newest entry
// throughout, which the removals below rely on.
void TestAppRules::recentFilesKeepFourNewestFirst() {
  CRecentFileList list(4);
  for (const char* name : {"/d/1.nmlf", "/d/2.nmlf", "/d/3.nmlf", "/d/4.nmlf", "/d/5.nmlf"}) list.Add(name);
  QCOMPARE(list.Files(), (QStringList{"/d/5.nmlf", "/d/4.nmlf", "/d/3.nmlf", "/d/2.nmlf"}));
  // A file already listed moves to the front instead of appearing twice.
  list.Add("/d/3.nmlf");
  QCOMPARE(list.Files(), (QStringList{"/d/3.nmlf", "/d/5.nmlf", "/d/4.nmlf", "/d/2.nmlf"}));
  list.Remove(1);
  QCOMPARE(list.Files(), (QStringList{"/d/3.nmlf", "/d/4.nmlf", "/d/2.nmlf"}));
  // An index beyond the list is ignored, so the three entries stay.
  list.Remove(7);
  QCOMPARE(list.Size(), 3);
  // Relative names are kept as absolute paths.
  list.Add("rel.nmlf");
  QVERIFY(QFileInfo(list.At(0)).isAbsolute());
}

// Writes a list over settings that hold older entries, then reads it back through new objects. The
// inner blocks matter: the first QSettings has to be destroyed, and so written to disk, before the
// second one opens the same file.
void TestAppRules::recentFilesSurviveRestart() {
  QTemporaryDir dir;
  const QString file = dir.filePath("settings.ini");
  {
    CRecentFileList list(4);
    for (const char* name : {"/d/1.nmlf", "/d/2.nmlf", "/d/3.nmlf"}) list.Add(name);
    QSettings settings(file, QSettings::IniFormat);
    // A longer list written before must not leave a stale fourth entry, nor
    // a version that kept more files its later ones.
    for (const char* key : {"File4", "File5", "File6", "File12"}) {
      settings.setValue(QString("Recent File List/") + key, "/stale.nmlf");
    }
    // The same key under another group must survive, so clearing old entries may not reach beyond
    // the list's own group.
    settings.setValue("Other/File5", "/kept.nmlf");
    list.WriteList(settings);
  }
  {
    QSettings settings(file, QSettings::IniFormat);
    // The stored keys count from 1, and File1 is the newest entry.
    QCOMPARE(settings.value("Recent File List/File1").toString(), QString("/d/3.nmlf"));
    settings.beginGroup("Recent File List");
    QCOMPARE(settings.childKeys(), (QStringList{"File1", "File2", "File3"}));
    settings.endGroup();
    QCOMPARE(settings.value("Other/File5").toString(), QString("/kept.nmlf"));
    CRecentFileList list(4);
    list.ReadList(settings);
    // Reading must keep the stored order. Adding the entries one by one from File1 onwards would
    // put the oldest first, since each addition goes to the front.
    QCOMPARE(list.Files(), (QStringList{"/d/3.nmlf", "/d/2.nmlf", "/d/1.nmlf"}));
  }
}

// The first & marks the digit as the entry's mnemonic. An & inside the path is doubled, because a
// menu would otherwise swallow it and underline the next letter. Raw bytes are shown in their
// readable form.
void TestAppRules::recentFileMenuTextEscapesAmpersands() {
  CRecentFileList list(4);
  list.Add("/d/a&b.nmlf");
  QCOMPARE(list.MenuText(0), QString("&1 /d/a&&b.nmlf"));
  list.Add(local_file_names::FromBytes("/d/caf\xe9.nmlf"));
  QCOMPARE(list.MenuText(0), QString("&1 /d/caf\\xE9.nmlf"));
}

// asked and saved are the numbers of calls expected, so the table checks not only the result but
// also that no needless question is put and nothing is saved unasked.
void TestAppRules::saveModified_data() {
  QTest::addColumn<bool>("modified");
  QTest::addColumn<SaveAnswer>("answer");
  QTest::addColumn<bool>("saveSucceeds");
  QTest::addColumn<bool>("proceed");
  QTest::addColumn<int>("asked");
  QTest::addColumn<int>("saved");

  // The answer is Cancel on purpose: if the question were asked after all, the result would turn
  // to false.
  QTest::newRow("unmodified: no question") << false << SaveAnswer::Cancel << true << true << 0 << 0;
  QTest::newRow("yes saves") << true << SaveAnswer::Yes << true << true << 1 << 1;
  // A failed save stops the caller just as Cancel does, so changes are not lost by going on.
  QTest::newRow("yes, save fails") << true << SaveAnswer::Yes << false << false << 1 << 1;
  QTest::newRow("no discards") << true << SaveAnswer::No << true << true << 1 << 0;
  QTest::newRow("cancel stops") << true << SaveAnswer::Cancel << true << false << 1 << 0;
}

void TestAppRules::saveModified() {
  QFETCH(bool, modified);
  QFETCH(SaveAnswer, answer);
  QFETCH(bool, saveSucceeds);
  QFETCH(bool, proceed);
  QFETCH(int, asked);
  QFETCH(int, saved);
  int askCount = 0;
  int saveCount = 0;
  // The question and the saving are handed in as functions, which lets the test count the calls
  // and choose their outcome without a window or a file.
  const bool result = SaveModified(
      modified,
      [&] {
        ++askCount;
        return answer;
      },
      [&] {
        ++saveCount;
        return saveSucceeds;
      });
  QCOMPARE(result, proceed);
  QCOMPARE(askCount, asked);
  QCOMPARE(saveCount, saved);
}

// The result is a * b / c rounded to the nearest whole number, with halves going away from zero:
// 235 * 6 / 4 = 352.5 becomes 353, and the negative case -353. Dividing by zero gives -1 instead
// of a crash.
void TestAppRules::mulDiv_data() {
  QTest::addColumn<int>("a");
  QTest::addColumn<int>("b");
  QTest::addColumn<int>("c");
  QTest::addColumn<int>("result");
  QTest::newRow("exact") << 40 << 6 << 4 << 60;
  QTest::newRow("half rounds up") << 235 << 6 << 4 << 353;
  QTest::newRow("below half rounds down") << 1 << 5 << 4 << 1;
  QTest::newRow("negative half rounds away from zero") << -235 << 6 << 4 << -353;
  QTest::newRow("division by zero") << 5 << 5 << 0 << -1;
}

void TestAppRules::mulDiv() {
  QFETCH(int, a);
  QFETCH(int, b);
  QFETCH(int, c);
  QFETCH(int, result);
  QCOMPARE(dialog_units::MulDiv(a, b, c), result);
}

// The edges are converted and the size is taken from their difference. The width is 237 - 59 =
// 178, whereas converting 119 directly would give 178.5 and round to 179. Vertically, 10 * 13 / 8
// = 16.25 gives 16 and 18 * 13 / 8 = 29.25 gives 29, so the height is 13.
void TestAppRules::mapDialogRectConvertsEdges() {
  // Base units 6 x 13: x 39 -> 58.5 -> 59; right 39 + 119 = 158 -> 237.
  const QRect pixels = dialog_units::MapDialogRect(QRect(39, 10, 119, 8), {6, 13});
  QCOMPARE(pixels, QRect(59, 16, 178, 13));
}

void TestAppRules::commandStrings_data() {
  QTest::addColumn<unsigned>("id");
  QTest::addColumn<QString>("prompt");
  QTest::addColumn<QString>("tip");
  QTest::newRow("new") << ID_FILE_NEW << "新規にファイルを作成" << "新規ファイル";
  // A backslash does not separate prompt and tip: it stays in the prompt, and the tip is empty.
  QTest::newRow("exit keeps its backslash")
      << ID_APP_EXIT << "アプリケーションを終了し、ファイルの保存を指示\\終了" << QString();
  QTest::newRow("recent file 16") << ID_FILE_MRU_LAST << "指定のファイルを開く" << QString();
  QTest::newRow("direct select") << ID_TOOL_DIRECT_SELECT << "ダイレクト選択ツール" << "ダイレクト選択";
  QTest::newRow("print") << ID_FILE_PRINT << "作業中のファイルを印刷" << "印刷";
  // An id without an entry gives empty strings for both parts and is no error.
  QTest::newRow("unknown id") << 4242u << QString() << QString();
}

void TestAppRules::commandStrings() {
  QFETCH(unsigned, id);
  QFETCH(QString, prompt);
  QFETCH(QString, tip);
  QCOMPARE(CStringTable::Prompt(id), prompt);
  QCOMPARE(CStringTable::Tip(id), tip);
}

// Walks the tables that the menus and toolbars are described by, so a command added there without
// its texts fails here. Separators carry no text and are passed over.
void TestAppRules::everyCommandHasAPromptAndEveryButtonATip() {
  for (const CommandId id : command_table::AllCommands()) {
    QVERIFY2(!CStringTable::Prompt(id).isEmpty(), qPrintable(QString::number(id)));
  }
  for (const auto bar : {command_table::MainToolbar(), command_table::LeftToolbar()}) {
    for (const ToolbarButton& button : bar) {
      if (button.command == ID_SEPARATOR) continue;
      QVERIFY2(!CStringTable::Tip(button.command).isEmpty(), qPrintable(QString::number(button.command)));
      QVERIFY(!CStringTable::Load(button.caption).isEmpty());
    }
  }
  for (const PopupMenu& popup : command_table::MenuBar()) {
    for (const MenuItem& item : popup.items) {
      if (item.command != ID_SEPARATOR) QVERIFY(!CStringTable::Load(item.text).isEmpty());
    }
  }
}

void TestAppRules::fileErrorReasons_data() {
  QTest::addColumn<int>("error");
  QTest::addColumn<qint64>("line");
  QTest::addColumn<qint64>("value");
  QTest::addColumn<QString>("reason");
  // The columns hold the error as an int, so the helper converts it once here and the test
  // converts it back.
  const auto row = [](const char* name, FileError error, qint64 line, qint64 value, const char* reason) {
    QTest::newRow(name) << static_cast<int>(error) << line << value << QString(reason);
  };
  row("not found", FileError::NotFound, 0, 0, "ファイルが見つかりません。");
  row("malformed line", FileError::Malformed, 3, 0, "3 行目: 形式が正しくありません。");
  row("coordinate while saving", FileError::CoordinateOutOfRange, 0, 99999, "座標 99999 が範囲外です。");
  row("coordinate in a file", FileError::CoordinateOutOfRange, 7, -99999, "7 行目: 座標 -99999 が範囲外です。");
  row("newer version", FileError::NewerVersion, 1, 2, "1 行目: より新しい形式 (バージョン 2) のファイルです。");
  row("points of a whole file", FileError::TooManyPointsInAll, 40, 9000000,
      "40 行目: ファイル全体の点が多すぎます (9000000)。");
}

// A reader error without a text would show the user an empty reason.
void TestAppRules::everyFileErrorHasAReason() {
  // The loop runs through the numbers between the first and the last error named here. It relies
  // on the enumeration having no gaps, and an error added after BadFrameRate is reached only once
  // the end of the loop is moved to it.
  for (int error = static_cast<int>(FileError::NotFound); error <= static_cast<int>(FileError::BadFrameRate); ++error) {
    QVERIFY2(!CDocumentFiles::Reason(FileResult::Failure(static_cast<FileError>(error))).isEmpty(),
             qPrintable(QString("error %1").arg(error)));
  }
}

void TestAppRules::fileErrorReasons() {
  QFETCH(int, error);
  QFETCH(qint64, line);
  QFETCH(qint64, value);
  QFETCH(QString, reason);
  QCOMPARE(CDocumentFiles::Reason(FileResult::Failure(static_cast<FileError>(error), line, value)), reason);
  // A result that is no failure has no reason, so an empty text can be taken as success.
  QVERIFY(CDocumentFiles::Reason(FileResult{}).isEmpty());
  // A system error adds the system's own words.
  const QString denied = CDocumentFiles::Reason(FileResult::SystemFailure(FileError::CannotOpen, EACCES));
  QVERIFY(denied.startsWith("ファイルを開けません。 ("));
}

// Makes a main with a core application and no window system, so these tests run without a display.
// A test that needs a widget cannot be added to this class.
QTEST_GUILESS_MAIN(TestAppRules)
#include "TestAppRules.moc"

void TestAppRules::zoomPercent_data() {
  // From 100 % on the rows expect whole numbers, and below it three significant digits without
  // trailing zeros: the root of one half is 70.7%, while a sixteenth is 6.25%.
  QTest::addColumn<double>("scale");
  QTest::addColumn<QString>("text");
  QTest::newRow("100 %") << 1.0 << "100%";
  QTest::newRow("a root of two") << std::sqrt(2.0) << "141%";
  QTest::newRow("largest") << 64.0 << "6400%";
  // 99.996 rounds up to 100 and must then read like a true 100%, not "100.0%".
  QTest::newRow("just below 100 %") << 0.99996 << "100%";
  QTest::newRow("half a root of two") << std::sqrt(0.5) << "70.7%";
  QTest::newRow("eighth") << 0.125 << "12.5%";
  QTest::newRow("smallest") << 1.0 / 16 << "6.25%";
  QTest::newRow("fitted") << 0.4321 << "43.2%";
}

void TestAppRules::zoomPercent() {
  QFETCH(double, scale);
  QFETCH(QString, text);
  QCOMPARE(zoom_text::Percent(scale), text);
}

// Two folders, as the installed documentation and the source tree: which of
// them hold which guide, and which file ヘルプ opens for a guide's name.
void TestAppRules::guideFile_data() {
  // installed and source list the guides present in each folder, and the installed one is searched
  // first.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("installed");
  QTest::addColumn<QStringList>("source");
  QTest::addColumn<QString>("expected");  // "folder/name", or empty for none
  const QStringList both{"guide.md", "guide.ja.md"};
  QTest::newRow("japanese from the installed copy") << "guide.ja.md" << both << both << "installed/guide.ja.md";
  QTest::newRow("english from the installed copy") << "guide.md" << both << both << "installed/guide.md";
  QTest::newRow("not installed: the source tree's") << "guide.ja.md" << QStringList{} << both << "source/guide.ja.md";
  // The wanted language counts for more than the folder: the Japanese guide of the source tree is
  // chosen although an English one is installed.
  QTest::newRow("installed without the twin") << "guide.ja.md" << QStringList{"guide.md"} << both
                                              << "source/guide.ja.md";
  QTest::newRow("a language without a guide reads english") << "guide.fr.md" << both << both << "installed/guide.md";
  // A name that contains a folder is not followed. The test puts a file exactly where
  // "../guide.ja.md" would lead, so following it would give a different result.
  QTest::newRow("a name with a folder reads english") << "../guide.ja.md" << both << both << "installed/guide.md";
  // The fallback goes to English only; a Japanese guide is not offered in place of a missing
  // English one.
  QTest::newRow("nowhere") << "guide.md" << QStringList{} << QStringList{"guide.ja.md"} << QString();
}

void TestAppRules::guideFile() {
  QFETCH(QString, name);
  QFETCH(QStringList, installed);
  QFETCH(QStringList, source);
  QFETCH(QString, expected);
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  // Creates empty files, as only their presence matters here. The folder is made even for an empty
  // list, so a row without guides still searches a folder that exists.
  const auto fill = [&](const QString& folder, const QStringList& names) {
    QVERIFY(QDir(dir.path()).mkpath(folder));
    for (const QString& file : names) {
      QFile guide(dir.filePath(folder + "/" + file));
      QVERIFY(guide.open(QIODevice::WriteOnly));
    }
  };
  fill("installed", installed);
  fill("source", source);
  // A folder of the guide's name is no guide.
  QVERIFY(QDir(dir.path()).mkpath("installed/guide.md") || installed.contains("guide.md"));
  // Beside the folders, where a name with "../" would reach.
  QFile outside(dir.filePath("guide.ja.md"));
  QVERIFY(outside.open(QIODevice::WriteOnly));

  // The list begins with an empty folder name, which must not yield a result; the expected paths
  // all lie in the two folders after it.
  const QString found = guide_files::Find(name, {QString(), dir.filePath("installed"), dir.filePath("source")});
  QCOMPARE(found, expected.isEmpty() ? QString() : QDir(dir.path()).absoluteFilePath(expected));
}
