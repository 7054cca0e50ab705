// The export switch of the real program, run as a user would run it: without
// a display and without choosing a platform.
#include <QtTest>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CExportCommandLine.h"
#include "model/CDrawingFile.h"

namespace {

struct Outcome {
  int exitCode = -1;
  QStringList lines;
  QString errors;
};

Outcome RunCommand(const QString& program, const QStringList& arguments, const QString& folder,
                   const QString& searchPath = {}) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) environment.remove(QString::fromLatin1(name));
  if (!searchPath.isNull()) environment.insert(QStringLiteral("PATH"), searchPath);
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  process.start(program, arguments);
  Outcome outcome;
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit) return outcome;
  outcome.exitCode = process.exitCode();
  outcome.lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  outcome.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return outcome;
}

Outcome RunProgram(const QStringList& arguments, const QString& folder, const QString& searchPath = {}) {
  return RunCommand(QStringLiteral(NIMLO_DRAW_PROGRAM), arguments, folder, searchPath);
}

}  // namespace

class TestExportCommandLine : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    // Reaches to (300, 200): the picture is the drawing's extent beyond that.
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints({{20, 150}, {20, 20}, {300, 20}, {300, 200}})};
    QVERIFY(CDrawingFile::Save(m_folder.filePath(QStringLiteral("arch.nmlf")).toStdString(), paths).Ok());
    QFile junk(m_folder.filePath(QStringLiteral("junk.nmlf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("this is no drawing\n");
  }

  void exportsAndExits_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("saying");
    const QString arch = QStringLiteral("arch.nmlf");
    const QString none;
    QTest::newRow("PNG") << QStringList{"--export", "a.png", arch} << 0 << QStringList{"a.png"} << none;
    QTest::newRow("drawing first") << QStringList{arch, "--export", "b.svg"} << 0 << QStringList{"b.svg"} << none;
    QTest::newRow("PDF of all frames") << QStringList{"--export", "c.pdf", arch} << 0 << QStringList{"c.pdf"} << none;
    QTest::newRow("PNG of a one-frame range") << QStringList{"--export", "s.png", "--frames", "0", arch} << 0
                                              << QStringList{"s.png"} << none;
    QTest::newRow("scale") << QStringList{"--export", "big.png", "--scale", "2", arch} << 0 << QStringList{"big.png"}
                           << none;
    QTest::newRow("unknown format") << QStringList{"--export", "a.bmp", arch} << 2 << QStringList{} << "拡張子";
    QTest::newRow("no extension") << QStringList{"--export", "picture", arch} << 2 << QStringList{} << "拡張子";
    QTest::newRow("missing drawing") << QStringList{"--export", "a.png", "nothing.nmlf"} << 1 << QStringList{}
                                     << "nothing.nmlf";
    QTest::newRow("not a drawing") << QStringList{"--export", "a.png", "junk.nmlf"} << 1 << QStringList{}
                                   << "junk.nmlf";
    QTest::newRow("range past the end") << QStringList{"--export", "a.pdf", "--frames", "0-3", arch} << 2
                                        << QStringList{} << "フレームの範囲";
    QTest::newRow("range not numbers") << QStringList{"--export", "a.pdf", "--frames", "a-b", arch} << 2
                                       << QStringList{} << "a-b";
    QTest::newRow("zero scale") << QStringList{"--export", "a.png", "--scale", "0", arch} << 2 << QStringList{}
                                << "倍率";
    QTest::newRow("scale not a number") << QStringList{"--export", "a.png", "--scale", "two", arch} << 2
                                        << QStringList{} << "two";
    QTest::newRow("no output named") << QStringList{arch, "--export"} << 2 << QStringList{} << "--export";
    QTest::newRow("no drawing") << QStringList{"--export", "a.png"} << 2 << QStringList{} << "使い方";
    QTest::newRow("two drawings") << QStringList{"--export", "a.png", arch, arch} << 2 << QStringList{} << arch;
    QTest::newRow("unknown switch") << QStringList{"--export", "a.png", "--fast", arch} << 2 << QStringList{}
                                    << "--fast";
    QTest::newRow("drawing after --") << QStringList{"--export", "d.svg", "--", arch} << 0 << QStringList{"d.svg"}
                                      << none;
    QTest::newRow("drawing named like a switch after --")
        << QStringList{"--export", "e.svg", "--", "--scale"} << 1 << QStringList{} << "--scale";
    QTest::newRow("two drawings after --") << QStringList{"--export", "f.svg", "--", arch, arch} << 2 << QStringList{}
                                           << arch;
    QTest::newRow("missing folder") << QStringList{"--export", "no/such/a.png", arch} << 1 << QStringList{}
                                    << "no/such/a.png";
  }

  // Each written file on its own line, exit 0; otherwise a reason on the
  // error stream, a non-zero exit and no file.
  void exportsAndExits() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QStringList, written);
    QFETCH(QString, saying);
    QTemporaryDir work;
    for (const QString& name : {QStringLiteral("arch.nmlf"), QStringLiteral("junk.nmlf")})
      QVERIFY(QFile::copy(m_folder.filePath(name), work.filePath(name)));
    const Outcome outcome = RunProgram(arguments, work.path());
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    QCOMPARE(outcome.lines, written);
    for (const QString& file : written) QVERIFY(QFileInfo(work.filePath(file)).size() > 0);
    if (!saying.isEmpty()) QVERIFY2(outcome.errors.contains(saying), qPrintable(outcome.errors));
    if (exitCode != 0) {
      QCOMPARE(QDir(work.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2);
    }
  }

  // The picture reaches beyond the drawing's furthest point by the stroke's
  // width, and scales.
  void pictureSizeFollowsTheDrawing() {
    QTemporaryDir work;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    QCOMPARE(RunProgram({"--export", "one.png", "arch.nmlf"}, work.path()).exitCode, 0);
    QCOMPARE(RunProgram({"--export", "two.png", "--scale", "2", "arch.nmlf"}, work.path()).exitCode, 0);
    QCOMPARE(QImage(work.filePath(QStringLiteral("one.png"))).size(), QSize(304, 204));
    QCOMPARE(QImage(work.filePath(QStringLiteral("two.png"))).size(), QSize(608, 408));
  }

  // Arguments reach the program as bytes: a drawing whose name is not UTF-8
  // is read under that very name; an output name that is not UTF-8 is refused
  // rather than written under another name. The shell passes the bytes on.
  void namesThatAreNotUtf8_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("saying");
    QTest::newRow("drawing") << R"sh(--export a.svg "$(printf 'caf\351.nmlf')")sh" << 0 << "a.svg" << QString();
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
    const std::string rawName = QFile::encodeName(work.path()).toStdString() + "/caf\xe9.nmlf";
    QVERIFY(CDrawingFile::Save(rawName, {CBezierPath::FromPoints({{20, 20}, {40, 20}, {60, 40}, {80, 40}})}).Ok());
    const QStringList shell{"-c", "exec \"$0\" " + arguments, QStringLiteral(NIMLO_DRAW_PROGRAM)};
    const Outcome outcome = RunCommand(QStringLiteral("/bin/sh"), shell, work.path());
    // The toolkit cannot list or remove the raw name, so the folder is read
    // and that file removed by its bytes.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(QFile::encodeName(work.path()).toStdString()))
      files.push_back(entry.path().filename().string());
    std::filesystem::remove(rawName);
    QVERIFY2(outcome.exitCode == exitCode, qPrintable(outcome.errors));
    if (!written.isEmpty()) QVERIFY(QFileInfo(work.filePath(written)).size() > 0);
    if (!saying.isEmpty()) QVERIFY2(outcome.errors.contains(saying), qPrintable(outcome.errors));
    // Nothing else is written: the two drawings and at most the one file.
    QCOMPARE(files.size(), written.isEmpty() ? 2u : 3u);
  }

  // Without the encoder, movies are refused with the reason.
  void movieWithoutEncoder() {
    QTemporaryDir work;
    QTemporaryDir emptyPath;
    QVERIFY(QFile::copy(m_folder.filePath(QStringLiteral("arch.nmlf")), work.filePath(QStringLiteral("arch.nmlf"))));
    const Outcome outcome = RunProgram({"--export", "m.mp4", "arch.nmlf"}, work.path(), emptyPath.path());
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.errors.contains(QStringLiteral("ffmpeg")), qPrintable(outcome.errors));
    QVERIFY(!QFileInfo::exists(work.filePath(QStringLiteral("m.mp4"))));
  }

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
  QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestExportCommandLine)
#include "TestExportCommandLine.moc"
