// Autosave and recovery in the started program: when the autosave is
// written and removed, the interval from the settings, and the recovery
// question at start with each of its answers, through the scripted prompts
// and through the real dialog's buttons.
#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include "AppTestCase.h"
#include "app/CAutosaveFolder.h"
#include "app/CAutosaver.h"
#include "app/CRecoveryDialog.h"
#include "app/CStringTable.h"
#include "model/CAnimationFile.h"
#include "model/CAnimationFormat.h"

// Runs the application inside the test process and judges autosave by the files it leaves and the
// prompts it records. A test first prepares the temporary folder (settings, drawings, an autosave
// left by another process identity) and the scripted answers, then calls StartApp, because the
// recovery question is asked during the start. After that it changes the document, calls Tick by
// hand rather than waiting for the interval, and calls WaitForWrite before it looks at the disk.
// Drawings are compared as formatted text, whether they come from memory or from a file.
Q_DECLARE_METATYPE(RecoveryAnswer)

namespace {

// The ways a drawing can be left while its autosave is being written. NewCancelled is the one case
// where the drawing stays open, so its autosave must stay too.
enum class Close { Save, SaveAs, NewDiscarding, NewCancelled, OpenDiscarding, Exit, Destroy };

// The drawing used throughout: three frames with key frames at 0 and 2. It differs from
// CAnimation::NewDocument(), so a comparison tells restored or saved content from a blank
// document.
CAnimation TwoStrokes() {
  CLayer layer("絵");
  layer.SetFrameCount(3);
  layer.SetKeyFrame(0, {CBezierPath::FromPoints({{10, 10}, {10, 70}, {90, 70}, {90, 10}})});
  layer.SetKeyFrame(2, {CBezierPath::FromPoints({{200, 40}, {260, 40}, {260, 100}, {200, 100}})});
  CAnimation animation;
  animation.AppendLayer(std::move(layer));
  return animation;
}

// An animation as the file holds it, to compare two.
QByteArray Text(const CAnimation& animation) {
  std::string text;
  if (!CAnimationFormat::Format(animation, text).Ok()) return {};
  return QByteArray::fromStdString(text);
}

// Loads the file and formats it again, so two drawings compare by content and not by the bytes on
// disk. A missing or unreadable file gives an empty array, which the recovery test uses to expect
// no autosave.
QByteArray Text(const QString& drawingPath) {
  CAnimation animation;
  if (!CAnimationFile::Load(CAutosaveFolder::NativePath(drawingPath), animation).Ok()) return {};
  return Text(animation);
}

// Gives nullopt when the file can't be opened; otherwise the result is whatever the parser makes
// of its contents.
std::optional<CAutosaveFolder::Entry> OwnerOf(const QString& ownerPath) {
  QFile file(ownerPath);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return CAutosaveFolder::ParseOwnerText(file.readAll());
}

// This process's pid under a start time no process of it has: the autosave
// of a program that ended, whose pid the system gave to this test.
ProcessIdentity EndedProgram() {
  // With this process at pid 4321 and start time 100, the result is pid 4321 and start time 101.
  // The pid is in use, so only the start time shows that the owner has ended. It also keeps this
  // autosave's paths apart from those of OwnDrawing and OwnOwnerFile.
  const ProcessIdentity self = ProcessIdentity::Current();
  return {self.pid, self.startTime + 1};
}

}  // namespace
// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// be done at global scope. It lets Close be a test data column.
Q_DECLARE_METATYPE(Close)

class TestAutosave : public AppTestCase {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void writesACopyOnlyWhileModified();
  void intervalComesFromTheSettings_data();
  void intervalComesFromTheSettings();
  void autosaveGoesWhenTheDrawingIsSavedOrClosed_data();
  void autosaveGoesWhenTheDrawingIsSavedOrClosed();
  void recoveryAnswers_data();
  void recoveryAnswers();
  void onlyAPlainStartAsks_data();
  void onlyAPlainStartAsks();
  void runningProgramsAutosaveIsLeftToIt();
  void unreadableAutosaveIsOfferedButNeverRestored();
  void dialogButtonsGiveTheAnswer_data();
  void dialogButtonsGiveTheAnswer();

