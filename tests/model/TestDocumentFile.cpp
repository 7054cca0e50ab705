/*
 * Checks opening and saving of documents against real files in a temporary folder that is renewed
 * for each test. Slots ending in _data fill tables, and the slot of the same name runs once for
 * each row. The failure tests put the document into a state unlike that of a new one, snapshot it,
 * run one open or save, and then compare the snapshot as well as the reported error. Saves are
 * also made to fail by permissions, by a wrong target and by a lowered file size limit, and each
 * such condition is undone before the test ends so that the next test is not affected.
 */
#include <QtTest>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DrawingFixtures.h"
#include "model/CDrawingFormat.h"
#include "model/CNimloStudioDoc.h"

// Qt Test stores table values by metatype, so a type used in addColumn and QFETCH has to be
// declared here, outside the unnamed namespace.
Q_DECLARE_METATYPE(FileError)
Q_DECLARE_METATYPE(std::vector<CBezierPath>)

using fixtures::PointsOf;

namespace {

// Uses the effective user id, since that is the one the kernel checks. Root passes permission
// checks, so rows that expect a refusal cannot fail as they should and are skipped.
bool RunningAsRoot() { return ::geteuid() == 0; }

constexpr char kRootSkip[] = "running as root, which reads and writes regardless of permission bits";

// Everything that a failed open or save must leave exactly as it was.
struct DocumentState {
  // Coordinates path by path, without styles or selected points; a change to those does not show
  // up in this comparison.
  std::vector<std::vector<CPoint>> points;
  std::int32_t currentPath;
  ToolMode tool;
  std::string pathName;
  std::string title;
  bool modified;

  // The braces fill the members by position, so the values must stay in the order in which the
  // members are declared.
  static DocumentState Of(const CNimloStudioDoc& doc) {
    return {PointsOf(doc.m_paths), doc.m_currentPath, doc.m_tool, doc.GetPathName(), doc.GetTitle(), doc.IsModified()};
  }
  // Compares member by member, so a member added above takes part without further work, provided
  // that Of fills it.
  bool operator==(const DocumentState&) const = default;
};

// A document in the middle of work on a file of its own.
void PrepareEditedDocument(CNimloStudioDoc& doc, const QString& folder) {
  // The values differ from those a successful open sets: the current path is 1 instead of -1, the
  // tool is the pen, and the modified flag is up. A failed open that resets one of them too early
  // is therefore noticed. The file current.nmlf is named but not created.
  doc.m_paths = {fixtures::Segment(0), fixtures::Segment(50)};
  doc.m_currentPath = 1;
  doc.m_tool = TOOL_PEN;
  doc.SetPathName((folder + "/current.nmlf").toStdString());
  doc.SetModifiedFlag();
}

// The body must end in a newline, or the end line would run into it. "paths 0\n" gives the
// smallest complete drawing: header, count and end.
QByteArray Drawing(const QByteArray& body) { return "nimlo-drawing 1\n" + body + "end\n"; }

// Lowers the largest file this process may write, so that a save fails in the
// middle of writing even for root. The signal the kernel sends with the
// failure is ignored, as a program that handles the error itself does.
class FileSizeLimit {
 public:
  // The limit applies to the whole process while the object lives, so keep its scope to the one
  // save under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    // Must come before the limit is lowered: by default this signal ends the process. Once it is
    // ignored, the write fails with an error code instead.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = m_old;
    // Lowers the soft limit alone. The hard limit stays, which lets the destructor raise the soft
    // one again without privileges.
    lowered.rlim_cur = bytes;
    m_ok = ::setrlimit(RLIMIT_FSIZE, &lowered) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    // Put back last, so that the limit is already lifted when the signal regains its old effect.
    std::signal(SIGXFSZ, m_oldHandler);
  }
  // A copy would restore the old limit and handler a second time, possibly while another object
  // still relies on the lowered ones.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool IsSet() const { return m_ok; }

 private:
  rlimit m_old{};
  void (*m_oldHandler)(int) = nullptr;
  bool m_ok = false;
};

}  // namespace

// Qt Test finds the private slots by name and calls init before and cleanup after each run of a
// test, including each row of a table.
class TestDocumentFile : public QObject {
  Q_OBJECT

