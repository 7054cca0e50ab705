/*
 * Runs the exporter on small drawings inside temporary folders and checks what comes out: pixels
 * against the canvas renderer, SVG read back as XML, and PDF and movie files read by external
 * tools. Most tests build a frame source, fill an ExportRequest through Request(), pass it to
 * CExporter::Run and then examine both the ExportResult and the folder. The folder listing matters
 * as much as the result, because refused, cancelled and failed exports must leave it as it was. A
 * few tests drive CExportTarget directly to reach the steps between creating, committing and
 * undoing an output. Tests that depend on a tool, a file kind or a permission the machine may not
 * offer skip themselves instead of failing.
 */
#include <QtTest>

#include <QPainter>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <unistd.h>

#include <vector>

#include "../canvas/RenderCanvas.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/Marquee.h"
#include "export/CExportTarget.h"
#include "export/CExporter.h"
#include "export/FramePainter.h"
#include "ExportFixtures.h"

using namespace export_fixtures;
using Paths = std::vector<CBezierPath>;
// Test tables store their cells as QVariant, so a type used with addColumn and QFETCH has to be
// known to Qt's meta type system. These declarations cover the column types that are not Qt's own.
Q_DECLARE_METATYPE(Paths)
Q_DECLARE_METATYPE(ExportFormat)
Q_DECLARE_METATYPE(ExportError)
Q_DECLARE_METATYPE(FrameRange)
Q_DECLARE_METATYPE(ExportStatus)

namespace {

// The PDF test repeats this size as literal text, "120 x 90 pts", so changing it here means
// changing that pattern too.
const QSize kSize{120, 90};

// Drawings whose pictures test different parts of the stroke.
void AddDrawings() {
  // The column name is the key: the tests that share these rows fetch it with QFETCH(Paths,
  // paths), and name and type must both match.
  QTest::addColumn<Paths>("paths");
  // No dark pixel is expected here, which makes the relative tolerances strict: in
  // svgRendersLikeThePng a tenth of zero allows no differing pixel.
  QTest::newRow("empty") << Paths{};
  // A curve segment needs four points, so a single point leaves nothing to stroke, yet the SVG
  // must still carry the path with its one point.
  QTest::newRow("one point strokes nothing") << Paths{CBezierPath::FromPoints({{30, 30}})};
  // Four points make one cubic segment: start, two control points, end.
  QTest::newRow("arch") << Paths{CBezierPath::FromPoints({{20, 60}, {20, 20}, {80, 20}, {80, 60}})};
  // A sharp turn between two segments: the mitre shows within the limit.
  QTest::newRow("sharp corner") << Paths{
      CBezierPath::FromPoints({{10, 80}, {30, 50}, {40, 30}, {50, 10}, {55, 30}, {65, 50}, {90, 80}})};
  // The first path ends on the picture's last pixel, (119, 89). The second runs from x = -30 to x
  // = 150 and so is clipped on both sides of the 120 pixel width. The third has its control points
  // on its ends, which makes it a straight vertical line crossing the second.
  QTest::newRow("overlapping paths, one partly outside") << Paths{
      CBezierPath::FromPoints({{0, 0}, {40, 90}, {80, 0}, {119, 89}}),
      CBezierPath::FromPoints({{-30, 45}, {40, 45}, {80, 45}, {150, 45}}),
      CBezierPath::FromPoints({{60, 10}, {60, 10}, {60, 80}, {60, 80}})};
}

// Same curve as the "arch" row, for tests that need some drawing but do not vary it.
Paths Arch() { return {CBezierPath::FromPoints({{20, 60}, {20, 20}, {80, 20}, {80, 60}})}; }

// The defaults ask for frame 0 alone at scale 1, which suits the single-picture formats. The
// drawing field is left as constructed; outputsRefused sets it itself, and tests that need another
// picture size overwrite pictureSize afterwards.
ExportRequest Request(const QString& path, ExportFormat format, FrameRange frames = {0, 0}, double scale = 1.0) {
  ExportRequest request;
  request.path = path;
  request.format = format;
  request.frames = frames;
  request.pictureSize = kSize;
  request.scale = scale;
  return request;
}

// Two QImages of different formats compare unequal even when they look the same, and a loaded PNG
// need not have the canvas image's format. Bringing both sides to RGB32 leaves the colours as the
// thing compared and takes alpha out of it.
QImage Opaque(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The points of an SVG path's data as written: "M x y C x y x y x y ...".
std::vector<CPoint> PointsOf(const QString& d) {
  std::vector<CPoint> points;
  const QStringList words = d.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  std::vector<int> numbers;
  for (QString word : words) {
    // Accepts the letter both attached to its number, as in "M20", and standing alone, in which
    // case the word becomes empty and is skipped.
    if (word.startsWith(QLatin1Char('M')) || word.startsWith(QLatin1Char('C'))) word.remove(0, 1);
    if (word.isEmpty()) continue;  // the command letter on its own
    bool ok = false;
    numbers.push_back(word.toInt(&ok));
    // A fraction or another command letter is not an integer; the empty result then differs from
    // the expected points and fails the comparison in svgParsedBack.
    if (!ok) return {};
  }
  // Testing i + 1 rather than subtracting from size() keeps the unsigned arithmetic from wrapping
  // when there are no numbers. A last number without a partner is left out.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) points.push_back({numbers[i], numbers[i + 1]});
  return points;
}

}  // namespace

// Qt Test calls the private slots as tests, and a slot named like another with "_data" added fills
// the table for it; the test then runs once per row. QVERIFY and QCOMPARE return from the current
// function on failure, so later lines may rely on earlier checks, and clean-up that must happen
// goes before them or into a destructor.
class TestExport : public QObject {
  Q_OBJECT

 private slots:
  void pngEqualsCanvasPicture_data() { AddDrawings(); }

