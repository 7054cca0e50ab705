// Printing with the real program through a real print system: a CUPS
// scheduler of the test's own, in a temporary folder and on a socket of its
// own, with PDF printers whose files land in that folder. The machine's print
// system and its configuration are never touched: Debian's PDF backend reads
// its configuration from a fixed place, so it is shown the test's own in a
// mount namespace of its own. Where no mount namespace can be made, the
// printers use a small backend of the test's own that turns the PostScript
// from the printer's filters into PDF with Ghostscript, as that backend does.
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <unistd.h>

#include <algorithm>
#include <vector>

#include "../canvas/RenderCanvas.h"
#include "canvas/Marquee.h"
#include "canvas/picture/PrintPicture.h"
#include "model/CNimloStudioDoc.h"

namespace {

const QString kProgram = QStringLiteral(NIMLO_PROGRAM);
const QString kCupsPdfBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kDefaultPrinter = QStringLiteral("NimloPDF");
const QString kOtherPrinter = QStringLiteral("NimloOther");
const QString kRefusingPrinter = QStringLiteral("NimloRefuses");
constexpr int kStepTimeoutMs = 30000;
constexpr int kJobTimeoutMs = 90000;
// pdftoppm's resolution: two pixels per point.
constexpr int kRenderDpi = 144;
constexpr double kPixelsPerPoint = kRenderDpi / 72.0;
// How far, in rendered pixels, an edge may move through the printer's
// scaling and the PDF's round trip through PostScript.
constexpr int kEdgeReach = 3;

struct Run {
  int exitCode = -1;
  QString out;
  QString err;
};

QString Tool(const QString& name) {
  const QString found = QStandardPaths::findExecutable(name);
  return found.isEmpty() ? QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin", "/usr/bin"}) : found;
}

Run RunTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
            int timeoutMs = kStepTimeoutMs) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  Run run;
  if (!process.waitForFinished(timeoutMs)) {
    process.kill();
    process.waitForFinished();
    run.err = QStringLiteral("%1 did not finish: %2").arg(program, process.errorString());
    return run;
  }
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
  run.err = QString::fromLocal8Bit(process.readAllStandardError());
  return run;
}

bool WriteText(const QString& path, const QString& text) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) >= 0;
}

CBezierPath Polyline(const std::vector<CPoint>& anchors) {
  std::vector<CPoint> points{anchors.front()};
  for (std::size_t i = 1; i < anchors.size(); ++i) {
    const CPoint a = anchors[i - 1];
    const CPoint b = anchors[i];
    points.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
    points.push_back({a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3});
    points.push_back(b);
  }
  return CBezierPath::FromPoints(points);
}

// The stage of the printed drawing: just the fixture's strokes, so that the
// page shows them as large as they fit.
constexpr QSize kFixtureStage(600, 300);

// A frame along the picture's edges, so that the picture's place on the page
// shows, and inside it shapes that would show a mirror or a turn.
std::vector<CBezierPath> Fixture() {
  return {
      Polyline({{4, 4}, {596, 4}, {596, 296}, {4, 296}, {4, 4}}),
      Polyline({{40, 40}, {40, 250}, {160, 250}}),
      CBezierPath::FromPoints({{250, 250}, {250, 40}, {520, 40}, {520, 200}}),
      Polyline({{300, 120}, {560, 270}}),
  };
}

// Ink: anything clearly not white, so that a green handle or a blue marquee
// on paper counts as much as a black curve.
bool IsDark(QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 160; }

// The dark pixels of the image, each widened to a square of 2 * reach + 1.
std::vector<char> WidenedDark(const QImage& image, int reach) {
  const int w = image.width();
  const int h = image.height();
  std::vector<char> across(static_cast<std::size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!IsDark(image.pixel(x, y))) continue;
      for (int dx = std::max(0, x - reach); dx <= std::min(w - 1, x + reach); ++dx) across[y * w + dx] = 1;
    }
  }
  std::vector<char> both(across.size(), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (!across[y * w + x]) continue;
      for (int dy = std::max(0, y - reach); dy <= std::min(h - 1, y + reach); ++dy) both[dy * w + x] = 1;
    }
  }
  return both;
}