 private slots:
  // Each case, and each row of a table, gets a fresh folder.
  void init() {
    m_temporary = std::make_unique<QTemporaryDir>();
    QVERIFY(m_temporary->isValid());
  }
  // Destroying the object deletes the folder with its contents, which needs write permission on
  // the folders inside it.
  void cleanup() { m_temporary.reset(); }

  // Save and open give back the drawing point for point, and both leave the
  // document named after the file and unmodified; opening starts as a new
  // document does, with no current path and the select tool.
  void roundTrip_data() {
    QTest::addColumn<std::vector<CBezierPath>>("paths");
    QTest::addColumn<bool>("prune");
    QTest::addColumn<std::vector<CBezierPath>>("expected");
    QTest::newRow("empty drawing") << std::vector<CBezierPath>{} << false << std::vector<CBezierPath>{};
    // The braces build a list holding one long path, not a list of many paths.
    const std::vector<CBezierPath> many{fixtures::ManySegments(3000, 1'000'000'000)};
    QTest::newRow("many-segment path") << many << false << many;
    // The one-point paths stand at indices 0 and 2; the two segments must survive in their old
    // order.
    QTest::newRow("paths after prune")
        << std::vector<CBezierPath>{CBezierPath(CPoint{1, 1}), fixtures::Segment(10), CBezierPath(CPoint{2, 2}),
                                    fixtures::Segment(20)}
        << true << std::vector<CBezierPath>{fixtures::Segment(10), fixtures::Segment(20)};
    // Saving does not prune by itself: the one-point path is stored and comes back.
    QTest::newRow("one-point path saved before any prune")
        << std::vector<CBezierPath>{fixtures::Segment(10), CBezierPath(CPoint{2, 2})} << false
        << std::vector<CBezierPath>{fixtures::Segment(10), CBezierPath(CPoint{2, 2})};
  }

  void roundTrip() {
    QFETCH(std::vector<CBezierPath>, paths);
    QFETCH(bool, prune);
    QFETCH(std::vector<CBezierPath>, expected);
    const std::string file = (Folder() + "/drawing.nmlf").toStdString();

    CNimloStudioDoc saved;
    saved.m_paths = paths;
    saved.m_currentPath = 0;
    if (prune) saved.PruneCollapsedPaths();
    // Raised by hand so that the check after the save shows that the save cleared it, even for the
    // empty drawing.
    saved.SetModifiedFlag();
    const FileResult save = saved.OnSaveDocument(file);
    QCOMPARE(save.error, FileError::None);
    QVERIFY(!saved.IsModified());
    QCOMPARE(saved.GetPathName(), file);
    QCOMPARE(saved.GetTitle(), std::string("drawing.nmlf"));

    CNimloStudioDoc opened;
    // The document already holds two other paths, so an open that added to the drawing instead of
    // replacing it would fail the comparison.
    PrepareEditedDocument(opened, Folder());
    const FileResult open = opened.OnOpenDocument(file);
    QCOMPARE(open.error, FileError::None);
    QCOMPARE(PointsOf(opened.m_paths), PointsOf(expected));
    QCOMPARE(opened.m_currentPath, -1);
    QCOMPARE(opened.m_tool, TOOL_SELECT);
    QVERIFY(!opened.IsModified());
    QCOMPARE(opened.GetPathName(), file);
    QCOMPARE(opened.GetTitle(), std::string("drawing.nmlf"));
  }

  void zeroByteFileOpensEmpty() {
    const QString file = Folder() + "/old.nmlf";
    // A file without a single byte counts as an empty drawing, not as a truncated or foreign one.
    QVERIFY(fixtures::WriteBytes(file, QByteArray()));
    CNimloStudioDoc doc;
    PrepareEditedDocument(doc, Folder());
    QCOMPARE(doc.OnOpenDocument(file.toStdString()).error, FileError::None);
    QVERIFY(doc.m_paths.empty());
    QCOMPARE(doc.m_currentPath, -1);
    QCOMPARE(doc.m_tool, TOOL_SELECT);
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.GetTitle(), std::string("old.nmlf"));
  }

  void relativeNameIsKeptAbsolute() {
    const QString file = Folder() + "/relative.nmlf";
    QVERIFY(fixtures::WriteBytes(file, QByteArray()));
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(Folder()));
    CNimloStudioDoc doc;
    const FileResult result = doc.OnOpenDocument("./relative.nmlf");
    // The working folder belongs to the whole process. It is restored before the result is
    // checked, because a failing check leaves the function at once and later tests would run in a
    // deleted folder.
    QVERIFY(QDir::setCurrent(previous));
    QCOMPARE(result.error, FileError::None);
    QCOMPARE(doc.GetPathName(), file.toStdString());
  }