 private:
  // Leaves an autosave of `owner` in the folder the next program uses.
  void LeaveAutosave(const ProcessIdentity& owner, const CAnimation& animation, const QString& title);
  // Dereferences the application, so it may be called only between a successful StartApp and the
  // reset of m_app.
  CAutosaver& Autosaver() { return *m_app->Autosaver(); }
  // The program under test runs in this process, so the current identity is also the owner of the
  // autosave it writes.
  QString OwnDrawing() const { return CAutosaveFolder(AutosaveFolder()).DrawingPath(ProcessIdentity::Current()); }
  QString OwnOwnerFile() const { return CAutosaveFolder(AutosaveFolder()).OwnerPath(ProcessIdentity::Current()); }
};

// Qt Test calls this before each test function and again for each data row, so settings and files
// in m_dir never carry over. Later is the default answer because it leaves an autosave where it
// is.
void TestAutosave::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  QVERIFY(m_dir->isValid());
  m_recoveryAnswer = RecoveryAnswer::Later;
}

// Also runs after a failed check, so a test that stops halfway doesn't leave its program to the
// next one.
void TestAutosave::cleanup() { StopApp(); }

void TestAutosave::LeaveAutosave(const ProcessIdentity& owner, const CAnimation& animation, const QString& title) {
  QVERIFY(CAutosaver::Write(CAutosaveFolder(AutosaveFolder()), owner, animation, title).Ok());
}

void TestAutosave::writesACopyOnlyWhileModified() {
  QVERIFY(StartApp());
  Doc().NewDocumentFrom(TwoStrokes());
  Doc().SetTitle("下書き");
  // The document has content but isn't modified: Tick reports that it started nothing, and waiting
  // with no write under way still succeeds.
  QVERIFY(!Autosaver().Tick());
  QVERIFY(Autosaver().WaitForWrite().Ok());
  QVERIFY(!QFile::exists(OwnDrawing()));

  Doc().SetModifiedFlag(true);
  QVERIFY(Autosaver().Tick());
  // The write works on its own copy: the document may change meanwhile.
  Doc().EditTimeLine(TimeLineEdit::InsertFrame, 0, 0);
  QVERIFY(Autosaver().WaitForWrite().Ok());
  // The expected text is the drawing without the inserted frame, that is, its state at the moment
  // of Tick.
  QCOMPARE(Text(OwnDrawing()), Text(TwoStrokes()));
  const std::optional<CAutosaveFolder::Entry> owner = OwnerOf(OwnOwnerFile());
  QVERIFY(owner.has_value());
  QVERIFY(owner->owner == ProcessIdentity::Current());
  QCOMPARE(owner->title, QStringLiteral("下書き"));
  // The user's files are never written: only the folder's two.
  QCOMPARE(QDir(AutosaveFolder()).entryList(QDir::Files).size(), 2);
}

// Every value that isn't a positive number ends as 0, which means off: -3 gives 0, and so does the
// word "often". An invalid QVariant stands for a key that is absent from the settings.
void TestAutosave::intervalComesFromTheSettings_data() {
  QTest::addColumn<QVariant>("setting");
  QTest::addColumn<int>("seconds");
  QTest::newRow("not set") << QVariant() << CAutosaver::kDefaultIntervalSeconds;
  QTest::newRow("five seconds") << QVariant(5) << 5;
  QTest::newRow("off") << QVariant(0) << 0;
  QTest::newRow("negative") << QVariant(-3) << 0;
  QTest::newRow("not a number") << QVariant(QStringLiteral("often")) << 0;
}