  // The exported PNG holds exactly the canvas picture of the drawing, without
  // the handles of the current path or the marquee the canvas may show.
  void pngEqualsCanvasPicture() {
    QFETCH(Paths, paths);
    QTemporaryDir folder;
    const CAnimationFrames frames = OneDrawing(paths);
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    const ExportResult result = CExporter(frames).Run(Request(file, ExportFormat::Png));
    QVERIFY(result.Ok());
    // The result must name the file under the path that was asked for, not under a temporary name
    // used while writing.
    QCOMPARE(result.files, QStringList{file});
    const QImage exported(file);
    // Index -1 means no path is current, so no handles are drawn, and the absent marquee leaves
    // the drawing alone in the picture.
    const QImage canvas = RenderCanvas(kSize, paths, -1, marquee::Absent());
    QCOMPARE(Opaque(exported), Opaque(canvas));
    // The empty drawing has no path 0 that could be current, so the comparison with the editing
    // view is made for the other rows.
    if (!paths.empty()) {
      // The same drawing as the canvas shows it while editing differs.
      const QImage editing = RenderCanvas(kSize, paths, 0, CRect{5, 5, 50, 50});
      QVERIFY(Opaque(exported) != Opaque(editing));
    }
  }

  void pngAtScaleTwo_data() { AddDrawings(); }

  // At scale 2 the picture is the canvas painter's under a transform of two:
  // twice the pixels on each side, strokes twice as wide.
  void pngAtScaleTwo() {
    QFETCH(Paths, paths);
    QTemporaryDir folder;
    const CAnimationFrames frames = OneDrawing(paths);
    const QString file = folder.filePath(QStringLiteral("picture@2.png"));
    QVERIFY(CExporter(frames).Run(Request(file, ExportFormat::Png, {0, 0}, 2.0)).Ok());
    const QImage exported(file);
    // Twice 120 x 90 is 240 x 180. Checking the size first gives a clearer failure than the pixel
    // comparison below.
    QCOMPARE(exported.size(), kSize * 2);

    // A new QImage has undefined pixels, so this reference is well defined only as far as
    // PaintCanvas covers the whole picture, background included.
    QImage reference(kSize * 2, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&reference);
    painter.scale(2, 2);
    // The size passed stays the unscaled one; the painter's transform does the doubling, so paths
    // and stroke width grow together.
    PaintCanvas(painter, kSize, paths, -1, marquee::Absent());
    // Painting has to end before the image is read, so that everything drawn has reached its
    // pixels.
    painter.end();
    QCOMPARE(Opaque(exported), Opaque(reference));
    // Each pixel at scale 1 becomes a block of four: the dark area grows
    // fourfold, give or take the edge pixels of aliased strokes.
    const QImage single = RenderCanvas(kSize, paths, -1, marquee::Absent());
    const int darkSingle = DarkPixels(single);
    const int darkDouble = DarkPixels(exported);
    // With 200 dark pixels at scale 1, 800 are expected and 200 / 4 + 4 = 54 either way are
    // allowed. The constant 4 keeps some room when the drawing has few dark pixels or none.
    QVERIFY2(std::abs(darkDouble - 4 * darkSingle) <= darkSingle / 4 + 4,
             qPrintable(QStringLiteral("%1 dark at 1x, %2 at 2x").arg(darkSingle).arg(darkDouble)));
  }

  void svgParsedBack_data() { AddDrawings(); }

