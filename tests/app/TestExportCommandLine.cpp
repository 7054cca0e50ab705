// The export switch of the real program, run as a user would run it: without
// a display and without choosing a platform.
#include <QtTest>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "../export/ExportFixtures.h"
#include "app/CExportCommandLine.h"
#include "canvas/CanvasStyle.h"
#include "export/CAnimationFrames.h"
#include "export/FramePainter.h"
#include "model/CAnimationFile.h"
#include "model/CDrawingFormat.h"
#include "model/CSafeFile.h"

namespace {

// What one finished run of a command leaves behind. The defaults stand for a run that gave no
// normal exit: -1 matches none of the codes 0, 1 and 2 that the tests expect, so a crash or a
// timeout cannot pass for a refusal.
struct Outcome {
  int exitCode = -1;
  // Standard output cut at line ends, with empty lines dropped; for the export, one written file's
  // name per entry.
  QStringList lines;
  QString errors;
};

// Runs a command to its end with the folder as its working directory, so relative names in the
// arguments and in the output are names in that folder. A command that cannot start, crashes or
// runs past the time limit gives the default Outcome, with neither lines nor errors to show.
Outcome RunCommand(const QString& program, const QStringList& arguments, const QString& folder,
                   const QString& searchPath = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The test's own surroundings may set these, and the child would inherit them. With all three
  // gone, an export that needed a display or a chosen platform would fail here as well as on a
  // server.
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  // Null and empty differ here: the default argument is null and leaves the inherited PATH alone,
  // while a given string replaces it whole.
  if (!searchPath.isNull()) environment.insert(QStringLiteral("PATH"), searchPath);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  Outcome outcome;
  // The limit is 120,000 ms, two minutes. On a timeout the return destroys the QProcess, which
  // kills the child, so no run outlives its test.
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) return outcome;
  outcome.exitCode = process.exitCode();
  // Output that ends in a newline would leave an empty last piece; skipping empty parts turns
  // "a.png\n" into the single entry "a.png", which can be compared directly with the expected
  // list.
  outcome.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  outcome.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return outcome;
}

// Runs the program under test through RunCommand. NIMLO_DRAW_PROGRAM has to be a string literal
// from the build, since QStringLiteral takes nothing else.
Outcome RunProgram(const QStringList& arguments, const QString& folder, const QString& searchPath = {}) {
  return RunCommand(QStringLiteral(NIMLO_DRAW_PROGRAM), arguments, folder, searchPath);
}

// A drawing in the format's first version, which the program still opens:
// the paths' text as the clipboard carries it, alone in a file.
bool SaveVersionOne(const std::string& path, const std::vector<CBezierPath>& paths) {
  std::string text;
  // The file is written only if the formatting succeeded, so false can mean either step failed,
  // and no half-formatted text reaches the disk.
  return CDrawingFormat::Format(paths, text).Ok() && CSafeFile::WriteAtomically(path, text).Ok();
}

// An arch whose left foot stands at x.
CLayer::Drawing ArchAt(int x) { return {CBezierPath::FromPoints({{x, 150}, {x, 20}, {x + 100, 20}, {x + 100, 150}})}; }

// The ground's end at (290, 195) is the furthest point; the stage just holds
// it, with the stroke's width beyond.
const QSize kWalkPicture{290 + canvas_style::kCurveWidth, 195 + canvas_style::kCurveWidth};

// Six frames at 12 per second, in two layers: on top an arch that moves
// right at the keyframes 0, 2 and 4 and stands still on the frames that
// continue them; below it a line of ground through all six frames.
CAnimation Walk() {
  // Built afresh on each call, so a test may change its copy or compare the program's output with
  // an equal animation made in this process. The layer appended first is the top one.
  CLayer arch("歩く");
  arch.SetFrameCount(6);
  // The left foot stands at 20, 60 and 100 for the keys 0, 2 and 4: 40 pixels further at each key.
  // animationSequence measures exactly these steps, so the formula and that test must change
  // together.
  for (int key : {0, 2, 4}) arch.SetKeyFrame(key, ArchAt(20 + 20 * key));
  CLayer ground("地面");
  ground.SetFrameCount(6);
  ground.SetKeyFrame(0, {CBezierPath::FromPoints({{10, 190}, {100, 195}, {200, 190}, {290, 195}})});
  CAnimation animation;
  animation.AppendLayer(arch);
  animation.AppendLayer(ground);
  animation.SetFrameRate(12);
  // The stage equals kWalkPicture, which is what lets the tests expect that size for an export at
  // scale 1 without a size switch.
  animation.SetStage({kWalkPicture.width(), kWalkPicture.height()});
  return animation;
}

// Copied into the work folder by the tests that need several inputs, and also compared as a whole
// with a folder listing sorted by name. Keep the names in alphabetical order, or that comparison
// fails.
const QStringList kInputs{QStringLiteral("arch.nmlf"), QStringLiteral("junk.nmlf"), QStringLiteral("walk.nmlf")};

}  // namespace