void TestAutosave::intervalComesFromTheSettings() {
  QFETCH(QVariant, setting);
  QFETCH(int, seconds);
  // The settings have to be on disk before the program starts. The block ends the life of the
  // QSettings object, whose destructor writes out the pending change.
  if (setting.isValid()) {
    QSettings settings(m_dir->filePath("settings.ini"), QSettings::IniFormat);
    settings.setValue("autosave/intervalSeconds", setting);
  }
  QVERIFY(StartApp());
  QCOMPARE(Autosaver().IntervalSeconds(), seconds);
  QCOMPARE(Autosaver().IsRunning(), seconds > 0);
  Doc().NewDocumentFrom(TwoStrokes());
  Doc().SetModifiedFlag(true);
  // The drawing is modified here, so only the interval decides. At 5 seconds Tick starts a write
  // and the file appears; at 0 even a direct call to Tick writes nothing.
  QCOMPARE(Autosaver().Tick(), seconds > 0);
  QVERIFY(Autosaver().WaitForWrite().Ok());
  QCOMPARE(QFile::exists(OwnDrawing()), seconds > 0);
}

void TestAutosave::autosaveGoesWhenTheDrawingIsSavedOrClosed_data() {
  QTest::addColumn<Close>("close");
  QTest::addColumn<bool>("kept");
  QTest::newRow("save") << Close::Save << false;
  QTest::newRow("save as") << Close::SaveAs << false;
  QTest::newRow("new, discarding the drawing") << Close::NewDiscarding << false;
  QTest::newRow("new, cancelled") << Close::NewCancelled << true;
  QTest::newRow("open, discarding the drawing") << Close::OpenDiscarding << false;
  QTest::newRow("normal end") << Close::Exit << false;
  QTest::newRow("program object gone") << Close::Destroy << false;
}

void TestAutosave::autosaveGoesWhenTheDrawingIsSavedOrClosed() {
  QFETCH(Close, close);
  QFETCH(bool, kept);
  const QString other = m_dir->filePath("other.nmlf");
  QVERIFY(CAnimationFile::Save(CAutosaveFolder::NativePath(other), TwoStrokes()).Ok());
  const QString saved = m_dir->filePath("saved.nmlf");
  // The user's file starts as a blank document, so its content at the end shows whether a save put
  // the two strokes there.
  QVERIFY(CAnimationFile::Save(CAutosaveFolder::NativePath(saved), CAnimation::NewDocument()).Ok());
  QVERIFY(StartApp({saved}));
  Doc().NewDocumentFrom(TwoStrokes());
  // Ties the two strokes to the user's file, so that the plain save command writes to that path.
  Doc().SetPathName(CAutosaveFolder::NativePath(saved).string());
  Doc().SetModifiedFlag(true);
  // A write still running when the drawing goes must not bring the file back.
  QVERIFY(Autosaver().Tick());
  // Answers and paths for the prompts are set before each command, because the command asks for
  // them while it runs.
  switch (close) {
    case Close::Save:
      m_app->ExecuteCommand(ID_FILE_SAVE);
      break;
    case Close::SaveAs:
      m_prompts->savePath = m_dir->filePath("saved as.nmlf");
      m_app->ExecuteCommand(ID_FILE_SAVE_AS);
      break;
    case Close::NewDiscarding:
      m_prompts->answers.push_back(SaveAnswer::No);
      m_app->ExecuteCommand(ID_FILE_NEW);
      break;
    case Close::NewCancelled:
      m_prompts->answers.push_back(SaveAnswer::Cancel);
      m_app->ExecuteCommand(ID_FILE_NEW);
      break;
    case Close::OpenDiscarding:
      m_prompts->answers.push_back(SaveAnswer::No);
      QCOMPARE(m_app->OpenDocumentFile(other), CNimloStudioApp::OpenOutcome::Opened);
      break;
    case Close::Exit:
      QCOMPARE(m_app->ExitInstance(), CNimloStudioApp::kExitOk);
      break;
    case Close::Destroy:
      // Cleared before the reset, because the prompts must not be read once the program is gone;
      // the check for errors below accepts a null pointer.
      m_prompts = nullptr;
      m_app.reset();
      break;
  }
  // Lets a late write finish before the files are checked, or a file that came back afterwards
  // would go unnoticed. When the program object has been destroyed there is no autosaver left to
  // ask, so its destruction must already have settled the write.
  if (m_app) QVERIFY(Autosaver().WaitForWrite().Ok());
  QVERIFY(m_prompts == nullptr || m_prompts->errors.isEmpty());
  QCOMPARE(QFile::exists(OwnDrawing()), kept);
  QCOMPARE(QFile::exists(OwnOwnerFile()), kept);
  // The user's file holds what was saved, if anything, never the autosave's.
  if (close == Close::Save) QCOMPARE(Text(saved), Text(TwoStrokes()));
  // Holds for save as too, since that writes to a file of its own.
  if (close != Close::Save) QCOMPARE(Text(saved), Text(CAnimation::NewDocument()));
}