// Dark pixels of `image` with no dark pixel of `other` within the reach.
int Strays(const QImage& image, const std::vector<char>& otherWidened) {
  int strays = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (IsDark(image.pixel(x, y)) && !otherWidened[y * image.width() + x]) ++strays;
    }
  }
  return strays;
}

int DarkCount(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += IsDark(image.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

}  // namespace

class TestPrintSystem : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void printsTheCanvasPicture_data();
  void printsTheCanvasPicture();
  void failuresSayWhyAndPrintNothing_data();
  void failuresSayWhyAndPrintNothing();

 private:
  QString Path(const QString& name) const { return m_dir->filePath(name); }
  bool WriteConfiguration();
  bool StartScheduler(QString& reason);
  void AddPrinters();
  Run Cups(const QString& tool, const QStringList& arguments) const;
  int JobCount(const QString& printer, const QString& which) const;
  QStringList OutputFiles() const;
  QImage ExpectedPage(const QString& printer, QSize rendered) const;

  std::unique_ptr<QTemporaryDir> m_dir;
  std::unique_ptr<QProcess> m_scheduler;
  QProcessEnvironment m_cupsEnvironment;
  QString m_drawing;
  QString m_deviceUri;
};

void TestPrintSystem::initTestCase() {
  if (geteuid() != 0) QSKIP("the PDF printer's backend runs only as root; run the test as root");
  QStringList missing;
  for (const char* tool : {"cupsd", "lpadmin", "lpstat", "cupsreject", "pdfinfo", "pdftoppm"}) {
    if (Tool(tool).isEmpty()) missing.append(tool);
  }
  for (const QString& file : {kCupsPdfBackend, kCupsPdfPpd}) {
    if (!QFileInfo::exists(file)) missing.append(file);
  }
  if (!missing.isEmpty()) {
    QSKIP(qPrintable("missing " + missing.join(", ") +
                     " (packages cups, printer-driver-cups-pdf, poppler-utils; see the README's test command)"));
  }

  m_dir = std::make_unique<QTemporaryDir>();
  QVERIFY(m_dir->isValid());
  // The scheduler's filters run as the lp user and must reach their folders.
  QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther);
  QVERIFY(WriteConfiguration());

  // Debian's PDF backend when it can be shown the test's configuration
  // through a private mount, the test's own otherwise.
  const Run probe =
      Tool("unshare").isEmpty()
          ? Run{}
          : RunTool(Tool("unshare"), {"-m", "sh", "-c", "mount --bind \"$0\" \"$0\"", Path("cups-pdf.conf")},
                    QProcessEnvironment::systemEnvironment());
  if (probe.exitCode == 0) {
    m_deviceUri = QStringLiteral("cups-pdf:/");
  } else if (!Tool("gs").isEmpty()) {
    m_deviceUri = QStringLiteral("nimlo-pdf:/");
    qInfo("no private mount namespace (%s): printing through the test's own PDF backend",
          qPrintable(probe.err.trimmed()));
  } else {
    QSKIP(qPrintable("neither a private mount namespace for the PDF backend (" + probe.err.trimmed() +
                     ") nor Ghostscript for the test's own"));
  }

  m_cupsEnvironment = QProcessEnvironment::systemEnvironment();
  m_cupsEnvironment.insert("CUPS_SERVER", Path("cups.sock"));
  // The client's own settings (default printer, lpoptions) come from here,
  // not from the machine's.
  m_cupsEnvironment.insert("CUPS_SERVERROOT", Path("client"));
  for (const char* name : {"PRINTER", "LPDEST", "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    m_cupsEnvironment.remove(name);
  }
  // This process reads the printers' page layouts through the same scheduler.
  qputenv("CUPS_SERVER", Path("cups.sock").toLocal8Bit());
  qputenv("CUPS_SERVERROOT", Path("client").toLocal8Bit());

  QString reason;
  if (!StartScheduler(reason)) QSKIP(qPrintable("the CUPS scheduler did not start: " + reason));
  AddPrinters();

  CNimloStudioDoc document;
  document.m_paths = Fixture();
  QVERIFY(document.SetStage({kFixtureStage.width(), kFixtureStage.height()}));
  m_drawing = Path("drawing.nmlf");
  QVERIFY(document.OnSaveDocument(m_drawing.toStdString()).Ok());
}