// Qt Test calls the private slots by name: initTestCase once before the others, and a slot with a
// partner ending in _data once for each row of it. The inputs are made once in m_folder; a test
// that runs the program copies or saves what it needs into a temporary folder of its own, so no
// run sees another's output.
class TestExportCommandLine : public QObject {
  Q_OBJECT

 private slots:
  // Makes the three shared inputs: a version 1 drawing, a file that is no drawing, and the
  // six-frame animation. If a check fails here, Qt Test runs none of the tests, which would
  // otherwise fail for want of their files.
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    // Reaches to (300, 200): the picture is the drawing's extent beyond that.
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints({{20, 150}, {20, 20}, {300, 20}, {300, 200}})};
    // The four points are a start, two control points and an end, so this is one cubic curve and
    // not three straight lines.
    QVERIFY(SaveVersionOne(m_folder.filePath(QStringLiteral("arch.nmlf")).toStdString(), paths));
    QFile junk(m_folder.filePath(QStringLiteral("junk.nmlf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is no drawing\n");
    QVERIFY(CAnimationFile::Save(m_folder.filePath(QStringLiteral("walk.nmlf")).toStdString(), Walk()).Ok());
  }

  // Exit codes fall into three groups: 0 for a finished export, 1 when a drawing cannot be read or
  // an output cannot be written, and 2 when the arguments are wrong, including a frame range that
  // does not fit the drawing. The last column is a piece of text the error stream has to contain.
  void exportsAndExits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("saying");
    const QString arch = QStringLiteral("arch.nmlf");
    // A null string also counts as empty, so rows with it leave the error stream unchecked.
    const QString none;
    QTest::newRow("PNG") << QStringList{"--export", "a.png", arch} << 0 << QStringList{"a.png"} << none;
    QTest::newRow("drawing first") << QStringList{arch, "--export", "b.svg"} << 0 << QStringList{"b.svg"} << none;
    QTest::newRow("PDF of all frames") << QStringList{"--export", "c.pdf", arch} << 0 << QStringList{"c.pdf"} << none;
    // A range of one frame keeps the output name as given; the frame number is not added to it.
    QTest::newRow("PNG of a one-frame range") << QStringList{"--export", "s.png", "--frames", "0", arch} << 0
                                              << QStringList{"s.png"} << none;
    QTest::newRow("scale") << QStringList{"--export", "big.png", "--scale", "2", arch} << 0 << QStringList{"big.png"}
                           << none;
    // The expected pieces of text are Japanese because the program's messages are. This one is the
    // word for a file extension; further down come the words for a frame range, a scale factor and
    // usage.
    QTest::newRow("unknown format") << QStringList{"--export", "a.bmp", arch} << 2 << QStringList{} << "拡張子";
    QTest::newRow("no extension") << QStringList{"--export", "picture", arch} << 2 << QStringList{} << "拡張子";
    QTest::newRow("missing drawing") << QStringList{"--export", "a.png", "nothing.nmlf"} << 1 << QStringList{}
                                     << "nothing.nmlf";
    QTest::newRow("not a drawing") << QStringList{"--export", "a.png", "junk.nmlf"} << 1 << QStringList{}
                                   << "junk.nmlf";
    // A version 1 drawing has one frame, so 0-3 is well formed but reaches too far. Although this
    // shows only once the drawing is known, it counts as a wrong argument and gives 2.
    QTest::newRow("range past the end") << QStringList{"--export", "a.pdf", "--frames", "0-3", arch} << 2
                                        << QStringList{} << "フレームの範囲";
    QTest::newRow("range not numbers") << QStringList{"--export", "a.pdf", "--frames", "a-b", arch} << 2
                                       << QStringList{} << "a-b";
    QTest::newRow("zero scale") << QStringList{"--export", "a.png", "--scale", "0", arch} << 2 << QStringList{}
                                << "倍率";
    QTest::newRow("scale not a number") << QStringList{"--export", "a.png", "--scale", "two", arch} << 2
                                        << QStringList{} << "two";
    // A scale is checked whatever the format, though only pixels use it.
    QTest::newRow("scale nan, PNG") << QStringList{"--export", "a.png", "--scale", "nan", arch} << 2 << QStringList{}
                                    << "倍率";
    QTest::newRow("scale nan, SVG") << QStringList{"--export", "a.svg", "--scale", "nan", arch} << 2 << QStringList{}
                                    << "倍率";
    QTest::newRow("scale nan, PDF") << QStringList{"--export", "a.pdf", "--scale", "nan", arch} << 2 << QStringList{}
                                    << "倍率";
    QTest::newRow("zero scale, SVG") << QStringList{"--export", "a.svg", "--scale", "0", arch} << 2 << QStringList{}
                                     << "倍率";
    QTest::newRow("negative scale, PDF") << QStringList{"--export", "a.pdf", "--scale", "-1", arch} << 2
                                         << QStringList{} << "倍率";
    QTest::newRow("negative scale, SVG") << QStringList{"--export", "a.svg", "--scale", "-0.5", arch} << 2
                                         << QStringList{} << "倍率";
    // The switch stands last, so there is nothing left to be its value, and the message names the
    // switch.
    QTest::newRow("no output named") << QStringList{arch, "--export"} << 2 << QStringList{} << "--export";
    QTest::newRow("no drawing") << QStringList{"--export", "a.png"} << 2 << QStringList{} << "使い方";
    QTest::newRow("two drawings") << QStringList{"--export", "a.png", arch, arch} << 2 << QStringList{} << arch;
    QTest::newRow("unknown switch") << QStringList{"--export", "a.png", "--fast", arch} << 2 << QStringList{}
                                    << "--fast";
    QTest::newRow("drawing after --") << QStringList{"--export", "d.svg", "--", arch} << 0 << QStringList{"d.svg"}
                                      << none;
    // After -- even --scale is taken as a drawing's name. No such file exists, so the run ends
    // with 1 for an unreadable drawing; a 2 would mean it had still been read as a switch.
    QTest::newRow("drawing named like a switch after --")
        << QStringList{"--export", "e.svg", "--", "--scale"} << 1 << QStringList{} << "--scale";
    QTest::newRow("two drawings after --") << QStringList{"--export", "f.svg", "--", arch, arch} << 2 << QStringList{}
                                           << arch;
    QTest::newRow("missing folder") << QStringList{"--export", "no/such/a.png", arch} << 1 << QStringList{}
                                    << "no/such/a.png";
    // An animation of six frames, frames 0 to 5.
    const QString walk = QStringLiteral("walk.nmlf");
    // Without --frames a PNG holds frame 0 alone, while the PDF below takes all six frames.
    QTest::newRow("animation: PNG of the first frame") << QStringList{"--export", "w.png", walk} << 0
                                                       << QStringList{"w.png"} << none;
    QTest::newRow("animation: PNG of a later frame") << QStringList{"--export", "w.png", "--frames", "4", walk} << 0
                                                     << QStringList{"w.png"} << none;
    QTest::newRow("animation: SVG of the first frame") << QStringList{"--export", "w.svg", walk} << 0
                                                       << QStringList{"w.svg"} << none;
    QTest::newRow("animation: PDF of every frame") << QStringList{"--export", "w.pdf", walk} << 0
                                                   << QStringList{"w.pdf"} << none;
    // Several frames to PNG become one file each, with an underscore and the frame number before
    // the extension: w.png with 3-5 gives w_3.png, w_4.png and w_5.png. The numbers are those of
    // the animation and do not restart at 0. The program has to list them in this order, as the
    // lists are compared in order.
    QTest::newRow("animation: sequence of a range")
        << QStringList{"--export", "w.png", "--frames", "3-5", walk} << 0
        << QStringList{"w_3.png", "w_4.png", "w_5.png"} << none;
    QTest::newRow("animation: sequence of every frame")
        << QStringList{"--export", "w.png", "--frames", "0-5", walk} << 0
        << QStringList{"w_0.png", "w_1.png", "w_2.png", "w_3.png", "w_4.png", "w_5.png"} << none;
    // The last frame is 5, so 2-6 is one too far. The message has to state the range that would be
    // accepted, here from 0 to 5.
    QTest::newRow("animation: range past the last frame")
        << QStringList{"--export", "w.pdf", "--frames", "2-6", walk} << 2 << QStringList{} << "0 から 5";
    QTest::newRow("animation: one frame past the last")
        << QStringList{"--export", "w.png", "--frames", "6", walk} << 2 << QStringList{} << "0 から 5";
    QTest::newRow("animation: reversed range") << QStringList{"--export", "w.pdf", "--frames", "4-2", walk} << 2
                                               << QStringList{} << "フレームの範囲";
    // An SVG takes one frame, so a range of two is refused instead of being spread over numbered
    // files as with PNG.
    QTest::newRow("animation: SVG of several frames")
        << QStringList{"--export", "w.svg", "--frames", "0-1", walk} << 2 << QStringList{} << "1 フレーム";
    // Frames count from 0, so asking a one-frame drawing for frame 1 is already past its end, and
    // the range offered is from 0 to 0.
    QTest::newRow("drawing: its one frame is frame 0") << QStringList{"--export", "a.png", "--frames", "1", arch}
                                                       << 2 << QStringList{} << "0 から 0";
    QTest::newRow("smoothing on") << QStringList{"--export", "a.png", "--antialias", "on", arch} << 0
                                  << QStringList{"a.png"} << none;
    QTest::newRow("smoothing off") << QStringList{"--export", "a.pdf", "--antialias", "off", arch} << 0
                                   << QStringList{"a.pdf"} << none;
    QTest::newRow("smoothing neither on nor off") << QStringList{"--export", "a.png", "--antialias", "yes", arch} << 2
                                                  << QStringList{} << "yes";
    QTest::newRow("smoothing without a value") << QStringList{"--export", "a.png", arch, "--antialias"} << 2
                                               << QStringList{} << "--antialias";
  }

  // The first row gives no switch and so fixes the default, which is smoothing on.
  void smoothingChosen_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<bool>("antialias");
    QTest::newRow("not asked") << QStringList{} << true;
    QTest::newRow("on") << QStringList{"--antialias", "on"} << true;
    QTest::newRow("off") << QStringList{"--antialias", "off"} << false;
  }

  // Styled curves are smoothed unless the command line says off.
  void smoothingChosen() {
    QFETCH(QStringList, switches);
    QFETCH(bool, antialias);
    QString error;
    // Calls the parser in this process, since the chosen option cannot be read off the program's
    // output. The list begins with the first switch, without a program name, and no arch.nmlf is
    // prepared, as parsing alone is under test.
    const std::optional<CExportCommandLine::Options> options =
        CExportCommandLine::Parse(QStringList{"--export", "a.png"} + switches + QStringList{"arch.nmlf"}, error);
    // Returns from the test when there are no options, so the line below may dereference them; the
    // parser's reason becomes the failure text.
    QVERIFY2(options.has_value(), qPrintable(error));
    QCOMPARE(options->antialias, antialias);
  }

  // Each written file on its own line, exit 0; otherwise a reason on the
  // error stream, a non-zero exit and no file.
  void exportsAndExits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, written);
    QFETCH(QString, saying);
    // Made anew for each row, so a file left by one row cannot satisfy or spoil the next.
    QTemporaryDir work;
    for (const QString& name : kInputs) QVERIFY(QFile::copy(m_folder.filePath(name), work.filePath(name)));
    const Outcome outcome = RunProgram(arguments, work.path());
    // The error stream is shown on a mismatch, because the bare exit code would not tell why the
    // program refused.
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, written);
    // The size of a missing file is reported as 0, so this one check covers both a file that was
    // listed but not written and one left empty.
    for (const QString& file : written) QVERIFY(QFileInfo(work.filePath(file)).size() > 0);
    if (!saying.isEmpty()) QVERIFY2(outcome.errors.contains(saying), qPrintable(outcome.errors));
    if (exitCode != 0) {
      // Hidden files are listed too, so a temporary file left behind by a refused export fails the
      // test just as a visible output does.
      QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), kInputs);
    }
  }

  // Pairs each kind of blocker with three places in the sequence, since a program that checked the
  // names one by one while writing could pass at the first frame and still leave files behind when
  // the middle or last one is blocked.
  void blockedSequenceChangesNothing_data() {
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<int>("frame");
    // The places fit the range 2-5 used by the test: 2 begins it, 5 ends it and 4 lies between.
    // Frame 3 is left out because the older picture already has its name.
    const std::array<std::pair<int, const char*>, 3> places{{{2, "first"}, {4, "middle"}, {5, "last"}}};
    for (const QString& blocker : export_fixtures::Blockers()) {
      for (const auto& [frame, place] : places) {
        const QString row = blocker + QStringLiteral(" at the ") + QLatin1String(place) + QStringLiteral(" frame");
        QTest::newRow(qPrintable(row)) << blocker << frame;
      }
    }
  }

  // A sequence of frames 2 to 5 of which one name cannot be replaced is
  // refused whole, naming that file: exit 1, no file listed, and the folder
  // exactly as it was, the older picture of frame 3 and the blocker
  // included.
  void blockedSequenceChangesNothing() {
    QFETCH(QString, blocker);
    QFETCH(int, frame);
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("walk.nmlf")), work.filePath(QStringLiteral("walk.nmlf"))));
    // A regular file that the export could have replaced. It shows that the refusal comes before
    // the names that are free to write are touched.
    QFile older(work.filePath(QStringLiteral("s_3.png")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    // Closed before the folder's state is taken, so that the bytes are on disk and not still in
    // the buffer.
    older.close();
    const QString blocked = QStringLiteral("s_%1.png").arg(frame);
    // Some kinds of file depend on the system or the user's rights; such a row is skipped, not
    // failed.
    if (!export_fixtures::MakeBlocker(blocker, work.filePath(blocked))) QSKIP("that kind of file cannot be made here");
    // Taken after the blocker and the older picture are in place, so that the comparison at the
    // end covers both.
    const QStringList before = export_fixtures::FolderState(work.path());

    const Outcome outcome = RunProgram({"--export", "s.png", "--frames", "2-5", "walk.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 1, qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(blocked), qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, QStringList());
    QCOMPARE(export_fixtures::FolderState(work.path()), before);
  }

  // The blocker column says what to put under the name in the next column before the run. An empty
  // blocker means nothing is added, for the rows where the drawing itself is the output. The
  // drawing has to be the last argument, because the test takes it from there.
  void outputsNeverReplaced_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<QString>("at");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("saying");
    const QString arch = QStringLiteral("arch.nmlf");
    // The drawing, however it is reached, is a mistake in the arguments.
    QTest::newRow("the drawing itself") << QStringList{"--export", "same.png", "same.png"} << QString() << QString()
                                        << 2 << "図面";
    // The two arguments differ as text but lead to the same file, so comparing the strings would
    // not be enough to refuse this.
    QTest::newRow("the drawing by another path") << QStringList{"--export", "./same.png", "same.png"} << QString()
                                                 << QString() << 2 << "図面";
    QTest::newRow("a link to the drawing") << QStringList{"--export", "d.png", arch} << "link to the drawing" << "d.png"
                                           << 2 << "図面";
    // A hard link has no target to follow: both names are equal entries for one file, so resolving
    // paths would not show that they are the same.
    QTest::newRow("a hard link to the drawing, PDF") << QStringList{"--export", "d.pdf", arch}
                                                     << "hard link to the drawing" << "d.pdf" << 2 << "図面";
    // The link stands at the second of the three names, so the numbered names have to be compared
    // with the drawing, not just the w.png that was given. The message names the file concerned.
    QTest::newRow("a link to the drawing among a sequence's names")
        << QStringList{"--export", "w.png", "--frames", "0-2", "walk.nmlf"} << "link to the drawing" << "w_1.png" << 2
        << "w_1.png";
    // Anything but a regular file under the name is a failure that says what it is.
    const std::array<std::pair<const char*, const char*>, 6> kinds{{{"folder", "フォルダー"},
                                                                    {"named pipe", "パイプ"},
                                                                    {"device", "デバイス"},
                                                                    {"socket", "ソケット"},
                                                                    {"write-protected file", "書き込み禁止"},
                                                                    {"dangling link", "リンク先"}}};
    // Six kinds by three formats give 18 rows, because PNG, SVG and PDF outputs each have to be
    // refused. These end with 1, unlike the 2 for hitting the drawing itself.
    for (const auto& [kind, word] : kinds) {
      for (const char* suffix : {"png", "svg", "pdf"}) {
        const QString output = QStringLiteral("out.") + QLatin1String(suffix);
        QTest::newRow(qPrintable(QLatin1String(kind) + QStringLiteral(", ") + QLatin1String(suffix)))
            << QStringList{"--export", output, arch} << QString::fromLatin1(kind) << output << 1
            << QString::fromUtf8(word);
      }
    }
  }

  // An output the export was not asked to write, or cannot replace, is
  // refused before anything is written: the folder stays as it was.
  void outputsNeverReplaced() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, blocker);
    QFETCH(QString, at);
    QFETCH(int, exitCode);
    QFETCH(QString, saying);
    QTemporaryDir work;
    for (const QString& name : kInputs) QVERIFY(QFile::copy(m_folder.filePath(name), work.filePath(name)));
    // Copied for all rows, though few use it; it is part of the state taken before the run and so
    // has to survive as well.
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("same.png"))));
    const QString drawing = work.filePath(arguments.last());
    if (blocker == QLatin1String("link to the drawing")) {
      // The link's target is the bare file name, which is resolved from the folder the link lies
      // in, so it points to the copy in the work folder.
      QVERIFY(QFile::link(arguments.last(), work.filePath(at)));
    } else if (blocker == QLatin1String("hard link to the drawing")) {
      // Made with the system call, which takes the names as bytes and returns 0 on success.
      QCOMPARE(::link(QFile::encodeName(drawing).constData(), QFile::encodeName(work.filePath(at)).constData()), 0);
    } else if (!blocker.isEmpty() && !export_fixtures::MakeBlocker(blocker, work.filePath(at))) {
      QSKIP("that kind of file cannot be made here");
    }
    const QStringList before = export_fixtures::FolderState(work.path());

    const Outcome outcome = RunProgram(arguments, work.path());
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    QVERIFY2(outcome.errors.contains(saying), qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, QStringList());
    // Compares the whole folder, so it catches a changed drawing, a replaced blocker and a
    // leftover file alike.
    QCOMPARE(export_fixtures::FolderState(work.path()), before);
  }

  // The picture is the stage (a new document's for a drawing of version 1),
  // or the size asked for, and scales; what lies beyond it is cut off.
  void pictureSizeIsTheStage_data() {
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QString>("drawing");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QSize>("size");
    QTest::newRow("a new document's stage") << QStringList{} << "arch.nmlf" << 0 << QSize(1280, 720);
    QTest::newRow("scaled") << QStringList{"--scale", "2"} << "arch.nmlf" << 0 << QSize(2560, 1440);
    QTest::newRow("the file's stage") << QStringList{} << "walk.nmlf" << 0 << kWalkPicture;
    QTest::newRow("a size asked for") << QStringList{"--size", "200x100"} << "walk.nmlf" << 0 << QSize(200, 100);
    // The scale multiplies the size asked for: 30 by 20 at scale 2 gives 60 by 40. The capital X
    // separates the sides just as the small one does.
    QTest::newRow("a size in capitals, scaled") << QStringList{"--size", "30X20", "--scale", "2"} << "arch.nmlf" << 0
                                               << QSize(60, 40);
    // The longest side accepted is 16384; the row with 16385 pins the other side of that limit.
    // The other side is 1 so that the picture stays small.
    QTest::newRow("the largest size") << QStringList{"--size", "16384x1"} << "arch.nmlf" << 0 << QSize(16384, 1);
    QTest::newRow("a side of 0") << QStringList{"--size", "0x100"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("a side too long") << QStringList{"--size", "16385x100"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("one side") << QStringList{"--size", "200"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("three sides") << QStringList{"--size", "2x3x4"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("a negative side") << QStringList{"--size", "200x-1"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("a fraction") << QStringList{"--size", "200.5x100"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("blanks") << QStringList{"--size", " 200x100"} << "arch.nmlf" << 2 << QSize();
    QTest::newRow("no value") << QStringList{"--size"} << "arch.nmlf" << 2 << QSize();
    // A repeated switch is refused, even though each value would be valid alone.
    QTest::newRow("twice") << QStringList{"--size", "2x2", "--size", "3x3"} << "arch.nmlf" << 2 << QSize();
  }

  void pictureSizeIsTheStage() {
    QFETCH(QStringList, switches);
    QFETCH(QString, drawing);
    QFETCH(int, exitCode);
    QFETCH(QSize, size);
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(drawing), work.filePath(drawing)));
    // The switches come after the drawing, so that one without a value finds none.
    const Outcome outcome = RunProgram(QStringList{"--export", "out.png", drawing} + switches, work.path());
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    if (exitCode != 0) {
      // A refused size must not leave a picture behind, and there is none to measure, so the test
      // ends here.
      QVERIFY(!QFile::exists(work.filePath(QStringLiteral("out.png"))));
      return;
    }
    const QImage picture(work.filePath(QStringLiteral("out.png")));
    // If the file could not be read the image is null and its size 0 by 0, which fails here too.
    QCOMPARE(picture.size(), size);
  }

  // A part of the drawing beyond the stage is cut at its edge: a stage
  // narrower than the arch (from x 20 to 300) keeps only its left leg.
  void drawingBeyondTheStageIsCut() {
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    // The reference picture, at the 1280 by 720 stage of a new document, so it is larger than the
    // cut one in both directions.
    QCOMPARE(RunProgram({"--export", "whole.png", "arch.nmlf"}, work.path()).exitCode, 0);
    QCOMPARE(RunProgram({"--export", "cut.png", "--size", "100x210", "arch.nmlf"}, work.path()).exitCode, 0);
    // Both pictures are brought to one pixel format, so that the comparison is about colours and
    // not about how each file was stored.
    const QImage whole = QImage(work.filePath(QStringLiteral("whole.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage cut = QImage(work.filePath(QStringLiteral("cut.png"))).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(cut.size(), QSize(100, 210));
    // Equal pixel for pixel to the top left corner of the whole picture: a smaller size neither
    // shrinks nor moves the drawing.
    QVERIFY(cut == whole.copy(0, 0, 100, 210));
  }

  // A broadcast rate reaches the movie exactly, at the stage's size.
  void movieKeepsTheRateAndStage() {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
      QSKIP("ffmpeg is not installed");
    QTemporaryDir work;
    CAnimation animation = Walk();
    animation.SetRate(*FrameRate::Parse("23.976"));
    // Replaces the stage that Walk set, so the size found in the movie below can only come from
    // this document.
    QVERIFY(animation.SetStage({1920, 1080}));
    QVERIFY(CAnimationFile::Save(work.filePath(QStringLiteral("hd.nmlf")).toStdString(), animation).Ok());
    const Outcome outcome = RunProgram({"--export", "hd.mp4", "hd.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    // Without the section wrappers the probe prints plain key=value lines, which can be compared
    // as a list.
    const Outcome probe = RunCommand(QStringLiteral("ffprobe"),
                                     {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                      "stream=r_frame_rate,width,height", "-of", "default=noprint_wrappers=1", "hd.mp4"},
                                     work.path());
    QCOMPARE(probe.exitCode, 0);
    // The rate typed as 23.976 has to arrive as the fraction 24000/1001, about 23.97602; a movie
    // made at 23.976 exactly would show another fraction. The lines come in the probe's own order,
    // not in the order of the request.
    QCOMPARE(probe.lines, (QStringList{"width=1920", "height=1080", "r_frame_rate=24000/1001"}));
  }

  // A file of version 3 exports as it reads: the hidden layer left out, the
  // faint one faded, each path in its own style.
  void styledFileToSvg() {
    QTemporaryDir work;
    CLayer shown("線");
    shown.SetOpacity(40);
    shown.SetFrameCount(1);
    // Widths are given in thousandths, so 6000 appears as a stroke width of 6 in the SVG.
    const PathStyle red{Rgba{255, 0, 0, 255}, 6000, Rgba{255, 0, 0, 255}, true};
    shown.SetKeyFrame(0, {CBezierPath::FromPoints({{10, 10}, {60, 10}, {60, 60}, {10, 60}}, red)});
    CLayer hidden("下書き");
    // If this layer were exported, its group and its arch would add entries to the list compared
    // at the end.
    hidden.SetVisible(false);
    hidden.SetFrameCount(1);
    hidden.SetKeyFrame(0, ArchAt(20));
    CAnimation animation;
    animation.AppendLayer(shown);
    animation.AppendLayer(hidden);
    QVERIFY(CAnimationFile::Save(work.filePath(QStringLiteral("styled.nmlf")).toStdString(), animation).Ok());
    const Outcome outcome = RunProgram({"--export", "styled.svg", "styled.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    QFile svg(work.filePath(QStringLiteral("styled.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&svg);
    QStringList seen;
    while (!xml.atEnd()) {
      // Start tags suffice, since the names and attributes are there; they are met in document
      // order, so the list also shows that the group opens before the path.
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (xml.name() == QLatin1String("g")) seen << "g " + a.value("opacity").toString();
      if (xml.name() == QLatin1String("path")) {
        // The three values are put in with one call, so a percent sign inside a value would not be
        // taken for a further place marker.
        seen << QStringLiteral("path %1 %2 %3").arg(a.value("d").toString(), a.value("fill").toString(),
                                                    a.value("stroke-width").toString());
      }
    }
    // The loop also ends when the XML is malformed, so without this check a broken file could pass
    // if the expected elements came first.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The opacity of 40 is a percentage and becomes 0.4 on the group. The entire list is compared,
    // so a second group or path would fail too.
    QCOMPARE(seen, (QStringList{"g 0.4", "path M 10 10 C 60 10 60 60 10 60 Z #ff0000 6"}));
  }

  // Each picture of a sequence is its frame exactly: the layers that frame
  // shows, painted bottom row first over the extent of every frame. The
  // arch moves at the keyframes and stands still on the frames between.
  void animationSequence() {
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("walk.nmlf")), work.filePath(QStringLiteral("walk.nmlf"))));
    const Outcome outcome = RunProgram({"--export", "walk.png", "--frames", "0-5", "walk.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    // Guards the indexing in the loop below, which takes line n as the picture of frame n.
    QCOMPARE(outcome.lines.size(), 6);
    const CAnimationFrames frames(Walk(), 0);
    std::vector<QImage> pictures;
    for (int frame = 0; frame < 6; ++frame) {
      const QImage picture = QImage(work.filePath(outcome.lines[frame])).convertToFormat(QImage::Format_RGB32);
      QCOMPARE(picture.size(), kWalkPicture);
      // The expected picture is painted here from an equal animation, at scale 1. The test
      // therefore shows that the program picks the right frame, layers and size; the checks after
      // the loop look at the pixels themselves.
      const QImage expected = frame_painter::Render(frames.Layers(frame), kWalkPicture, 1.0);
      QVERIFY2(picture == expected.convertToFormat(QImage::Format_RGB32), qPrintable(outcome.lines[frame]));
      pictures.push_back(picture);
    }
    for (int frame = 1; frame < 6; ++frame) {
      // Works because the keyframes are the even frames: pictures 2 and 4 have to differ from the
      // one before, and 1, 3 and 5 have to equal it.
      const bool keyFrame = frame % 2 == 0;
      QVERIFY2((pictures[frame] != pictures[frame - 1]) == keyFrame, qPrintable(QString::number(frame)));
    }
    // The ground, in the bottom layer, is in every picture; the arch moves
    // 40 pixels right at each keyframe.
    for (const QImage& picture : pictures) QVERIFY(qGray(picture.pixel(150, 192)) < 128);
    // Scans row 100 from the left. The arch reaches from y 150 up to 52.5 at its middle and so
    // crosses this row, while the ground lies far below it; the first dark pixel is the arch's
    // left side. Gives -1 if the row has none.
    const auto leftmostDark = [](const QImage& picture) {
      for (int x = 0; x < picture.width(); ++x) {
        if (qGray(picture.pixel(x, 100)) < 128) return x;
      }
      return -1;
    };
    // Rules out both the -1 for no arch at all and a picture that is dark from its left edge,
    // either of which could make the differences below meaningless.
    QVERIFY(leftmostDark(pictures[0]) > 0);
    QCOMPARE(leftmostDark(pictures[2]), leftmostDark(pictures[0]) + 40);
    QCOMPARE(leftmostDark(pictures[4]), leftmostDark(pictures[0]) + 80);
  }

  void animationMovie_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("GIF") << QStringLiteral("walk.gif");
    QTest::newRow("MP4") << QStringLiteral("walk.mp4");
  }

  // A movie of an animation holds every frame, the continuing ones too, at
  // the animation's own rate: six frames at 12 per second last half a second.
  void animationMovie() {
    QFETCH(QString, name);
    // The encoder makes the movie and ffprobe measures it, so the test is skipped if either is
    // absent.
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("ffprobe")).isEmpty())
      QSKIP("ffmpeg is not installed");
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("walk.nmlf")), work.filePath(QStringLiteral("walk.nmlf"))));
    const Outcome outcome = RunProgram({"--export", name, "walk.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, QStringList{name});
    // Has the frames decoded and counted instead of trusting a number stored in the file, and asks
    // for the duration of the file as a whole.
    const Outcome probe = RunCommand(
        QStringLiteral("ffprobe"),
        {"-v", "error", "-count_frames", "-select_streams", "v:0", "-show_entries",
         "stream=nb_read_frames:format=duration", "-of", "default=noprint_wrappers=1", name},
        work.path());
    QCOMPARE(probe.exitCode, 0);
    QVERIFY2(probe.lines.contains(QStringLiteral("nb_read_frames=6")), qPrintable(probe.lines.join(' ')));
    // The duration is requested once, for the container, so exactly one line should match; the
    // check on the count also guards the index below.
    const QStringList duration = probe.lines.filter(QStringLiteral("duration="));
    QCOMPARE(duration.size(), 1);
    // Six frames at 12 per second give 0.5 seconds. A GIF holds its delays in hundredths of a
    // second and cannot hold 1/12 exactly, hence a tolerance; at 0.03 it is still well below the
    // 0.083 that one lost or extra frame would make.
    QVERIFY2(std::abs(duration[0].section(QLatin1Char('='), 1).toDouble() - 0.5) < 0.03, qPrintable(duration[0]));
  }

  // Arguments reach the program as bytes: a drawing whose name is not UTF-8
  // is read under that very name; an output name that is not UTF-8 is refused
  // rather than written under another name. The shell passes the bytes on.
  void namesThatAreNotUtf8_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("saying");
    // printf turns the octal 351 into the single byte E9. Followed by a full stop, that byte is
    // not valid UTF-8, and so it cannot be passed through a QString; this is why the arguments are
    // shell text here.
    QTest::newRow("drawing") << R"sh(--export a.svg "$(printf 'caf\351.nmlf')")sh" << 0 << "a.svg" << QString();
    // The refusal has to show the odd byte in readable form, as a backslash, an x and its two hex
    // digits.
    QTest::newRow("output") << R"sh(--export "$(printf 'caf\351.svg')" arch.nmlf)sh" << 2 << QString()
                            << "caf\\xE9.svg";
  }

  void namesThatAreNotUtf8() {
    QFETCH(QString, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, written);
    QFETCH(QString, saying);
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    // Put together as bytes and not as a QString, which could not carry the name. The hex escape
    // ends at the full stop, since that is no hex digit.
    const std::string rawName = QFile::encodeName(work.path()).toStdString() + "/caf\xe9.nmlf";
    QVERIFY(SaveVersionOne(rawName, {CBezierPath::FromPoints({{20, 20}, {40, 20}, {60, 40}, {80, 40}})}));
    // The argument after the command text becomes $0, so the program's path needs no quoting
    // inside that text. With exec the program takes the shell's place, and its exit code is the
    // one received.
    const QStringList shell{"-c", "exec \"$0\" " + arguments, QStringLiteral(NIMLO_DRAW_PROGRAM)};
    const Outcome outcome = RunCommand(QStringLiteral("/bin/sh"), shell, work.path());
    // The toolkit cannot list or remove the raw name, so the folder is read
    // and that file removed by its bytes.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(work.path()).toStdString()))
      files.push_back(entry.path().filename().string());
    // Done after the listing, so that the file is still counted, but before the checks, since a
    // failing check returns at once and would leave the file behind.
    std::filesystem::remove(rawName);
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    // The size check also covers existence, as a missing file has size 0.
    if (!written.isEmpty()) QVERIFY(QFileInfo(work.filePath(written)).size() > 0);
    if (!saying.isEmpty()) QVERIFY2(outcome.errors.contains(saying), qPrintable(outcome.errors));
    // Nothing else is written: the two drawings and at most the one file.
    QCOMPARE(files.size(), written.isEmpty() ? 2u : 3u);
  }

  // Without the encoder, movies are refused with the reason.
  void movieWithoutEncoder() {
    QTemporaryDir work;
    // An empty folder used as the whole search path, so the encoder cannot be found even on a
    // machine that has it. The test therefore needs no skip.
    QTemporaryDir emptyPath;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    const Outcome outcome = RunProgram({"--export", "m.mp4", "arch.nmlf"}, work.path(), emptyPath.path());
    // A missing encoder counts as a failed export, not as a mistake in the arguments, hence 1 and
    // not 2.
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(QStringLiteral("ffmpeg")), qPrintable(outcome.errors));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("m.mp4"))));
  }

  // Exports a one-frame drawing as WebM, a format the animation tests leave out. It looks just at
  // the name and size of the file, so the encoder is enough and ffprobe is not required.
  void movie() {
    if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is not installed");
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    const Outcome outcome = RunProgram({"--export", "m.webm", "arch.nmlf"}, work.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, QStringList{QStringLiteral("m.webm")});
    QVERIFY(QFileInfo(work.filePath(QStringLiteral("m.webm"))).size() > 0);
  }

 private:
  // Filled by initTestCase and from then on just copied from, so the tests can run alone or in
  // another order. It is removed with its contents when the test object is destroyed.
  QTemporaryDir m_folder;
};

// Starts the tests with a core application and no window system, so the test program itself needs
// no display either; reading and comparing QImage pictures works without one.
QTEST_GUILESS_MAIN(TestExportCommandLine)
#include "TestExportCommandLine.moc"