void TestAutosave::recoveryAnswers_data() {
  QTest::addColumn<RecoveryAnswer>("answer");
  QTest::addColumn<bool>("autosaveOn");
  QTest::newRow("復元") << RecoveryAnswer::Restore << true;
  QTest::newRow("復元, autosave off") << RecoveryAnswer::Restore << false;
  QTest::newRow("破棄") << RecoveryAnswer::Discard << true;
  QTest::newRow("later") << RecoveryAnswer::Later << true;
}

void TestAutosave::recoveryAnswers() {
  QFETCH(RecoveryAnswer, answer);
  QFETCH(bool, autosaveOn);
  if (!autosaveOn)
    QSettings(m_dir->filePath("settings.ini"), QSettings::IniFormat).setValue("autosave/intervalSeconds", 0);
  const ProcessIdentity ended = EndedProgram();
  // One second of slack, so that a time rounded down to the whole second still falls after it.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  LeaveAutosave(ended, TwoStrokes(), QStringLiteral("歩く猫.nmlf"));
  const CAutosaveFolder folder(AutosaveFolder());
  m_recoveryAnswer = answer;
  QVERIFY(StartApp());

  QCOMPARE(m_prompts->recoveryOffers.size(), 1U);
  QCOMPARE(m_prompts->recoveryOffers[0].size(), 1U);
  const RecoveryOffer& offer = m_prompts->recoveryOffers[0][0];
  QCOMPARE(offer.title, QStringLiteral("歩く猫.nmlf"));
  QVERIFY(offer.written >= before && offer.written <= QDateTime::currentDateTimeUtc());
  QVERIFY(!offer.thumbnail.isNull());
  QVERIFY(offer.thumbnail.width() <= RecoveryOffer::kThumbnailBox.width());
  QVERIFY(offer.thumbnail.height() <= RecoveryOffer::kThumbnailBox.height());
  // Frame 0's stroke shows on the thumbnail: not every pixel is the background.
  QVERIFY(offer.thumbnail.convertToFormat(QImage::Format_Grayscale8) !=
          QImage(offer.thumbnail.size(), QImage::Format_Grayscale8).convertToFormat(QImage::Format_Grayscale8));
  QVERIFY(m_prompts->errors.isEmpty());

  const bool restored = answer == RecoveryAnswer::Restore;
  QCOMPARE(Text(Doc().GetAnimation()), Text(restored ? TwoStrokes() : CAnimation::NewDocument()));
  // A restored drawing counts as modified and has no path, so it is treated as unsaved work and
  // isn't tied to the file it once came from.
  QCOMPARE(Doc().IsModified(), restored);
  QVERIFY(Doc().GetPathName().empty());
  QCOMPARE(QString::fromStdString(Doc().GetTitle()),
           restored ? QStringLiteral("歩く猫") : CStringTable::Load(IDS_UNTITLED));
  // Later is the only answer that leaves the ended program's files. Restore removes them as well,
  // even with autosave off.
  QCOMPARE(QFile::exists(folder.DrawingPath(ended)), answer == RecoveryAnswer::Later);
  QCOMPARE(QFile::exists(folder.OwnerPath(ended)), answer == RecoveryAnswer::Later);
  // The restored drawing is this program's autosave from the start, unless
  // autosave is off: then no file keeps it.
  QVERIFY(Autosaver().WaitForWrite().Ok());
  // Restore with autosave on gives true, and the drawing is now under this program's identity.
  // Restore with autosave off gives false, as do Discard and Later.
  const bool kept = restored && autosaveOn;
  QCOMPARE(Text(OwnDrawing()), kept ? Text(TwoStrokes()) : QByteArray());
  QCOMPARE(QFile::exists(OwnDrawing()), kept);
  // The title left behind was "歩く猫.nmlf"; restoring drops the extension, and the new owner file
  // carries the shortened title.
  if (kept) QCOMPARE(OwnerOf(OwnOwnerFile())->title, QStringLiteral("歩く猫"));
}