  // The SVG holds one path per path, with the points in order, and says the
  // canvas's size and stroke.
  void svgParsedBack() {
    QFETCH(Paths, paths);
    QTemporaryDir folder;
    const CAnimationFrames frames = OneDrawing(paths);
    const QString file = folder.filePath(QStringLiteral("drawing.svg"));
    QVERIFY(CExporter(frames).Run(Request(file, ExportFormat::Svg)).Ok());

    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&input);
    std::vector<std::vector<CPoint>> read;
    int groups = 0;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      const QXmlStreamAttributes a = xml.attributes();
      if (xml.name() == QLatin1String("svg")) {
        // toInt() yields 0 for text such as "120px", so this also requires plain numbers without a
        // unit.
        QCOMPARE(a.value(QLatin1String("width")).toInt(), kSize.width());
        QCOMPARE(a.value(QLatin1String("height")).toInt(), kSize.height());
      } else if (xml.name() == QLatin1String("g")) {
        // Counted because a drawing from OneDrawing is a single layer and must give a single
        // group, also when it holds no paths.
        ++groups;
        QCOMPARE(a.value(QLatin1String("fill")), QLatin1String("none"));
        QCOMPARE(a.value(QLatin1String("stroke")), QLatin1String("#000000"));
        QCOMPARE(a.value(QLatin1String("stroke-width")), QLatin1String("4"));
        QCOMPARE(a.value(QLatin1String("stroke-linecap")), QLatin1String("butt"));
        QCOMPARE(a.value(QLatin1String("stroke-linejoin")), QLatin1String("miter"));
        QCOMPARE(a.value(QLatin1String("stroke-miterlimit")), QLatin1String("10"));
      } else if (xml.name() == QLatin1String("path")) {
        read.push_back(PointsOf(a.value(QLatin1String("d")).toString()));
      }
    }
    // The loop ends on a parse error as well as at the end of the document, so without this check
    // a broken file could pass for a short one.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(groups, 1);
    // Must come before the loop: it guarantees that read[i] exists for each path compared there.
    QCOMPARE(read.size(), paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i) QCOMPARE(read[i], paths[i].m_points);
  }

  // Layers become groups in painting order, their names escaped.
  void svgLayersAreGroups() {
    const Paths lower = Arch();
    const Paths upper{CBezierPath::FromPoints({{5, 5}, {10, 5}, {15, 5}, {20, 5}})};
    // A minimal frame source with one frame of two layers. It keeps references, so both path lists
    // are declared before it and outlive it.
    class TwoLayers : public CFrameSource {
     public:
      TwoLayers(const Paths& a, const Paths& b) : m_a(a), m_b(b) {}
      int FrameCount() const override { return 1; }
      FrameRate Rate() const override { return {}; }
      int ShownFrame() const override { return 0; }
      std::vector<CFrameLayer> Layers(int) const override {
        // The first name needs escaping of "&" and "<". The second contains the control character
        // U+0001, which XML 1.0 does not allow even in escaped form, so it cannot survive as it
        // is.
        return {CFrameLayer{"ink & <paint>", m_a}, CFrameLayer{"top\x01", m_b}};
      }

     private:
      const Paths& m_a;
      const Paths& m_b;
    } frames(lower, upper);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("layers.svg"));
    QVERIFY(CExporter(frames).Run(Request(file, ExportFormat::Svg)).Ok());
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&input);
    QStringList titles;
    QStringList pathsInGroup;
    QString group;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      // Remembers the id of the group opened last, and each path met afterwards is credited to it.
      // End tags are not followed, which is enough as long as the groups stand side by side.
      if (xml.name() == QLatin1String("g")) group = xml.attributes().value(QLatin1String("id")).toString();
      // readElementText() turns the escapes back into characters and moves on to the title's end
      // tag, so the comparison below is with the plain name.
      if (xml.name() == QLatin1String("title")) titles.append(xml.readElementText());
      if (xml.name() == QLatin1String("path")) pathsInGroup.append(group);
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // The control character of the second name comes back as a space, while the first name returns
    // unchanged.
    QCOMPARE(titles, (QStringList{QStringLiteral("ink & <paint>"), QStringLiteral("top ")}));
    // The lower layer comes first, matching the order in which SVG paints its elements. Paths
    // gathered into one group would show as the same id twice.
    QCOMPARE(pathsInGroup, (QStringList{QStringLiteral("layer1"), QStringLiteral("layer2")}));
  }

  void svgIsValidXml() {
    if (!HasTool(QStringLiteral("xmllint"))) QSKIP("xmllint is not installed (libxml2-utils)");
    QTemporaryDir folder;
    const CAnimationFrames frames = OneDrawing(Arch());
    const QString file = folder.filePath(QStringLiteral("drawing.svg"));
    QVERIFY(CExporter(frames).Run(Request(file, ExportFormat::Svg)).Ok());
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), file});
    // False when the program did not start or did not end in time, so the exit code below is that
    // of a completed run.
    QVERIFY(lint.waitForFinished());
    QCOMPARE(lint.exitCode(), 0);
    // With --noout the document is not printed, so what appears on the error channel is a
    // complaint, including warnings that leave the exit code at 0.
    QCOMPARE(lint.readAllStandardError(), QByteArray());
  }

  void svgRendersLikeThePng_data() { AddDrawings(); }

  // Another renderer draws the SVG over the same pixels as our PNG, apart
  // from its smoothing of the edges: at most a tenth of the dark pixels
  // differ (measured: at most 2.5 % on these drawings; a stroke of the wrong
  // width or a missing path differs by far more).
  void svgRendersLikeThePng() {
    if (!HasTool(QStringLiteral("rsvg-convert"))) QSKIP("rsvg-convert is not installed (librsvg2-bin)");
    QFETCH(Paths, paths);
    QTemporaryDir folder;
    const CAnimationFrames frames = OneDrawing(paths);
    const CExporter exporter(frames);
    const QString svg = folder.filePath(QStringLiteral("drawing.svg"));
    const QString png = folder.filePath(QStringLiteral("drawing.png"));
    const QString rendered = folder.filePath(QStringLiteral("rendered.png"));
    QVERIFY(exporter.Run(Request(svg, ExportFormat::Svg)).Ok());
    QVERIFY(exporter.Run(Request(png, ExportFormat::Png)).Ok());
    QVERIFY(RunTool(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), rendered, svg}));
    const QImage ours(png);
    const QImage theirs(rendered);
    // The share computed next is multiplied by our pixel count, which makes sense only for
    // pictures of equal size.
    QCOMPARE(theirs.size(), ours.size());
    // Turns the share of differing pixels into a count: a share of 0.002 of 120 x 90 = 10800
    // pixels is about 22. With 300 dark pixels up to 30 may differ. Measuring against the dark
    // pixels keeps the large blank background from hiding a wrong stroke.
    const double differing = DifferingShare(ours, theirs) * ours.width() * ours.height();
    QVERIFY2(differing <= DarkPixels(ours) / 10.0,
             qPrintable(QStringLiteral("%1 of %2 dark pixels differ").arg(differing).arg(DarkPixels(ours))));
  }

  // One page per frame, each the picture's size, drawn like the PNG within
  // the same tolerance as the SVG (measured: 4.6 % of the dark pixels).
  void pdfPagesAndRender() {
    if (!HasTool(QStringLiteral("pdfinfo")) || !HasTool(QStringLiteral("pdftoppm")))
      QSKIP("pdfinfo and pdftoppm are not installed (poppler-utils)");
    const CListedFrames frames(MovingArch(3, 20), 12);
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("frames.pdf"));
    const CExporter exporter(frames);
    QVERIFY(exporter.Run(Request(pdf, ExportFormat::Pdf, {0, 2})).Ok());
    // A tool that fails gives no value; the empty text used instead matches neither pattern, so
    // the checks below fail.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf}).value_or(QString());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+120 x 90 pts"))), qPrintable(info));

    const QString prefix = folder.filePath(QStringLiteral("page"));
    // At 72 dots per inch one PDF point becomes one pixel, so the 120 x 90 point page can be
    // compared with the PNG directly. Options -f and -l choose page 2 alone.
    QVERIFY(RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"),
                                                 QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
                                                 QStringLiteral("-png"), pdf, prefix}));
    // pdftoppm appends the page number to the prefix, here a single digit because the document has
    // three pages.
    const QImage page(prefix + QStringLiteral("-2.png"));
    const QString png = folder.filePath(QStringLiteral("frame1.png"));
    // PDF pages count from one and frames from zero, so page 2 belongs to frame 1.
    QVERIFY(exporter.Run(Request(png, ExportFormat::Png, {1, 1})).Ok());
    const QImage ours(png);
    QCOMPARE(page.size(), ours.size());
    const double differing = DifferingShare(ours, page) * ours.width() * ours.height();
    QVERIFY2(differing <= DarkPixels(ours) / 10.0,
             qPrintable(QStringLiteral("%1 of %2 dark pixels differ").arg(differing).arg(DarkPixels(ours))));
  }

  void movieFramesAndDuration_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("GIF") << ExportFormat::Gif << QStringLiteral("walk.gif");
    QTest::newRow("MP4") << ExportFormat::Mp4 << QStringLiteral("walk.mp4");
    QTest::newRow("WebM") << ExportFormat::WebM << QStringLiteral("walk.webm");
  }

  // Six frames at 12 per second: six frames and half a second, read back by
  // another program. The odd picture height is padded for the codecs.
  void movieFramesAndDuration() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, name);
    if (!HasTool(QStringLiteral("ffmpeg")) || !HasTool(QStringLiteral("ffprobe")))
      QSKIP("ffmpeg is not installed");
    const CListedFrames frames(MovingArch(6, 10), 12);
    QTemporaryDir folder;
    const QString file = folder.filePath(name);
    ExportRequest request = Request(file, format, {0, 5});
    // Both sides are odd, whereas Request() would set the even 120 x 90. Video encoders commonly
    // need even sides for their reduced colour planes, so this reaches the padding.
    request.pictureSize = QSize(121, 91);
    const ExportResult result = CExporter(frames).Run(request);
    QVERIFY2(result.Ok(), qPrintable(result.detail));
    // The movie must be alone in the folder: no intermediate picture or temporary output may
    // remain beside it.
    QCOMPARE(FilesIn(folder.path()), QStringList{name});
    // With -count_frames ffprobe decodes the stream and counts, instead of trusting a number in
    // the header. The chosen output form prints plain key=value lines, which the checks below
    // search.
    const QString probe = RunTool(
        QStringLiteral("ffprobe"),
        {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-select_streams"),
         QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("stream=nb_read_frames:format=duration"),
         QStringLiteral("-of"), QStringLiteral("default=noprint_wrappers=1"), file})
                             .value_or(QString());
    QVERIFY2(probe.contains(QStringLiteral("nb_read_frames=6\n")), qPrintable(probe));
    const QRegularExpressionMatch duration = QRegularExpression(QStringLiteral("duration=([0-9.]+)")).match(probe);
    QVERIFY2(duration.hasMatch(), qPrintable(probe));
    // 6 / 12 = 0.5 seconds. The tolerance of 0.03 is well under one frame's 0.083, so one frame
    // more or less is noticed. It still admits GIF, whose delays are whole hundredths: six delays
    // cut down to 8 make 0.48 seconds.
    QVERIFY2(std::abs(duration.captured(1).toDouble() - 0.5) < 0.03, qPrintable(probe));
  }

  // Every frame in its own file, numbered with the digits of the last one.
  void imageSequence() {
    const CListedFrames frames(MovingArch(12, 5), 24);
    QTemporaryDir folder;
    const ExportResult result =
        CExporter(frames).Run(Request(folder.filePath(QStringLiteral("walk.png")), ExportFormat::PngSequence, {3, 11}));
    QVERIFY(result.Ok());
    QStringList expected;
    // The last frame is 11, so the numbers have two digits: walk_03.png to walk_11.png, nine
    // files. Padding also makes the order by name the same as the order by frame.
    for (int frame = 3; frame <= 11; ++frame) expected.append(QStringLiteral("walk_%1.png").arg(frame, 2, 10, QLatin1Char('0')));
    QCOMPARE(FilesIn(folder.path()), expected);
    QCOMPARE(result.files.size(), expected.size());
    const QImage frame7(folder.filePath(QStringLiteral("walk_07.png")));
    // The number in a name is the frame's number in the source, not its place in the range: frame
    // 7 is the fifth file written here and must still show the source's frame 7.
    QCOMPARE(Opaque(frame7), Opaque(RenderCanvas(kSize, frames.Layers(7).front().paths, -1, marquee::Absent())));
  }

  void sequenceFileNames_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("frame");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("expected");
    // The number of digits comes from the last frame and not from the frame itself: 7 of 120
    // becomes 007, and 3 of 10 becomes 03.
    QTest::newRow("one digit") << QStringLiteral("walk.png") << 0 << 0 << QStringLiteral("walk_0.png");
    QTest::newRow("three digits") << QStringLiteral("/tmp/a/walk.png") << 7 << 120 << QStringLiteral("/tmp/a/walk_007.png");
    // The dot in "v1.2" belongs to the folder and must not be taken for the start of the
    // extension; the extension's capitals are kept.
    QTest::newRow("dotted folder") << QStringLiteral("/tmp/v1.2/walk.PNG") << 10 << 99 << QStringLiteral("/tmp/v1.2/walk_10.PNG");
    QTest::newRow("no extension") << QStringLiteral("/walk") << 3 << 10 << QStringLiteral("/walk_03");
  }

  void sequenceFileNames() {
    QFETCH(QString, chosen);
    QFETCH(int, frame);
    QFETCH(int, last);
    QFETCH(QString, expected);
    QCOMPARE(SequenceFileName(chosen, frame, FrameRange{0, last}), expected);
  }

  void frameRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("range") << QStringLiteral("3-11") << true << 3 << 11;
    QTest::newRow("single") << QStringLiteral("4") << true << 4 << 4;
    // Parsing checks the form alone. That the range runs backwards is found later by the exporter,
    // as the "reversed range" row of requestsRefused shows.
    QTest::newRow("reversed parses, fits nothing") << QStringLiteral("5-2") << true << 5 << 2;
    // The 0 and 0 in the invalid rows only fill the columns; the test returns before fetching
    // them.
    QTest::newRow("negative") << QStringLiteral("-1-3") << false << 0 << 0;
    QTest::newRow("blank") << QStringLiteral("1 - 3") << false << 0 << 0;
    QTest::newRow("open end") << QStringLiteral("1-") << false << 0 << 0;
    // Eleven nines exceed the largest 32-bit int, 2147483647, and must be refused instead of
    // wrapping to some other frame.
    QTest::newRow("too long to be a frame") << QStringLiteral("99999999999") << false << 0 << 0;
    QTest::newRow("words") << QStringLiteral("all") << false << 0 << 0;
  }

  void frameRanges() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const std::optional<FrameRange> range = FrameRange::Parse(text);
    QCOMPARE(range.has_value(), valid);
    if (!valid) return;
    QFETCH(int, first);
    QFETCH(int, last);
    QCOMPARE(*range, (FrameRange{first, last}));
  }

  void requestsRefused_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<FrameRange>("frames");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<ExportError>("error");
    const QSize ok = kSize;
    // The source in the test has three frames, numbered 0 to 2, so 4 lies past its end.
    QTest::newRow("range past the end") << ExportFormat::Pdf << FrameRange{0, 4} << 1.0 << ok << ExportError::BadRange;
    QTest::newRow("reversed range") << ExportFormat::Pdf << FrameRange{2, 1} << 1.0 << ok << ExportError::BadRange;
    // Frames 0 and 1 both exist, so the refusal comes from the number of frames and not from the
    // range.
    QTest::newRow("SVG of two frames") << ExportFormat::Svg << FrameRange{0, 1} << 1.0 << ok
                                       << ExportError::SingleFrameOnly;
    QTest::newRow("PNG of two frames") << ExportFormat::Png << FrameRange{0, 1} << 1.0 << ok
                                       << ExportError::SingleFrameOnly;
    QTest::newRow("zero scale") << ExportFormat::Png << FrameRange{0, 0} << 0.0 << ok << ExportError::BadScale;
    // Comparisons with NaN are false, so a plain test such as "scale <= 0" would let it through;
    // the same holds for the PDF row below.
    QTest::newRow("scale not a number") << ExportFormat::Png << FrameRange{0, 0} << qQNaN() << ok
                                        << ExportError::BadScale;
    // Vector kinds take no scale, but a wrong one is still refused.
    QTest::newRow("SVG at zero scale") << ExportFormat::Svg << FrameRange{0, 0} << 0.0 << ok << ExportError::BadScale;
    QTest::newRow("SVG at a negative scale") << ExportFormat::Svg << FrameRange{0, 0} << -2.0 << ok
                                             << ExportError::BadScale;
    QTest::newRow("PDF at scale not a number") << ExportFormat::Pdf << FrameRange{0, 2} << qQNaN() << ok
                                               << ExportError::BadScale;
    QTest::newRow("PDF at an infinite scale") << ExportFormat::Pdf << FrameRange{0, 2} << qInf() << ok
                                              << ExportError::BadScale;
    // 1100 x 16 gives 17600 pixels in width but just 160 in height, so one long side is enough for
    // the refusal even though the area is small.
    QTest::newRow("too large") << ExportFormat::PngSequence << FrameRange{0, 0} << 16.0 << QSize(1100, 10)
                               << ExportError::PictureTooLarge;
    // 4 x 0.1 = 0.4, which leaves no whole pixel, although the size and the scale are each valid.
    QTest::newRow("scaled to nothing") << ExportFormat::Png << FrameRange{0, 0} << 0.1 << QSize(4, 4)
                                       << ExportError::EmptyPicture;
    QTest::newRow("no picture") << ExportFormat::Svg << FrameRange{0, 0} << 1.0 << QSize(0, 10)
                                << ExportError::EmptyPicture;
  }

  // A request that cannot be met writes nothing and says why.
  void requestsRefused() {
    QFETCH(ExportFormat, format);
    QFETCH(FrameRange, frames);
    QFETCH(double, scale);
    QFETCH(QSize, size);
    QFETCH(ExportError, error);
    const CListedFrames source(MovingArch(3, 10), 24);
    QTemporaryDir folder;
    ExportRequest request = Request(folder.filePath(QStringLiteral("x.") + export_format::Suffix(format)), format,
                                    frames, scale);
    request.pictureSize = size;
    const ExportResult result = CExporter(source).Run(request);
    QCOMPARE(result.status, ExportStatus::Failed);
    QCOMPARE(result.error, error);
    QCOMPARE(FilesIn(folder.path()), QStringList());
  }

  void cancelLeavesNoFile_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<int>("cancelAt");
    for (ExportFormat format : export_format::All()) {
      const QByteArray name = export_format::Suffix(format).toLatin1();
      // A single picture has no middle to cancel in, so it is stopped at the report of 0 done. The
      // other formats stop at 2 of the 4 frames the test gives them.
      if (export_format::IsSingleFrame(format)) {
        QTest::newRow((name + " before it starts").constData()) << format << 0;
      } else {
        // The addition keeps the sequence's row name apart from that of the single PNG.
        QTest::newRow((name + (format == ExportFormat::PngSequence ? "-sequence" : "") + " half-way").constData())
            << format << 2;
      }
    }
  }

  // A cancelled export leaves the folder as it was: no file under the chosen
  // name, no temporary file, an older file of that name intact.
  void cancelLeavesNoFile() {
    QFETCH(ExportFormat, format);
    QFETCH(int, cancelAt);
    const bool single = export_format::IsSingleFrame(format);
    const CListedFrames frames(MovingArch(single ? 1 : 4, 10), 24);
    CExporter exporter(frames);
    if (export_format::IsMovie(format) && exporter.EncoderProgram().isEmpty()) QSKIP("ffmpeg is not installed");
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("out.") + export_format::Suffix(format));
    QFile old(file);
    // Written first so that the test can tell an untouched file from one replaced or removed. For
    // the sequence it is a bystander, since the frames' names carry numbers, and a frame left
    // behind would show in the listing.
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older");
    old.close();
    const ExportResult result =
        exporter.Run(Request(file, format, {0, frames.FrameCount() - 1}), [&](int done, int total) {
          // Returning false cancels. The total is part of the condition, so if the exporter
          // announced a wrong number of frames it would never be cancelled and the status check
          // would fail.
          return !(done == cancelAt && total == frames.FrameCount());
        });
    QCOMPARE(result.status, ExportStatus::Cancelled);
    QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("out.") + export_format::Suffix(format)});
    // Opens by name again, so it reads whatever file now stands there, not the one written above.
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("older"));
  }

  void failuresLeaveNoFile_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("encoder");
    QTest::addColumn<QString>("place");
    QTest::addColumn<ExportError>("error");
    QTest::newRow("PNG into a missing folder") << ExportFormat::Png << QString() << QStringLiteral("missing/out.png")
                                               << ExportError::CannotWrite;
    QTest::newRow("PDF into a file as folder") << ExportFormat::Pdf << QString() << QStringLiteral("plain/out.pdf")
                                               << ExportError::CannotWrite;
    QTest::newRow("SVG over a folder") << ExportFormat::Svg << QString() << QStringLiteral("folder")
                                       << ExportError::OutputIsFolder;
    QTest::newRow("sequence over a folder") << ExportFormat::PngSequence << QString()
                                            << QStringLiteral("folder_0.png") << ExportError::OutputIsFolder;
    // "none" stands for an empty encoder name, which the test sets explicitly. An empty cell
    // leaves the exporter's own choice of encoder in place.
    QTest::newRow("movie without encoder") << ExportFormat::Mp4 << QStringLiteral("none")
                                           << QStringLiteral("out.mp4") << ExportError::EncoderMissing;
    // /bin/false starts properly, takes no frames and exits with a failure, so the exporter has to
    // cope with an encoder that ends before its input does.
    QTest::newRow("encoder that fails") << ExportFormat::WebM << QStringLiteral("/bin/false")
                                        << QStringLiteral("out.webm") << ExportError::EncoderFailed;
    // A named program that cannot be started counts as a failed encoder; EncoderMissing is for
    // when no program is set at all.
    QTest::newRow("encoder that is not there") << ExportFormat::Gif << QStringLiteral("/nonexistent/ffmpeg")
                                               << QStringLiteral("out.gif") << ExportError::EncoderFailed;
  }

  // A failed export says why and leaves no partial or temporary file.
  void failuresLeaveNoFile() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, encoder);
    QFETCH(QString, place);
    QFETCH(ExportError, error);
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder")));
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("folder_0.png")));
    QFile plain(folder.filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QStringList before = FilesIn(folder.path());

    const CAnimationFrames frames = OneDrawing(Arch());
    CExporter exporter(frames);
    if (!encoder.isEmpty()) exporter.SetEncoderProgram(encoder == QLatin1String("none") ? QString() : encoder);
    // For the sequence the table names the blocked output, not the chosen name: choosing
    // folder.png for frame 0 leads to folder_0.png, which is the folder made above.
    const QString target = place == QLatin1String("folder_0.png") ? QStringLiteral("folder.png") : place;
    const ExportResult result = exporter.Run(Request(folder.filePath(target), format));
    QCOMPARE(result.status, ExportStatus::Failed);
    QCOMPARE(result.error, error);
    if (error != ExportError::EncoderMissing) QVERIFY(!result.detail.isEmpty());
    QCOMPARE(FilesIn(folder.path()), before);
    // Checked separately because FilesIn does not list folders, so a replaced or removed one would
    // not show there in the same way.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("folder"))).isDir());
  }

  void encoderAfterTheLastFrame_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("cancelWhileFinishing");
    QTest::addColumn<ExportStatus>("status");
    QTest::addColumn<QByteArray>("written");
    // The encoder's output file is its last argument.
    QTest::newRow("finishes the file") << QStringLiteral("cat >/dev/null; printf movie > \"$out\"") << false
                                       << ExportStatus::Done << QByteArray("movie");
    QTest::newRow("cancelled while it finishes")
        << QStringLiteral("cat >/dev/null; printf part > \"$out\"; exec sleep 30")
        << true << ExportStatus::Cancelled << QByteArray();
    QTest::newRow("fails after the last frame")
        << QStringLiteral("cat >/dev/null; printf part > \"$out\"; echo broken >&2; exit 3")
        << false << ExportStatus::Failed << QByteArray();
  }

  // After the last frame the encoder still works on the file. Meanwhile the
  // progress is told again, so a cancel there stops it at once, and only a
  // movie the encoder finished well takes the chosen name.
  void encoderAfterTheLastFrame() {
    QFETCH(QString, script);
    QFETCH(bool, cancelWhileFinishing);
    QFETCH(ExportStatus, status);
    QFETCH(QByteArray, written);
    // The script gets a folder of its own, so the listing of the output folder shows nothing but
    // what the export made.
    QTemporaryDir tools;
    const QString encoder = tools.filePath(QStringLiteral("encoder"));
    QFile file(encoder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The loop walks through the arguments and leaves the last one, the output file, in "out" for
    // the row's script.
    file.write(("#!/bin/sh\nfor a; do out=$a; done\n" + script + "\n").toUtf8());
    // Closing writes the buffered text to disk, and Linux refuses to execute a file that is still
    // open for writing.
    file.close();
    QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));

    const CListedFrames frames(MovingArch(3, 10), 24);
    CExporter exporter(frames);
    exporter.SetEncoderProgram(encoder);
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("out.mp4"));
    int toldAllDone = 0;
    const ExportResult result = exporter.Run(Request(target, ExportFormat::Mp4, {0, 2}), [&](int done, int total) {
      if (done == total) ++toldAllDone;
      // The first report with done equal to total comes when the last frame is through. The cancel
      // waits for the second, so it falls in the time when the encoder is finishing; if the report
      // were not repeated, the export would not be cancelled and the status would differ.
      return !(cancelWhileFinishing && toldAllDone > 1);
    });
    QCOMPARE(result.status, status);
    if (status == ExportStatus::Failed) {
      QCOMPARE(result.error, ExportError::EncoderFailed);
      // The script's message on its error channel must reach the user through the result's detail.
      QVERIFY2(result.detail.contains(QStringLiteral("broken")), qPrintable(result.detail));
    }
    if (written.isEmpty()) {
      QCOMPARE(FilesIn(folder.path()), QStringList());
    } else {
      QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("out.mp4")});
      QFile movie(target);
      QVERIFY(movie.open(QIODevice::ReadOnly));
      QCOMPARE(movie.readAll(), written);
    }
  }

  // Export reads the frames and changes nothing of the drawing.
  void drawingIsUntouched() {
    Paths paths = Arch();
    // A selection other than the default makes it visible if exporting cleared or changed it.
    paths[0].m_selected = {0, 3};
    const Paths before = paths;
    const CAnimationFrames frames = OneDrawing(paths);
    QTemporaryDir folder;
    // Formats that need no encoder, so this test runs on every machine.
    for (ExportFormat format : {ExportFormat::Svg, ExportFormat::Png, ExportFormat::Pdf}) {
      QVERIFY(CExporter(frames).Run(Request(folder.filePath(QStringLiteral("d.") + export_format::Suffix(format)), format)).Ok());
    }
    const std::vector<CFrameLayer> layers = frames.Layers(0);
    QCOMPARE(layers.size(), std::size_t{1});
    QCOMPARE(layers[0].paths.size(), before.size());
    QCOMPARE(layers[0].paths[0].m_points, before[0].m_points);
    QCOMPARE(layers[0].paths[0].m_selected, before[0].m_selected);
  }

  void followsALink_data() {
    QTest::addColumn<bool>("realExists");
    QTest::addColumn<bool>("throughAnotherLink");
    QTest::newRow("to a file") << true << false;
    // As a drawing's save does: the file the link names is made.
    QTest::newRow("to a missing file") << false << false;
    QTest::newRow("to a link to a file") << true << true;
  }

  // A link under the chosen name stays a link, as does every link of a
  // chain; the file they lead to gets the picture.
  void followsALink() {
    QFETCH(bool, realExists);
    QFETCH(bool, throughAnotherLink);
    QTemporaryDir folder;
    const QString real = folder.filePath(QStringLiteral("real.svg"));
    const QString middle = folder.filePath(QStringLiteral("middle.svg"));
    const QString link = folder.filePath(QStringLiteral("link.svg"));
    if (realExists) {
      QFile old(real);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.close();
    }
    // The target is a relative name, which is resolved from the folder of the link and not from
    // the working directory. An exporter that read the link's text without its folder would write
    // somewhere else.
    if (throughAnotherLink) QVERIFY(QFile::link(QStringLiteral("real.svg"), middle));
    QVERIFY(QFile::link(throughAnotherLink ? QStringLiteral("middle.svg") : QStringLiteral("real.svg"), link));
    const CAnimationFrames frames = OneDrawing(Arch());
    QVERIFY(CExporter(frames).Run(Request(link, ExportFormat::Svg)).Ok());
    // Renaming a finished file over the link would replace the link itself, so the output has to
    // be placed at the end of the chain.
    QVERIFY(QFileInfo(link).isSymLink());
    if (throughAnotherLink) QVERIFY(QFileInfo(middle).isSymLink());
    QVERIFY(QFileInfo(real).isFile());
    // The older file was created empty, so a size above zero proves that the new picture arrived
    // there.
    QVERIFY(QFileInfo(real).size() > 0);
  }

  void outputsRefused_data() {
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QString>("blocker");
    QTest::addColumn<ExportError>("error");
    const std::vector<std::pair<QString, ExportError>> blockers{
        {QStringLiteral("folder"), ExportError::OutputIsFolder},
        {QStringLiteral("named pipe"), ExportError::OutputIsPipe},
        {QStringLiteral("device"), ExportError::OutputIsDevice},
        {QStringLiteral("socket"), ExportError::OutputIsSocket},
        {QStringLiteral("write-protected file"), ExportError::OutputWriteProtected},
        {QStringLiteral("dangling link"), ExportError::OutputLinkFolderMissing},
        {QStringLiteral("the drawing"), ExportError::OutputIsDrawing},
        {QStringLiteral("link to the drawing"), ExportError::OutputIsDrawing}};
    for (ExportFormat format : export_format::All()) {
      // One movie kind stands for all: they share the file handling.
      if (format == ExportFormat::Gif || format == ExportFormat::WebM) continue;
      for (const auto& [blocker, error] : blockers) {
        const QString name = export_format::Suffix(format) +
                             (format == ExportFormat::PngSequence ? QStringLiteral("-sequence") : QString());
        QTest::newRow(qPrintable(name + QStringLiteral(" onto a ") + blocker)) << format << blocker << error;
      }
    }
  }

  // What the export may not replace is refused before anything is written,
  // naming the file; for a sequence the blocker is the middle frame's name.
  // The drawing's file, though the export only reads the frames, is never
  // an output, by whatever name it is reached.
  void outputsRefused() {
    QFETCH(ExportFormat, format);
    QFETCH(QString, blocker);
    QFETCH(ExportError, error);
    QTemporaryDir folder;
    const QString drawing = folder.filePath(QStringLiteral("arch.nmlf"));
    QFile file(drawing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the drawing");
    file.close();
    const bool sequence = format == ExportFormat::PngSequence;
    const QString chosen = folder.filePath(QStringLiteral("out.") + export_format::Suffix(format));
    ExportRequest request = Request(chosen, format, sequence ? FrameRange{0, 2} : FrameRange{0, 0});
    // The drawing's path is handed over as the bytes of the file system's encoding, hence
    // encodeName and not a UTF-8 conversion.
    request.drawing = QFile::encodeName(drawing).toStdString();
    // For frames 0 to 2 this is the name of frame 1. With the first and last names free, a check
    // of just one end of the range would miss it.
    const QString blocked = sequence ? SequenceFileName(chosen, 1, request.frames) : chosen;
    if (blocker == QLatin1String("the drawing")) {
      // Moves the drawing itself to the output's name, and the request then has to follow it to
      // the new place.
      QVERIFY(QFile::rename(drawing, blocked));
      request.drawing = QFile::encodeName(blocked).toStdString();
    } else if (blocker == QLatin1String("link to the drawing")) {
      QVERIFY(QFile::link(drawing, blocked));
    } else if (!MakeBlocker(blocker, blocked)) {
      QSKIP("that kind of file cannot be made here");
    }
    // Records the folder with the blocker already in it. FilesIn would not do, as it leaves out
    // folders.
    const QStringList before = FolderState(folder.path());

    const CListedFrames frames(MovingArch(3, 10), 24);
    CExporter exporter(frames);
    // Never started: the names are refused first.
    exporter.SetEncoderProgram(QStringLiteral("/bin/false"));
    const ExportResult result = exporter.Run(request);
    QCOMPARE(result.status, ExportStatus::Failed);
    QCOMPARE(result.error, error);
    QCOMPARE(result.detail, blocked);
    QCOMPARE(FolderState(folder.path()), before);
  }

  // A name taken by a folder while the frames were being made: the files
  // already made do not take their names, and the older picture stays.
  void nameTakenWhileWriting() {
    QTemporaryDir folder;
    const QString chosen = folder.filePath(QStringLiteral("walk.png"));
    QFile older(folder.filePath(QStringLiteral("walk_0.png")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older");
    older.close();
    const CListedFrames frames(MovingArch(3, 10), 24);
    const ExportResult result =
        CExporter(frames).Run(Request(chosen, ExportFormat::PngSequence, {0, 2}), [&](int done, int total) {
          // At this point the check made before writing has passed, so the exporter must look
          // again before it gives the files their names. A repeated report does no harm, because a
          // second mkdir simply fails.
          if (done == total) QDir(folder.path()).mkdir(QStringLiteral("walk_2.png"));
          return true;
        });
    QCOMPARE(result.error, ExportError::OutputIsFolder);
    // Frame 1 was finished too and its name was free, yet walk_1.png must not appear: the files of
    // a sequence take their names together or not at all.
    QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("walk_0.png")});
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("older"));
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("walk_2.png"))).isDir());
  }

  void commitReplacesOnlyAFile_data() {
    QTest::addColumn<QString>("blocker");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("named pipe") << QStringLiteral("named pipe");
    QTest::newRow("socket") << QStringLiteral("socket");
    QTest::newRow("device") << QStringLiteral("device");
  }

  // Something other than a file that comes under the name after the last
  // check is still not replaced: the commit finds it and leaves it there.
  void commitReplacesOnlyAFile() {
    QFETCH(QString, blocker);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("out.png"));
    {
      // The block ends the target's life before the last check, so that its clean-up is part of
      // what is tested.
      CExportTarget target(name);
      QVERIFY(target.Create());
      QVERIFY(target.Write("picture"));
      // A device is a link to one here for an unprivileged run, and a link
      // is followed only when the target is made.
      if (!MakeBlocker(blocker, name) || QFileInfo(name).isSymLink()) QSKIP("that kind of file cannot be made here");
      // Taken after Create and Write, so it includes whatever the target keeps in the folder until
      // it is destroyed.
      const QStringList before = FolderState(folder.path());
      QVERIFY(!target.Commit());
      QVERIFY(!target.ErrorText().isEmpty());
      QCOMPARE(FolderState(folder.path()), before);
    }
    // One entry is left, the blocker: the uncommitted output went away with the target.
    QCOMPARE(FolderState(folder.path()).size(), 1);
  }

  void undoPutsBackWhatWasThere_data() {
    QTest::addColumn<bool>("older");
    QTest::newRow("an older file") << true;
    QTest::newRow("nothing") << false;
  }

  // A file that took its name gives it back: the older file returns, or the
  // name is free again, and no temporary file is left.
  void undoPutsBackWhatWasThere() {
    QFETCH(bool, older);
    QTemporaryDir folder;
    const QString name = folder.filePath(QStringLiteral("out.png"));
    if (older) {
      // The file object lives in this block alone, so "older" is flushed and closed before the
      // folder's state is recorded.
      QFile file(name);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write("older");
    }
    const QStringList before = FolderState(folder.path());
    {
      CExportTarget target(name);
      QVERIFY(target.Create());
      QVERIFY(target.Write("newer"));
      QVERIFY(target.Commit());
      // Confirms that the new content really took the name; otherwise an Undo that did nothing
      // would pass.
      QFile placed(name);
      QVERIFY(placed.open(QIODevice::ReadOnly));
      QCOMPARE(placed.readAll(), QByteArray("newer"));
      QVERIFY(target.Undo());
    }
    // Compared after the target is gone, so an older file set aside for Undo must have been moved
    // back and not merely copied.
    QCOMPARE(FolderState(folder.path()), before);
  }

  // A folder that refuses new files: the export fails with the system's reason.
  void refusedFolder() {
    if (::geteuid() == 0) QSKIP("permissions do not bind the superuser");
    QTemporaryDir folder;
    // Read and execute without write lets the folder be entered and listed, but no entry can be
    // created in it.
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const CAnimationFrames frames = OneDrawing(Arch());
    const ExportResult result = CExporter(frames).Run(Request(folder.filePath(QStringLiteral("a.png")), ExportFormat::Png));
    // Restored before the checks, because a failing check returns at once and would leave the
    // folder write-protected.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result.error, ExportError::CannotWrite);
    QVERIFY(!result.detail.isEmpty());
    QCOMPARE(FilesIn(folder.path()), QStringList());
  }

  // The output replaces an existing file and keeps its permissions; a new
  // file gets the usual ones.
  void replacesAnExistingFile() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("picture.png"));
    QFile old(file);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("not a picture");
    old.close();
    // Mode 0640 differs from the 0600 typical of temporary files and from the 0644 a new file
    // usually gets, so finding it afterwards means it was carried over.
    const QFileDevice::Permissions kept = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, kept));
    const CAnimationFrames frames = OneDrawing(Arch());
    QVERIFY(CExporter(frames).Run(Request(file, ExportFormat::Png)).Ok());
    // The old text is no image and would load as a null QImage of size 0 x 0, so the right size
    // proves the replacement.
    QCOMPARE(QImage(file).size(), kSize);
    // Qt reports the User bits for whoever runs the test, in addition to the owner's. They are
    // masked out because "kept" does not contain them.
    QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
             kept);
    const QString fresh = folder.filePath(QStringLiteral("fresh.png"));
    QVERIFY(CExporter(frames).Run(Request(fresh, ExportFormat::Png)).Ok());
    // The other bits depend on the umask of the environment, so just the owner's right to read is
    // required.
    QVERIFY(QFileInfo(fresh).permissions().testFlag(QFileDevice::ReadOwner));
    // Removed so that the listing below shows whether either export left something behind.
    QVERIFY(QFile::remove(fresh));
    QCOMPARE(FilesIn(folder.path()), QStringList{QStringLiteral("picture.png")});
  }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the code moc
// generates for it has to be included after the class.
QTEST_MAIN(TestExport)
#include "TestExport.moc"