void TestPrintSystem::cleanupTestCase() {
  if (!m_scheduler) return;
  m_scheduler->terminate();
  if (!m_scheduler->waitForFinished(kStepTimeoutMs)) {
    m_scheduler->kill();
    m_scheduler->waitForFinished();
  }
}

bool TestPrintSystem::WriteConfiguration() {
  for (const char* folder : {"conf", "serverbin/backend", "spool/tmp", "spool/cups-pdf", "state", "cache", "log", "out",
                             "ssl", "client", "home"}) {
    if (!QDir().mkpath(Path(folder))) return false;
  }
  // Filters and helpers are the machine's; only the backend is the test's.
  for (const char* part : {"filter", "daemon", "cgi-bin", "driver", "monitor", "notifier"}) {
    QFile::link(QStringLiteral("/usr/lib/cups/") + part, Path(QStringLiteral("serverbin/") + part));
  }
  const QString root = m_dir->path();
  const bool written =
      WriteText(Path("conf/cupsd.conf"), QStringLiteral("Listen %1/cups.sock\n"
                                                        "Browsing No\n"
                                                        "BrowseLocalProtocols none\n"
                                                        "WebInterface No\n"
                                                        "DefaultAuthType None\n"
                                                        "LogLevel info\n"
                                                        "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                                        "<Policy default>\n"
                                                        "  JobPrivateAccess all\n  JobPrivateValues none\n"
                                                        "  SubscriptionPrivateAccess all\n"
                                                        "  SubscriptionPrivateValues none\n"
                                                        "  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                                        "</Policy>\n")
                                             .arg(root)) &&
      WriteText(Path("conf/cups-files.conf"), QStringLiteral("ServerRoot %1/conf\n"
                                                             "ServerBin %1/serverbin\n"
                                                             "DataDir /usr/share/cups\n"
                                                             "RequestRoot %1/spool\n"
                                                             "TempDir %1/spool/tmp\n"
                                                             "StateDir %1/state\n"
                                                             "CacheDir %1/cache\n"
                                                             "AccessLog %1/log/access_log\n"
                                                             "ErrorLog %1/log/error_log\n"
                                                             "PageLog %1/log/page_log\n"
                                                             "Printcap %1/printcap\n"
                                                             "ServerKeychain %1/ssl\n"
                                                             "FileDevice No\n"
                                                             "User lp\nGroup lp\nSystemGroup root\n")
                                                  .arg(root)) &&
      // A job number in every file name keeps one PDF per job.
      WriteText(Path("cups-pdf.conf"), QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/spool/cups-pdf\n"
                                                      "Label 1\nTitlePref 1\nGrp root\nLog %1/log\nLogType 3\n")
                                           .arg(root)) &&
      WriteText(Path("serverbin/backend/cups-pdf"),
                QStringLiteral("#!/bin/sh\n"
                               "exec unshare -m sh -c 'mount --bind \"$0\" /etc/cups/cups-pdf.conf && "
                               "exec %1 \"$@\"' %2/cups-pdf.conf \"$@\"\n")
                    .arg(kCupsPdfBackend, root)) &&
      // Arguments: job, user, title, copies, options, and the file, or
      // standard input when there is none. Without arguments a backend
      // names the devices it offers.
      WriteText(Path("serverbin/backend/nimlo-pdf"),
                QStringLiteral("#!/bin/sh\n"
                               "[ $# -eq 0 ] && { echo 'file nimlo-pdf \"Unknown\" \"Test PDF\"'; exit 0; }\n"
                               "exec gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=pdfwrite "
                               "-sOutputFile=%1/out/job-$1.pdf \"${6:--}\"\n")
                    .arg(root));
  // The scheduler runs a backend as root only when nobody else may touch it.
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  return written && QFile::setPermissions(Path("serverbin/backend/cups-pdf"), ownerOnly) &&
         QFile::setPermissions(Path("serverbin/backend/nimlo-pdf"), ownerOnly);
}