void TestAutosave::onlyAPlainStartAsks_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("asked");
  QTest::newRow("plain start") << QStringList() << true;
  QTest::newRow("embedding, a start like a plain one") << QStringList{"/embedding"} << true;
  QTest::newRow("dde, a start like a plain one") << QStringList{"/dde"} << true;
  QTest::newRow("a file to open") << QStringList{"drawing.nmlf"} << false;
}

void TestAutosave::onlyAPlainStartAsks() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, asked);
  QVERIFY(CAnimationFile::Save(CAutosaveFolder::NativePath(m_dir->filePath("drawing.nmlf")), TwoStrokes()).Ok());
  // The data rows are built before init creates the folder, so they hold a bare file name that
  // gets its full path here.
  for (QString& argument : arguments) {
    if (argument.endsWith(".nmlf")) argument = m_dir->filePath(argument);
  }
  // An autosave is waiting in every row, so a start without a question is due to the arguments
  // alone.
  LeaveAutosave(EndedProgram(), TwoStrokes(), QStringLiteral("x"));
  QVERIFY(StartApp(arguments));
  QCOMPARE(m_prompts->recoveryOffers.size(), asked ? 1U : 0U);
}

void TestAutosave::runningProgramsAutosaveIsLeftToIt() {
  QProcess other;
  // A real process is needed here, because its pid and start time must match one that is running.
  other.start(QStringLiteral("sleep"), {QStringLiteral("600")});
  QVERIFY(other.waitForStarted());
  const std::optional<std::uint64_t> started = ProcessIdentity::StartTimeOf(other.processId());
  QVERIFY(started.has_value());
  const ProcessIdentity running{other.processId(), *started};
  LeaveAutosave(running, TwoStrokes(), QStringLiteral("x"));
  // Discard would delete the file if the program asked about it, so the file's survival shows that
  // it was left alone.
  m_recoveryAnswer = RecoveryAnswer::Discard;
  QVERIFY(StartApp());
  QVERIFY(m_prompts->recoveryOffers.empty());
  const CAutosaveFolder folder(AutosaveFolder());
  QVERIFY(QFile::exists(folder.DrawingPath(running)));

  // Once it has ended, the next start offers what it left.
  m_app.reset();
  other.kill();
  // Also collects the ended child; until then the system could still list its pid.
  QVERIFY(other.waitForFinished());
  m_recoveryAnswer = RecoveryAnswer::Restore;
  QVERIFY(StartApp());
  QCOMPARE(m_prompts->recoveryOffers.size(), 1U);
  QCOMPARE(Text(Doc().GetAnimation()), Text(TwoStrokes()));
  QVERIFY(!QFile::exists(folder.DrawingPath(running)));
}

