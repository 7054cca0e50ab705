#include <QtTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "DrawingFixtures.h"
#include "model/CSafeFile.h"

Q_DECLARE_METATYPE(FileError)
Q_DECLARE_METATYPE(CSafeFile::WriteStep)

namespace {

using Step = CSafeFile::WriteStep;

const QByteArray kOld = "old drawing\n";
const QByteArray kNew = "new drawing\n";

// An owner and group that no account on a test machine uses.
constexpr uid_t kForeignOwner = 43210;
constexpr gid_t kForeignGroup = 43211;

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

struct stat StatOf(const QString& path) {
  struct stat info {};
  ::stat(Local(path).c_str(), &info);
  return info;
}

// A hook that fails one step with an I/O error and, when asked, refuses
// unnamed files as a file system without them does.
CSafeFile::FaultHook FailAt(Step failing, bool unnamedAvailable) {
  return [failing, unnamedAvailable](Step step) {
    if (step == Step::OpenUnnamed && !unnamedAvailable) return EOPNOTSUPP;
    return step == failing ? EIO : 0;
  };
}

}  // namespace

class TestSafeFile : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_temporary = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temporary->isValid());
  }
  void cleanup() { m_temporary.reset(); }

  // Saves whose target is not a plain writable file: what they answer, and
  // what is on the disk afterwards. "link" names a symbolic link to
  // "drawing.nmlf" (which "setup" may have removed or protected); the save
  // always goes to "link" when it exists, else to "drawing.nmlf".
  void saveOverSpecialFiles_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<FileError>("error");
    QTest::addColumn<QStringList>("entriesAfter");
    QTest::addColumn<QByteArray>("drawingAfter");
    const QStringList both{"drawing.nmlf", "link"};
    QTest::newRow("dangling link: its target is written") << "dangling link" << FileError::None << both << kNew;
    QTest::newRow("link into a missing folder: nothing changes")
        << "link into missing folder" << FileError::LinkTargetFolderMissing << QStringList{"link"} << QByteArray();
    QTest::newRow("chain of links, the last one dangling")
        << "dangling chain" << FileError::None << QStringList{"drawing.nmlf", "link", "middle"} << kNew;
    QTest::newRow("write-protected file is refused")
        << "read-only" << FileError::WriteProtected << QStringList{"drawing.nmlf"} << kOld;
    QTest::newRow("write-protected file behind a link is refused")
        << "read-only behind link" << FileError::WriteProtected << both << kOld;
    QTest::newRow("another user's file keeps its owner and group")
        << "foreign" << FileError::None << QStringList{"drawing.nmlf"} << kNew;
  }

  void saveOverSpecialFiles() {
    QFETCH(QString, setup);
    QFETCH(FileError, error);
    QFETCH(QStringList, entriesAfter);
    QFETCH(QByteArray, drawingAfter);
    const QString drawing = Folder() + "/drawing.nmlf";
    const QString link = Folder() + "/link";
    QVERIFY(fixtures::WriteBytes(drawing, kOld));
    QString target = drawing;
    if (setup.contains("link") || setup.contains("chain")) target = link;

    if (setup == "dangling link") {
      QVERIFY(QFile::remove(drawing));
      QVERIFY(QFile::link("drawing.nmlf", link));  // relative, as links usually are
    } else if (setup == "link into missing folder") {
      QVERIFY(QFile::remove(drawing));
      QVERIFY(QFile::link(Folder() + "/gone/drawing.nmlf", link));
    } else if (setup == "dangling chain") {
      QVERIFY(QFile::remove(drawing));
      QVERIFY(QFile::link("middle", link));
      QVERIFY(QFile::link(drawing, Folder() + "/middle"));
    } else if (setup.startsWith("read-only")) {
      QCOMPARE(::chmod(Local(drawing).c_str(), 0444), 0);
      if (setup.endsWith("link")) QVERIFY(QFile::link(drawing, link));
    } else if (setup == "foreign") {
      if (::geteuid() != 0) QSKIP("only a privileged process can make another user's file to save over");
      QCOMPARE(::chown(Local(drawing).c_str(), kForeignOwner, kForeignGroup), 0);
      QCOMPARE(::chmod(Local(drawing).c_str(), 0664), 0);
    }
    const QString linkTargetBefore = QFileInfo(link).symLinkTarget();

    const FileResult result = CSafeFile::WriteAtomically(Local(target), kNew.toStdString());

    QCOMPARE(result.error, error);
    QCOMPARE(fixtures::Entries(Folder()), entriesAfter);
    QCOMPARE(fixtures::ReadBytes(drawing), drawingAfter);
    if (QFileInfo(link).isSymLink()) QCOMPARE(QFileInfo(link).symLinkTarget(), linkTargetBefore);
    if (setup.startsWith("read-only")) QCOMPARE(StatOf(drawing).st_mode & 07777, mode_t{0444});
    if (setup == "foreign") {
      const struct stat info = StatOf(drawing);
      QCOMPARE(info.st_uid, kForeignOwner);
      QCOMPARE(info.st_gid, kForeignGroup);
      QCOMPARE(info.st_mode & 07777, mode_t{0664});
    }
  }

  // A save that fails at any step, made to fail there on purpose, answers the
  // failure, keeps the old file and leaves nothing else in the folder; where
  // the unnamed file cannot be made or named, the save goes the ordinary way.
  void saveFailingAtEveryStep_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<bool>("unnamed");
    QTest::addColumn<FileError>("error");
    const struct {
      const char* name;
      Step step;
      FileError unnamedError;
      FileError namedError;
    } steps[] = {
        {"open unnamed", Step::OpenUnnamed, FileError::None, FileError::None},
        {"create named", Step::CreateNamed, FileError::None, FileError::CannotWrite},
        {"write", Step::Write, FileError::CannotWrite, FileError::CannotWrite},
        {"sync", Step::Sync, FileError::CannotWrite, FileError::CannotWrite},
        {"link", Step::Link, FileError::None, FileError::None},
        {"close", Step::Close, FileError::CannotWrite, FileError::CannotWrite},
        {"rename", Step::Rename, FileError::CannotReplace, FileError::CannotReplace},
    };
    for (const auto& s : steps) {
      QTest::addRow("%s, unnamed file", s.name) << s.step << true << s.unnamedError;
      QTest::addRow("%s, named file", s.name) << s.step << false << s.namedError;
    }
  }

  void saveFailingAtEveryStep() {
    QFETCH(Step, step);
    QFETCH(bool, unnamed);
    QFETCH(FileError, error);
    const QString drawing = Folder() + "/drawing.nmlf";
    QVERIFY(fixtures::WriteBytes(drawing, kOld));

    const FileResult result = CSafeFile::WriteAtomically(Local(drawing), kNew.toStdString(), FailAt(step, unnamed));

    QCOMPARE(result.error, error);
    if (!result.Ok()) QCOMPARE(result.osError, std::make_error_code(std::errc::io_error));
    QCOMPARE(fixtures::Entries(Folder()), QStringList{"drawing.nmlf"});
    QCOMPARE(fixtures::ReadBytes(drawing), result.Ok() ? kNew : kOld);
  }

  // A writer that fails, wherever it stops, fails the write with its reason:
  // the old file stays as it was and no temporary file is left, whether the
  // file is saved at once (through an unnamed file or a named one) or waits
  // under its temporary name to be committed later.
  void failingWriterLeavesTheOldFile_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<int>("written");
    for (const char* way : {"unnamed", "named", "waiting"}) {
      QTest::addRow("%s, before writing", way) << QString::fromLatin1(way) << 0;
      QTest::addRow("%s, part written", way) << QString::fromLatin1(way) << 4;
      QTest::addRow("%s, all written", way) << QString::fromLatin1(way) << int(kNew.size());
    }
  }

  void failingWriterLeavesTheOldFile() {
    QFETCH(QString, way);
    QFETCH(int, written);
    const QString drawing = Folder() + "/drawing.nmlf";
    QVERIFY(fixtures::WriteBytes(drawing, kOld));
    const CSafeFile::Writer failing = [written](int fd) {
      return ::write(fd, kNew.constData(), static_cast<std::size_t>(written)) == written ? ENOSPC : EIO;
    };

    FileResult result;
    if (way == "waiting") {
      CSafeFile file(Local(drawing));
      QVERIFY(file.Create().Ok());
      result = file.Write(failing);
    } else {
      result = CSafeFile::WriteAtomically(Local(drawing), failing, [way](Step step) {
        return step == Step::OpenUnnamed && way == "named" ? EOPNOTSUPP : 0;
      });
    }

    QCOMPARE(result.error, FileError::CannotWrite);
    QCOMPARE(result.osError, std::make_error_code(std::errc::no_space_on_device));
    QCOMPARE(fixtures::Entries(Folder()), QStringList{"drawing.nmlf"});
    QCOMPARE(fixtures::ReadBytes(drawing), kOld);
  }

  // A process killed in the middle of a save, before the new file is named,
  // leaves the old drawing as it was and no trace of the new one.
  void killedSaveLeavesNothing_data() {
    QTest::addColumn<Step>("step");
    QTest::newRow("while writing") << Step::Write;
    QTest::newRow("before flushing") << Step::Sync;
    QTest::newRow("before naming") << Step::Link;
  }

  void killedSaveLeavesNothing() {
    QFETCH(Step, step);
    const QString drawing = Folder() + "/drawing.nmlf";
    QVERIFY(fixtures::WriteBytes(drawing, kOld));
    const std::string target = Local(drawing);
    // A large drawing, so that a kill while writing finds part of it written.
    const std::string data(4 << 20, 'x');

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      CSafeFile::WriteAtomically(target, data, [step](Step at) {
        if (at == step) ::_exit(0);
        return 0;
      });
      ::_exit(1);  // the step was never reached
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(fixtures::Entries(Folder()), QStringList{"drawing.nmlf"});
    QCOMPARE(fixtures::ReadBytes(drawing), kOld);
  }

 private:
  QString Folder() const { return m_temporary->path(); }
  std::unique_ptr<QTemporaryDir> m_temporary;
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "TestSafeFile.moc"
