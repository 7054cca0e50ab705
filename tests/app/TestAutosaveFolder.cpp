// The autosave folder's rules without a window: the owner file's text, the
// start time read from /proc, which autosaves count as orphans and how a
// program takes one.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <map>

#include "app/CAutosaveFolder.h"
#include "app/ProcessIdentity.h"

namespace {

// Exercises the autosave folder against a temporary directory made anew for each test row, with a
// map of pids and start times standing in for the machine's processes. A test writes a drawing and
// its owner file under one identity, asks FindOrphans what a second identity would be offered, and
// then checks both the returned entries and what is left on disk. An identity is a pid together
// with a start time, so a reused pid can be told from the process that had it before. The text and
// stat tests need no files: they feed bytes straight to the static parsers.
const QDateTime kWritten = QDateTime::fromString(QStringLiteral("2026-12-18T10:20:30.400Z"), Qt::ISODateWithMs);

// True only if the file opened and took every byte. A failed write returns -1, which no array size
// equals, so it is reported like a short one.
bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The processes a test pretends are running: pid -> start time.
CAutosaveFolder::Liveness Running(std::map<std::int64_t, std::uint64_t> processes) {
  // The returned function owns its map, moved in from the argument, so it stays valid after
  // Running has returned. The captured map is const inside the lambda, which is why the lookup
  // uses find and not operator[].
  return [processes = std::move(processes)](std::int64_t pid) -> std::optional<std::uint64_t> {
    const auto it = processes.find(pid);
    // No value means that no process has this pid; a value is the start time to compare with the
    // owner's.
    if (it == processes.end()) return std::nullopt;
    return it->second;
  };
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows of the slot
// with the same name, and init and cleanup run around every row, so no files carry over from one
// row to the next.
class TestAutosaveFolder : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void ownerTextRoundTrip_data();
  void ownerTextRoundTrip();
  void malformedOwnerTextIsRefused_data();
  void malformedOwnerTextIsRefused();
  void startTimeFromStat_data();
  void startTimeFromStat();
  void startTimeOfThisProcessIsKnown();
  void orphansAreThoseWhoseOwnerIsGone_data();
  void orphansAreThoseWhoseOwnerIsGone();
  void ownerFileThatLiesAboutItsNameIsLeftAlone();
  void ownerFileWithoutDrawingIsCleanedUp();
  void orphansComeNewestFirst();
  void onlyOneProgramClaimsAnOrphan();
  void defaultFolderFollowsStateHome_data();
  void defaultFolderFollowsStateHome();

 private:
  // Writes an autosave of `owner` into the folder: its drawing and owner file.
  void WriteAutosave(const ProcessIdentity& owner, const QDateTime& written = kWritten);

  // Declared before m_folder so that, even without cleanup, the folder object is destroyed before
  // the directory it points into.
  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<CAutosaveFolder> m_folder;
};

void TestAutosaveFolder::init() {
  m_dir = std::make_unique<QTemporaryDir>();
  // A failure here makes Qt Test skip the test function, so no test runs with a null m_folder.
  QVERIFY(m_dir->isValid());
  m_folder = std::make_unique<CAutosaveFolder>(m_dir->path());
}

void TestAutosaveFolder::cleanup() {
  // The folder object goes first, because destroying the QTemporaryDir deletes the directory with
  // everything in it.
  m_folder.reset();
  m_dir.reset();
}

// The checks in here return from this helper only: a failure is recorded, but the calling test
// goes on. The title is outside ASCII so that a test reading the entry back also checks its
// encoding.
void TestAutosaveFolder::WriteAutosave(const ProcessIdentity& owner, const QDateTime& written) {
  QVERIFY(WriteFile(m_folder->DrawingPath(owner), "drawing"));
  QVERIFY(WriteFile(m_folder->OwnerPath(owner), CAutosaveFolder::OwnerText(owner, QStringLiteral("絵"), written)));
}

void TestAutosaveFolder::ownerTextRoundTrip_data() {
  QTest::addColumn<qint64>("pid");
  QTest::addColumn<quint64>("start");
  QTest::addColumn<QString>("title");
  QTest::newRow("untitled") << qint64{4242} << quint64{123456} << QStringLiteral("無題");
  // Owner text is made of lines, so a raw line feed in the title would add one. The %20 must come
  // back as those three characters and not as a space.
  QTest::newRow("line break and percent in the title") << qint64{1} << quint64{0} << QStringLiteral("a\nb%20c.nmlf");
  // The start is the largest 64-bit unsigned value, which a signed conversion would lose. The
  // title has a blank at each end and contains a key of the format, so neither trimming nor
  // searching for "pid" gives the right result.
  QTest::newRow("spaces and a key word") << qint64{99999} << quint64{18446744073709551615ULL}
                                         << QStringLiteral(" title pid 3 ");
  QTest::newRow("empty title") << qint64{7} << quint64{8} << QString();
}

void TestAutosaveFolder::ownerTextRoundTrip() {
  QFETCH(qint64, pid);
  QFETCH(quint64, start);
  QFETCH(QString, title);
  const ProcessIdentity owner{pid, start};
  const QByteArray text = CAutosaveFolder::OwnerText(owner, title, kWritten);
  // One line each for the header, pid, start, title and written time, each ended by a line feed.
  // With the title "a\nb%20c.nmlf" written raw, the count would be 6.
  QCOMPARE(text.count('\n'), 5);
  const std::optional<CAutosaveFolder::Entry> entry = CAutosaveFolder::ParseOwnerText(text);
  QVERIFY(entry.has_value());
  QVERIFY(entry->owner == owner);
  QCOMPARE(entry->title, title);
  // kWritten carries 400 ms, so a text that kept whole seconds only would fail here.
  QCOMPARE(entry->written, kWritten);
}

void TestAutosaveFolder::malformedOwnerTextIsRefused_data() {
  QTest::addColumn<QByteArray>("text");
  const QByteArray good = CAutosaveFolder::OwnerText({12, 34}, QStringLiteral("t"), kWritten);
  // The rows below are made by spoiling this text. If it did not parse in the first place, they
  // would be refused for a reason other than the one they name.
  QVERIFY(CAutosaveFolder::ParseOwnerText(good).has_value());
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("no final line feed") << good.chopped(1);
  // A replacement that found nothing would leave the good text, which parses, so the row would
  // fail instead of passing unnoticed. This holds for the other replace rows too.
  QTest::newRow("another header") << QByteArray(good).replace("autosave 1", "autosave 2");
  QTest::newRow("line missing") << QByteArray(good).replace("title t\n", "");
  QTest::newRow("line added") << good + "extra\n";
  // Both lines are present and well formed; only their order is wrong, so the order is part of the
  // format.
  QTest::newRow("lines swapped") << QByteArray(good).replace("pid 12\nstart 34", "start 34\npid 12");
  QTest::newRow("negative pid") << QByteArray(good).replace("pid 12", "pid -12");
  QTest::newRow("pid 0") << QByteArray(good).replace("pid 12", "pid 0");
  // Number conversions often accept a plus sign or blanks around the digits. This row and the next
  // require plain digits.
  QTest::newRow("signed start") << QByteArray(good).replace("start 34", "start +34");
  QTest::newRow("start with a space") << QByteArray(good).replace("start 34", "start 34 ");
  // Twenty nines exceed the 64-bit maximum of 18446744073709551615, so the value must be refused,
  // not wrapped or clamped.
  QTest::newRow("start too large") << QByteArray(good).replace("start 34", "start 99999999999999999999");
  // Only the year is replaced, which leaves "written yesterday-12-18T10:20..." and so a line with
  // the right key and no valid time.
  QTest::newRow("not a time") << QByteArray(good).replace("written 2026", "written yesterday");
  QTest::newRow("carriage returns") << QByteArray(good).replace("\n", "\r\n");
  // The length is given because the bytes begin with a zero; taken as a C string they would be an
  // empty array.
  QTest::newRow("binary") << QByteArray("\0\1\2\n", 4);
}

void TestAutosaveFolder::malformedOwnerTextIsRefused() {
  QFETCH(QByteArray, text);
  QVERIFY(!CAutosaveFolder::ParseOwnerText(text).has_value());
}

void TestAutosaveFolder::startTimeFromStat_data() {
  QTest::addColumn<QByteArray>("stat");
  QTest::addColumn<qint64>("start");  // -1: none
  // What follows the name in /proc/<pid>/stat: the state S is field 3, the numbers 1 to 18 are
  // fields 4 to 21, and 777 is field 22, the start time. Each other number differs from 777, so a
  // count that is off by one gives a wrong value and not a lucky match.
  const QByteArray tail = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 777 19 20\n";
  QTest::newRow("plain name") << QByteArray("1234 (nimlo-draw)") + tail << qint64{777};
  // The name itself holds closing parentheses, so the fields must be counted from the last one in
  // the line. Counting from the first would start at "b (c) d)".
  QTest::newRow("name with spaces and parentheses") << QByteArray("1234 (a) b (c) d)") + tail << qint64{777};
  // Splitting the whole line at spaces would make S the 22nd piece: 1234, then "(x", then 1 to 18,
  // then "5)", then S.
  QTest::newRow("name that looks like fields")
      << QByteArray("1234 (x 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 5)") + tail << qint64{777};
  // The line ends at field 6, well before the start time.
  QTest::newRow("too few fields") << QByteArray("1234 (x) S 1 2 3") << qint64{-1};
  // The tail is complete, but without parentheses there is no place to count from.
  QTest::newRow("no name") << QByteArray("1234") + tail << qint64{-1};
  QTest::newRow("start not a number") << QByteArray("1 (x) S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 abc 19")
                                      << qint64{-1};
  QTest::newRow("empty") << QByteArray() << qint64{-1};
}

void TestAutosaveFolder::startTimeFromStat() {
  QFETCH(QByteArray, stat);
  QFETCH(qint64, start);
  const std::optional<std::uint64_t> read = ProcessIdentity::StartTimeFromStat(stat);
  // A negative value marks the rows that must yield nothing; it is tested before the cast below,
  // which would turn -1 into a huge number.
  if (start < 0) {
    QVERIFY(!read.has_value());
  } else {
    QVERIFY(read.has_value());
    QCOMPARE(*read, static_cast<std::uint64_t>(start));
  }
}

void TestAutosaveFolder::startTimeOfThisProcessIsKnown() {
  const ProcessIdentity self = ProcessIdentity::Current();
  QCOMPARE(self.pid, QCoreApplication::applicationPid());
  // The machine ran a while before this test started.
  QVERIFY(self.startTime > 0);
  // Asking by pid must give the same value as Current. If the two differed, a program that is
  // still running would look like a new process under a reused pid.
  QCOMPARE(ProcessIdentity::StartTimeOf(self.pid), std::optional<std::uint64_t>(self.startTime));
  // Neither 0 nor a negative number is the pid of a process, so both must give no value instead of
  // an error or a stray match.
  QVERIFY(!ProcessIdentity::StartTimeOf(0).has_value());
  QVERIFY(!ProcessIdentity::StartTimeOf(-1).has_value());
}

void TestAutosaveFolder::orphansAreThoseWhoseOwnerIsGone_data() {
  QTest::addColumn<qint64>("runningStart");  // the start time of the process under the owner's pid; -1: none
  QTest::addColumn<bool>("ours");
  QTest::addColumn<bool>("orphan");
  QTest::newRow("owner's pid not running") << qint64{-1} << false << true;
  // The owner below started at 500. Pid 321 is in use again, but by a process that started at 501,
  // so the owner is gone and its autosave is an orphan.
  QTest::newRow("pid reused by a process started later") << qint64{501} << false << true;
  QTest::newRow("owner still running") << qint64{500} << false << false;
  QTest::newRow("our own autosave") << qint64{500} << true << false;
  // Our identity never changes while we run, whatever the liveness says.
  QTest::newRow("our own, even when reported gone") << qint64{-1} << true << false;
}

void TestAutosaveFolder::orphansAreThoseWhoseOwnerIsGone() {
  QFETCH(qint64, runningStart);
  QFETCH(bool, ours);
  QFETCH(bool, orphan);
  const ProcessIdentity owner{321, 500};
  const ProcessIdentity self = ours ? owner : ProcessIdentity{999, 1};
  WriteAutosave(owner);
  std::map<std::int64_t, std::uint64_t> running{{self.pid, self.startTime}};
  // Puts a process under the owner's pid: 500 makes it the owner itself, 501 a later process with
  // the same pid.
  if (runningStart >= 0) running[owner.pid] = static_cast<std::uint64_t>(runningStart);
  const std::vector<CAutosaveFolder::Entry> found = m_folder->FindOrphans(self, Running(running));
  // Returns on a mismatch, so found[0] below is read only when there is exactly one entry.
  QCOMPARE(found.size(), orphan ? 1U : 0U);
  if (orphan) {
    QVERIFY(found[0].owner == owner);
    QCOMPARE(found[0].title, QStringLiteral("絵"));
    QCOMPARE(found[0].written, kWritten);
    // The text of an owner file holds no paths. The entry's two paths must be the ones the folder
    // derives from the owner, since they show where the files lie.
    QCOMPARE(found[0].drawingPath, m_folder->DrawingPath(owner));
    QCOMPARE(found[0].ownerPath, m_folder->OwnerPath(owner));
  }
  // Looking never removes a drawing.
  QVERIFY(QFile::exists(m_folder->DrawingPath(owner)));
  QVERIFY(QFile::exists(m_folder->OwnerPath(owner)));
}

void TestAutosaveFolder::ownerFileThatLiesAboutItsNameIsLeftAlone() {
  const ProcessIdentity dead{321, 500};
  const ProcessIdentity other{322, 500};
  // The owner file under dead's name speaks for `other`, and a malformed one
  // lies beside it: neither is offered, neither is removed.
  QVERIFY(WriteFile(m_folder->DrawingPath(dead), "drawing"));
  // The file is named for pid 321 while its text names pid 322. Text and name have to agree before
  // an entry is believed.
  QVERIFY(WriteFile(m_folder->OwnerPath(dead), CAutosaveFolder::OwnerText(other, QStringLiteral("x"), kWritten)));
  QVERIFY(WriteFile(m_folder->DrawingPath(other), "drawing"));
  QVERIFY(WriteFile(m_folder->OwnerPath(other), "garbage\n"));
  // No process is reported as running and the caller is neither owner, so liveness cannot be the
  // reason that nothing is offered.
  QVERIFY(m_folder->FindOrphans({1, 1}, Running({})).empty());
  for (const ProcessIdentity& owner : {dead, other}) {
    QVERIFY(QFile::exists(m_folder->DrawingPath(owner)));
    QVERIFY(QFile::exists(m_folder->OwnerPath(owner)));
  }
}

// FindOrphans also tidies up: an owner file whose drawing is missing is removed if its owner is
// gone. Both autosaves lose their drawing here and neither is offered, so the difference shows
// only on disk.
void TestAutosaveFolder::ownerFileWithoutDrawingIsCleanedUp() {
  const ProcessIdentity dead{321, 500};
  const ProcessIdentity alive{322, 500};
  WriteAutosave(dead);
  WriteAutosave(alive);
  QVERIFY(QFile::remove(m_folder->DrawingPath(dead)));
  QVERIFY(QFile::remove(m_folder->DrawingPath(alive)));
  QVERIFY(m_folder->FindOrphans({1, 1}, Running({{alive.pid, alive.startTime}})).empty());
  QVERIFY(!QFile::exists(m_folder->OwnerPath(dead)));
  // A running program may be between its two writes.
  QVERIFY(QFile::exists(m_folder->OwnerPath(alive)));
}

void TestAutosaveFolder::orphansComeNewestFirst() {
  // The times are written as oldest, newest, middle, so the expected order 11, 12, 10 matches
  // neither the pids nor the order of writing, forwards or backwards.
  WriteAutosave({10, 1}, kWritten.addSecs(-60));
  WriteAutosave({11, 1}, kWritten.addSecs(60));
  WriteAutosave({12, 1}, kWritten);
  const std::vector<CAutosaveFolder::Entry> found = m_folder->FindOrphans({1, 1}, Running({}));
  QCOMPARE(found.size(), 3U);
  QCOMPARE(found[0].owner.pid, 11);
  QCOMPARE(found[1].owner.pid, 12);
  QCOMPARE(found[2].owner.pid, 10);
}

void TestAutosaveFolder::onlyOneProgramClaimsAnOrphan() {
  const ProcessIdentity dead{321, 500};
  const ProcessIdentity first{1, 1};
  const ProcessIdentity second{2, 2};
  WriteAutosave(dead);
  // Both programs saw the orphan before either took it.
  const std::vector<CAutosaveFolder::Entry> seenByFirst = m_folder->FindOrphans(first, Running({}));
  const std::vector<CAutosaveFolder::Entry> seenBySecond = m_folder->FindOrphans(second, Running({}));
  QCOMPARE(seenByFirst.size(), 1U);
  QCOMPARE(seenBySecond.size(), 1U);
  QVERIFY(m_folder->Claim(seenByFirst[0], first));
  // The loser is told by the return value. Its entry still names the old files, but the drawing
  // has already moved to the first program's path.
  QVERIFY(!m_folder->Claim(seenBySecond[0], second));
  QFile claimed(m_folder->DrawingPath(first));
  QVERIFY(claimed.open(QIODevice::ReadOnly));
  // The drawing arrives under the new owner's name with its bytes unchanged.
  QCOMPARE(claimed.readAll(), QByteArray("drawing"));
  // A failed claim leaves no drawing under the loser's name, and a successful one leaves neither
  // file under the dead owner's.
  QVERIFY(!QFile::exists(m_folder->DrawingPath(second)));
  QVERIFY(!QFile::exists(m_folder->DrawingPath(dead)));
  QVERIFY(!QFile::exists(m_folder->OwnerPath(dead)));
}

void TestAutosaveFolder::defaultFolderFollowsStateHome_data() {
  QTest::addColumn<QByteArray>("stateHome");
  QTest::addColumn<QString>("expected");
  QTest::newRow("set") << QByteArray("/tmp/state") << QStringLiteral("/tmp/state/NimloDraw/autosave");
  // An empty array stands for an unset variable; the test below removes the variable for this row.
  QTest::newRow("unset") << QByteArray() << QDir::homePath() + QStringLiteral("/.local/state/NimloDraw/autosave");
  QTest::newRow("relative, so ignored") << QByteArray("state")
                                        << QDir::homePath() + QStringLiteral("/.local/state/NimloDraw/autosave");
}

void TestAutosaveFolder::defaultFolderFollowsStateHome() {
  QFETCH(QByteArray, stateHome);
  QFETCH(QString, expected);
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  // qgetenv gives an empty array both for an unset variable and for an empty one, so this flag is
  // needed to put back the right one of the two.
  const bool wasSet = qEnvironmentVariableIsSet("XDG_STATE_HOME");
  if (stateHome.isEmpty()) {
    qunsetenv("XDG_STATE_HOME");
  } else {
    qputenv("XDG_STATE_HOME", stateHome);
  }
  // Only the call runs under the changed environment. The comparison waits until the variable is
  // restored, because a failing QCOMPARE returns at once and would leave the changed value for
  // later tests.
  const QString folder = CAutosaveFolder::DefaultFolder();
  if (wasSet) {
    qputenv("XDG_STATE_HOME", saved);
  } else {
    qunsetenv("XDG_STATE_HOME");
  }
  QCOMPARE(folder, expected);
}

// Gives the tests a QCoreApplication and no display, which is enough because nothing here opens a
// window.
QTEST_GUILESS_MAIN(TestAutosaveFolder)
#include "TestAutosaveFolder.moc"