bool TestPrintSystem::StartScheduler(QString& reason) {
  m_scheduler = std::make_unique<QProcess>();
  m_scheduler->setProcessChannelMode(QProcess::MergedChannels);
  m_scheduler->setStandardOutputFile(Path("log/cupsd.out"));
  m_scheduler->start(Tool("cupsd"), {"-f", "-c", Path("conf/cupsd.conf"), "-s", Path("conf/cups-files.conf")});
  if (!m_scheduler->waitForStarted(kStepTimeoutMs)) {
    reason = m_scheduler->errorString();
    return false;
  }
  QDeadlineTimer deadline(kStepTimeoutMs);
  while (!deadline.hasExpired()) {
    if (m_scheduler->state() != QProcess::Running) break;
    if (Cups("lpstat", {"-r"}).out.contains("scheduler is running")) return true;
    QThread::msleep(100);
  }
  QFile log(Path("log/error_log"));
  QFile out(Path("log/cupsd.out"));
  reason = (out.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(out.readAll()) : QString()) +
           (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()) : QString());
  return false;
}

void TestPrintSystem::AddPrinters() {
  for (const QString& printer : {kDefaultPrinter, kOtherPrinter, kRefusingPrinter}) {
    const Run added = Cups("lpadmin", {"-p", printer, "-E", "-v", m_deviceUri, "-P", kCupsPdfPpd});
    QVERIFY2(added.exitCode == 0, qPrintable(added.err));
  }
  QCOMPARE(Cups("lpadmin", {"-d", kDefaultPrinter}).exitCode, 0);
  QCOMPARE(Cups("cupsreject", {kRefusingPrinter}).exitCode, 0);
}

Run TestPrintSystem::Cups(const QString& tool, const QStringList& arguments) const {
  return RunTool(Tool(tool), arguments, m_cupsEnvironment);
}

int TestPrintSystem::JobCount(const QString& printer, const QString& which) const {
  const Run listed = Cups("lpstat", {"-W", which, "-o", printer});
  return static_cast<int>(listed.out.split('\n', Qt::SkipEmptyParts).size());
}

QStringList TestPrintSystem::OutputFiles() const { return QDir(Path("out")).entryList({"*.pdf"}, QDir::Files); }