void TestAutosave::unreadableAutosaveIsOfferedButNeverRestored() {
  const ProcessIdentity ended = EndedProgram();
  LeaveAutosave(ended, TwoStrokes(), QStringLiteral("x"));
  const CAutosaveFolder folder(AutosaveFolder());
  {
    // Only the drawing is overwritten; the owner file stays intact, so the autosave can still be
    // listed. The block closes the file, which flushes the text before the program reads it.
    QFile drawing(folder.DrawingPath(ended));
    QVERIFY(drawing.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(drawing.write("not a drawing\n") > 0);
  }
  m_recoveryAnswer = RecoveryAnswer::Restore;
  QVERIFY(StartApp());
  QCOMPARE(m_prompts->recoveryOffers.size(), 1U);
  QVERIFY(m_prompts->recoveryOffers[0][0].thumbnail.isNull());
  QCOMPARE(m_prompts->errors.size(), 1);
  // Compares just the first line of the message, leaving the rest free to vary.
  QVERIFY(m_prompts->errors[0].startsWith(CStringTable::Load(IDS_RECOVERY_FAILED).section('\n', 0, 0)));
  QCOMPARE(Text(Doc().GetAnimation()), Text(CAnimation::NewDocument()));
  QVERIFY(!Doc().IsModified());
  // A failed restore keeps the file, although the answer was Restore, so nothing is lost.
  QVERIFY(QFile::exists(folder.DrawingPath(ended)));
}

void TestAutosave::dialogButtonsGiveTheAnswer_data() {
  QTest::addColumn<QString>("button");  // empty: Esc
  QTest::addColumn<RecoveryAnswer>("answer");
  QTest::newRow("復元") << CStringTable::Load(IDS_RECOVERY_RESTORE) << RecoveryAnswer::Restore;
  QTest::newRow("破棄") << CStringTable::Load(IDS_RECOVERY_DISCARD) << RecoveryAnswer::Discard;
  QTest::newRow("later") << CStringTable::Load(IDS_RECOVERY_LATER) << RecoveryAnswer::Later;
  QTest::newRow("Esc") << QString() << RecoveryAnswer::Later;
}

void TestAutosave::dialogButtonsGiveTheAnswer() {
  QFETCH(QString, button);
  QFETCH(RecoveryAnswer, answer);
  QVERIFY(StartApp());
  RecoveryOffer offer{QStringLiteral("歩く猫"), QDateTime::currentDateTimeUtc(),
                      RecoveryOffer::Thumbnail(TwoStrokes())};
  QStringList shown;
  bool clicked = false;
  // Queued before Ask, because Ask doesn't return until the dialog closes. The timer fires inside
  // the dialog's own event loop, and the captured locals are still alive then.
  QTimer::singleShot(0, &Frame(), [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr) return;
    // The list texts are copied before any button is pressed, since the dialog is gone once Ask
    // returns.
    for (const QListWidget* list : dialog->findChildren<QListWidget*>()) {
      for (int i = 0; i < list->count(); ++i) shown.append(list->item(i)->text());
    }
    if (button.isEmpty()) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      clicked = true;
      return;
    }
    for (QAbstractButton* candidate : dialog->findChildren<QAbstractButton*>()) {
      if (candidate->text() == button) {
        candidate->click();
        clicked = true;
        return;
      }
    }
  });
  QCOMPARE(CRecoveryDialog::Ask(&Frame(), {offer}), answer);
  // Shows that the answer came from the key or button. Without this check, a dialog that closed by
  // itself with Later would pass the last two rows.
  QVERIFY(clicked);
  QCOMPARE(shown.size(), 1);
  // The title has the entry's first line to itself, and more text may follow below it.
  QVERIFY(shown[0].startsWith(QStringLiteral("歩く猫\n")));
}

QTEST_MAIN(TestAutosave)
#include "TestAutosave.moc"