  // Every file that cannot be opened leaves the drawing, its file name and
  // its modified flag exactly as they were, and says why.
  void openRefuses_data() {
    // The kind selects how the target is prepared; the content matters just for the kinds "file"
    // and "unreadable".
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<FileError>("error");
    const QByteArray none;
    QTest::newRow("truncated") << "file" << QByteArray("nimlo-drawing 1\npaths 1\npath 4\n0 0\n1 1\n")
                               << FileError::Truncated;
    QTest::newRow("wrong version") << "file" << QByteArray("nimlo-drawing 5\npaths 0\nend\n")
                                   << FileError::NewerVersion;
    QTest::newRow("wrong type of value") << "file" << Drawing("paths 1\npath 1\n1.5 2\n") << FileError::Malformed;
    // A path of n segments has 3n + 1 points: 1, 4, 7 and so on. Two points fit no n.
    QTest::newRow("3n + 2 points") << "file" << Drawing("paths 1\npath 2\n0 0\n0 0\n") << FileError::BadPointCount;
    // 2000000000 still fits a signed 32-bit integer, so the drawing's own range has to refuse it,
    // not an overflow.
    QTest::newRow("coordinate out of range") << "file" << Drawing("paths 1\npath 1\n0 2000000000\n")
                                             << FileError::CoordinateOutOfRange;
    // This is 2 to the power of 64. A reader that wrapped at 64 bits would take it for 0 and
    // accept an empty drawing.
    QTest::newRow("huge path count") << "file" << Drawing("paths 18446744073709551616\n") << FileError::TooManyPaths;
    // The number has the valid form 3n + 1 and no points follow, so the expected error shows that
    // the count is judged before the points are read.
    QTest::newRow("huge point count") << "file" << Drawing("paths 1\npath 2147483647\n") << FileError::TooManyPoints;
    // The length is given because the data contains null bytes, at which a plain string conversion
    // would stop.
    QTest::newRow("binary garbage") << "file" << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                                    << FileError::NotADrawing;
    QTest::newRow("a folder") << "folder" << none << FileError::NotAFile;
    // Opening a pipe for reading normally waits for a writer, and here there is none; the type has
    // to be noticed without such a wait.
    QTest::newRow("a named pipe") << "pipe" << none << FileError::NotAFile;
    QTest::newRow("a missing file") << "missing" << none << FileError::NotFound;
    QTest::newRow("below a plain file") << "below file" << none << FileError::NotFound;
    QTest::newRow("an unreadable file") << "unreadable" << Drawing("paths 0\n") << FileError::CannotOpen;
    QTest::newRow("larger than the limit") << "large" << none << FileError::TooLarge;
  }