// The stage's part of the canvas picture, as the window paints it without
// handles, laid on the printer's page the size pdftoppm renders it: as large as the printable
// area allows, aspect kept, centred.
QImage TestPrintSystem::ExpectedPage(const QString& printer, QSize rendered) const {
  const std::vector<CBezierPath> paths = Fixture();
  const QRect area(QPoint(), kFixtureStage);
  const QImage canvas = RenderCanvas(area.size(), paths, -1, marquee::Absent());
  QPrinter device(QPrinterInfo::printerInfo(printer));
  const QRectF printable = device.pageLayout().paintRect(QPageLayout::Point);
  const QRectF inPixels(printable.topLeft() * kPixelsPerPoint, printable.size() * kPixelsPerPoint);
  QImage page(rendered, QImage::Format_ARGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  painter.drawImage(print_picture::FitToPage(area.size(), inPixels), canvas);
  return page;
}

void TestPrintSystem::printsTheCanvasPicture_data() {
  QTest::addColumn<QStringList>("switches");
  QTest::addColumn<QString>("printer");
  QTest::newRow("/p: the default printer") << QStringList{"/p"} << kDefaultPrinter;
  QTest::newRow("/pt: the named printer") << QStringList{"/pt", "@", kOtherPrinter} << kOtherPrinter;
  QTest::newRow("/pt without a name: the default printer") << QStringList{"/pt"} << kDefaultPrinter;
}

void TestPrintSystem::printsTheCanvasPicture() {
  QFETCH(QStringList, switches);
  QFETCH(QString, printer);
  // "@" stands for the drawing; it comes last when not placed.
  QStringList arguments = switches;
  if (arguments.contains("@")) {
    arguments.replace(arguments.indexOf("@"), m_drawing);
  } else {
    arguments.append(m_drawing);
  }
  const QStringList filesBefore = OutputFiles();
  const int doneBefore = JobCount(printer, "completed");

  const Run run = RunTool(kProgram, arguments, m_cupsEnvironment);
  QVERIFY2(run.exitCode == 0, qPrintable(run.err));
  QCOMPARE(run.out, QString());

  // The job goes through the scheduler's filters and the PDF backend.
  QTRY_VERIFY_WITH_TIMEOUT(JobCount(printer, "completed") == doneBefore + 1, kJobTimeoutMs);
  QStringList added = OutputFiles();
  for (const QString& file : filesBefore) added.removeAll(file);
  QCOMPARE(added.size(), 1);
  const QString pdf = Path("out/" + added.first());

  const Run info = RunTool(Tool("pdfinfo"), {pdf}, m_cupsEnvironment);
  QCOMPARE(info.exitCode, 0);
  QVERIFY2(info.out.contains(QRegularExpression("^Pages:\\s+1$", QRegularExpression::MultilineOption)),
           qPrintable(info.out));

  const QString prefix = Path("out/rendered-" + QString::number(doneBefore) + "-" + printer);
  const Run rendered =
      RunTool(Tool("pdftoppm"),
              {"-r", QString::number(kRenderDpi), "-singlefile", "-png", "-aa", "no", "-aaVector", "no", pdf, prefix},
              m_cupsEnvironment);
  QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
  const QImage page(prefix + ".png");
  QVERIFY(!page.isNull());
  // The printer's page: A4 in its PPD, 595 x 842 points.
  QVERIFY2(std::abs(page.width() - 595 * kPixelsPerPoint) <= 2 && std::abs(page.height() - 842 * kPixelsPerPoint) <= 2,
           qPrintable(QStringLiteral("page of %1 x %2 pixels").arg(page.width()).arg(page.height())));

  const QImage expected = ExpectedPage(printer, page.size());
  const int darkPrinted = DarkCount(page);
  const int darkExpected = DarkCount(expected);
  QVERIFY(darkExpected > 1000);
  const int straysPrinted = Strays(page, WidenedDark(expected, kEdgeReach));
  const int straysExpected = Strays(expected, WidenedDark(page, kEdgeReach));
  const QString summary = QStringLiteral(
                              "dark pixels printed %1, expected %2; printed away from the picture %3, "
                              "picture missing from the page %4")
                              .arg(darkPrinted)
                              .arg(darkExpected)
                              .arg(straysPrinted)
                              .arg(straysExpected);
  QVERIFY2(straysPrinted == 0 && straysExpected == 0, qPrintable(summary));
  QVERIFY2(std::abs(darkPrinted - darkExpected) <= darkExpected / 10, qPrintable(summary));
}

void TestPrintSystem::failuresSayWhyAndPrintNothing_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<bool>("withPrintSystem");
  QTest::addColumn<QString>("named");
  const QString missing = QDir::temp().filePath("nimlo-missing-drawing.nmlf");
  QTest::newRow("unknown printer") << QStringList{"/pt", "@", "NoSuchPrinter"} << true << "NoSuchPrinter";
  QTest::newRow("printer refusing jobs") << QStringList{"/pt", "@", kRefusingPrinter} << true << kRefusingPrinter;
  QTest::newRow("missing drawing") << QStringList{"/p", missing} << true << missing;
  QTest::newRow("no print system") << QStringList{"/p", "@"} << false << "drawing.nmlf";
}

void TestPrintSystem::failuresSayWhyAndPrintNothing() {
  QFETCH(QStringList, arguments);
  QFETCH(bool, withPrintSystem);
  QFETCH(QString, named);
  if (arguments.contains("@")) arguments.replace(arguments.indexOf("@"), m_drawing);
  QProcessEnvironment environment = m_cupsEnvironment;
  if (!withPrintSystem) environment.insert("CUPS_SERVER", Path("no-scheduler.sock"));
  const QStringList filesBefore = OutputFiles();
  int jobsBefore = 0;
  for (const QString& printer : {kDefaultPrinter, kOtherPrinter, kRefusingPrinter}) {
    jobsBefore += JobCount(printer, "all");
  }

  const Run run = RunTool(kProgram, arguments, environment);
  QVERIFY(run.exitCode > 0);
  QCOMPARE(run.out, QString());
  const QStringList lines = run.err.split('\n', Qt::SkipEmptyParts);
  QVERIFY2(lines.size() == 1, qPrintable(run.err));
  QVERIFY2(lines.first().contains(named), qPrintable(run.err));

  int jobsAfter = 0;
  for (const QString& printer : {kDefaultPrinter, kOtherPrinter, kRefusingPrinter})
    jobsAfter += JobCount(printer, "all");
  QCOMPARE(jobsAfter, jobsBefore);
  QCOMPARE(OutputFiles(), filesBefore);
}

QTEST_MAIN(TestPrintSystem)
#include "TestPrintSystem.moc"