  void openRefuses() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(FileError, error);
    if (kind == "unreadable" && RunningAsRoot()) QSKIP(kRootSkip);
    const QString file = Folder() + "/input.nmlf";
    QString target = file;
    if (kind == "file" || kind == "unreadable") {
      QVERIFY(fixtures::WriteBytes(file, content));
      if (kind == "unreadable") QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions{}));
    } else if (kind == "folder") {
      QVERIFY(QDir(Folder()).mkdir("input.nmlf"));
    } else if (kind == "pipe") {
      QCOMPARE(::mkfifo(file.toLocal8Bit().constData(), 0600), 0);
    } else if (kind == "below file") {
      QVERIFY(fixtures::WriteBytes(file, Drawing("paths 0\n")));
      // Uses a plain file as if it were a folder. The system has an error code of its own for
      // this, yet the result must be the same as for a missing file.
      target = file + "/inner.nmlf";
    } else if (kind == "large") {
      QVERIFY(fixtures::WriteBytes(file, Drawing("paths 0\n")));
      // Grows a valid drawing to one byte over the limit without writing that much data; the added
      // bytes read as zeros.
      std::filesystem::resize_file(file.toStdString(), CDrawingFormat::kMaxFileBytes + 1);
    }

    // The kind "missing" has no branch above: the target simply does not exist.
    CNimloStudioDoc doc;
    PrepareEditedDocument(doc, Folder());
    const DocumentState before = DocumentState::Of(doc);
    const FileResult result = doc.OnOpenDocument(target.toStdString());
    QCOMPARE(result.error, error);
    QVERIFY(DocumentState::Of(doc) == before);
    if (kind == "unreadable") QCOMPARE(result.osError, std::make_error_code(std::errc::permission_denied));
  }

  // A save that fails at any step reports it, leaves the old file as it was,
  // leaves no temporary file behind, and keeps the document's name and flag.
  void saveFailureKeepsOldFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileError>("error");
    QTest::newRow("folder that cannot be written") << "read-only folder" << FileError::CannotWrite;
    QTest::newRow("disk refuses the data midway") << "size limit" << FileError::CannotWrite;
    QTest::newRow("target is a folder") << "folder target" << FileError::NotAFile;
    QTest::newRow("folder does not exist") << "missing folder" << FileError::CannotWrite;
    QTest::newRow("drawing outside the coordinate range") << "unstorable" << FileError::CoordinateOutOfRange;
  }

  void saveFailureKeepsOldFile() {
    QFETCH(QString, kind);
    QFETCH(FileError, error);
    if (kind == "read-only folder" && RunningAsRoot()) QSKIP(kRootSkip);
    const QString folder = Folder() + "/work";
    // A folder of its own can lose its write permission, and its listing is not mixed with other
    // files of the test.
    QVERIFY(QDir(Folder()).mkdir("work"));
    QString target = folder + "/drawing.nmlf";
    const QByteArray old = Drawing("paths 1\npath 1\n7 7\n");
    QVERIFY(fixtures::WriteBytes(target, old));

    CNimloStudioDoc doc;
    PrepareEditedDocument(doc, Folder());
    doc.m_paths.push_back(fixtures::ManySegments(1000, 5000));
    // The coordinate fits in 32 bits, so the failure must come from the check of the drawing's
    // range.
    if (kind == "unstorable") doc.m_paths.push_back(CBezierPath(CPoint{-1'000'000'001, 0}));
    if (kind == "folder target") QVERIFY(QDir(folder).mkdir("sub.nmlf"));
    if (kind == "folder target") target = folder + "/sub.nmlf";
    if (kind == "missing folder") target = folder + "/missing/drawing.nmlf";
    // Reading and entering stay allowed, so the folder can still be listed. The old file itself
    // remains writable; the save must fail because nothing new can be created beside it.
    if (kind == "read-only folder") QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Taken after the setup, so that a temporary file left by the save is the difference that
    // would show.
    const QStringList entriesBefore = fixtures::Entries(folder);
    const DocumentState before = DocumentState::Of(doc);

    FileResult result;
    if (kind == "size limit") {
      // The old file has 39 bytes, so the limit is 156, far less than a path of 1000 segments
      // needs. The block ends right after the save, which lifts the limit before later output is
      // written.
      const FileSizeLimit limit(static_cast<rlim_t>(old.size()) * 4);
      QVERIFY(limit.IsSet());
      result = doc.OnSaveDocument(target.toStdString());
    } else {
      result = doc.OnSaveDocument(target.toStdString());
    }
    // Runs for each kind and before the first check that could leave the function; otherwise
    // cleanup could not delete the read-only folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(result.error, error);
    if (error == FileError::CannotWrite) QVERIFY(result.osError);
    QCOMPARE(fixtures::ReadBytes(folder + "/drawing.nmlf"), old);
    QCOMPARE(fixtures::Entries(folder), entriesBefore);
    QVERIFY(DocumentState::Of(doc) == before);
  }

  void saveReplacesOldFileAndKeepsItsPermissions() {
    const QString file = Folder() + "/drawing.nmlf";
    QVERIFY(fixtures::WriteBytes(file, Drawing("paths 0\n")));
    // Set with chmod since the mode given at creation is narrowed by the process's umask. A save
    // that creates a new file must carry these bits over.
    QCOMPARE(::chmod(file.toLocal8Bit().constData(), 0640), 0);
    CNimloStudioDoc doc;
    doc.m_paths = {fixtures::Segment(3)};
    QCOMPARE(doc.OnSaveDocument(file.toStdString()).error, FileError::None);

    struct stat info {};
    QCOMPARE(::stat(file.toLocal8Bit().constData(), &info), 0);
    // The mask drops the file type bits and keeps the permission bits.
    QCOMPARE(info.st_mode & 07777, mode_t{0640});
    QCOMPARE(fixtures::Entries(Folder()), QStringList{"drawing.nmlf"});
    CNimloStudioDoc opened;
    QCOMPARE(opened.OnOpenDocument(file.toStdString()).error, FileError::None);
    QCOMPARE(PointsOf(opened.m_paths), PointsOf(doc.m_paths));
  }

  // Saving through a link writes the file it points to and keeps the link.
  void saveThroughLinkWritesItsTarget() {
    const QString real = Folder() + "/real.nmlf";
    const QString link = Folder() + "/link.nmlf";
    QVERIFY(fixtures::WriteBytes(real, QByteArray()));
    QVERIFY(QFile::link(real, link));
    CNimloStudioDoc doc;
    doc.m_paths = {fixtures::Segment(9)};
    QCOMPARE(doc.OnSaveDocument(link.toStdString()).error, FileError::None);
    // Renaming a finished temporary file onto the link's own name would replace the link by a
    // plain file.
    QVERIFY(QFileInfo(link).isSymLink());
    QCOMPARE(fixtures::ReadBytes(real), fixtures::ReadBytes(link));
    // Saves write format 2, while the inputs written by hand in these tests use format 1.
    QVERIFY(fixtures::ReadBytes(real).startsWith("nimlo-drawing 2\n"));
    // The document keeps the name it was given, not the resolved one.
    QCOMPARE(doc.GetPathName(), link.toStdString());
  }

  // A prune that removes a path changes the drawing; one that removes
  // nothing, like choosing a tool or selecting, does not.
  void modifiedFlag_data() {
    QTest::addColumn<std::vector<CBezierPath>>("paths");
    QTest::addColumn<bool>("modified");
    QTest::newRow("tool chosen with a one-point path")
        << std::vector<CBezierPath>{fixtures::Segment(0), CBezierPath(CPoint{4, 4})} << true;
    QTest::newRow("tool chosen, nothing to prune") << std::vector<CBezierPath>{fixtures::Segment(0)} << false;
  }

  void modifiedFlag() {
    QFETCH(std::vector<CBezierPath>, paths);
    QFETCH(bool, modified);
    // Each handler gets a fresh document, since the first prune would leave nothing for the next
    // handler to remove.
    for (auto handler : {&CNimloStudioDoc::OnToolSelect, &CNimloStudioDoc::OnToolPen, &CNimloStudioDoc::OnControlPlay}) {
      CNimloStudioDoc doc;
      doc.m_paths = paths;
      (doc.*handler)();
      QCOMPARE(doc.IsModified(), modified);
    }
  }

  void newDocumentClearsModified() {
    CNimloStudioDoc doc;
    doc.m_paths = {CBezierPath(CPoint{1, 1})};
    doc.PruneCollapsedPaths();
    QVERIFY(doc.IsModified());
    QVERIFY(doc.OnNewDocument());
    QVERIFY(!doc.IsModified());
  }

 private:
  QString Folder() const { return m_temporary->path(); }

  std::unique_ptr<QTemporaryDir> m_temporary;
};

// Runs the tests without a window system. The include after it brings in the code moc generates,
// needed because the class is defined in a source file.
QTEST_GUILESS_MAIN(TestDocumentFile)
#include "TestDocumentFile.moc"
