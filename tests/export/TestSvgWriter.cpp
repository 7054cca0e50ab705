// The SVG the clipboard offers other programs and the SVG export: path data,
// stroke and fill of each path's style, and the layers' groups.
#include <QtTest>

#include <QXmlStreamReader>

#include <map>
#include <vector>

#include "export/SvgWriter.h"

using Points = std::vector<CPoint>;
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(PathStyle)

namespace {

using Attributes = std::map<QString, QString>;

// The attributes of every element of one name, in document order.
std::vector<Attributes> ElementsNamed(const QByteArray& svg, const QString& name) {
  std::vector<Attributes> found;
  QXmlStreamReader xml(svg);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != name) continue;
    Attributes& attributes = found.emplace_back();
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
      attributes[attribute.name().toString()] = attribute.value().toString();
    }
  }
  if (xml.hasError()) qWarning() << xml.errorString();
  return found;
}

// What an SVG reader paints a path of the export with: its own attributes
// over those of its layer's group.
Attributes Effective(const Attributes& group, const Attributes& path) {
  Attributes merged = group;
  merged.erase(QStringLiteral("id"));
  for (const auto& [name, value] : path) merged[name] = value;
  return merged;
}

PathStyle Style(Rgba stroke, std::int32_t widthMilli, std::optional<Rgba> fill, bool closed) {
  PathStyle style;
  style.stroke = stroke;
  style.widthMilli = widthMilli;
  style.fill = fill;
  style.closed = closed;
  return style;
}

const Points kArch{{0, 0}, {1, -1}, {2, 1}, {30, 40}};

}  // namespace

class TestSvgWriter : public QObject {
  Q_OBJECT

 private slots:
  // The path data the clipboard and the export share: whole cubic segments,
  // so that a point list of another length still makes valid SVG.
  void svgPathDataHasWholeSegmentsOnly_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<QString>("data");
    QTest::newRow("none") << Points{} << QString();
    QTest::newRow("one point") << Points{{-7, 8}} << "M -7 8";
    QTest::newRow("two segments") << Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}
                                  << "M 0 0 C 1 1 2 2 3 3 4 4 5 5 6 6";
    QTest::newRow("dangling points") << Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}
                                     << "M 0 0 C 1 1 2 2 3 3";
  }

  void svgPathDataHasWholeSegmentsOnly() {
    QFETCH(Points, points);
    QFETCH(QString, data);
    QCOMPARE(svg_writer::PathData(points), data);
  }

  // A closed path ends its data with a close, after its whole segments.
  void svgPathDataClosesAClosedPath() {
    QCOMPARE(svg_writer::PathData({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, true), QString("M 0 0 C 1 1 2 2 3 3 Z"));
    QCOMPARE(svg_writer::PathData({}, true), QString());
  }

  // Paths of the default style, on the clipboard and in an export, give
  // exactly the SVG they gave before paths had styles.
  void defaultStylesKeepTheirSvg() {
    const std::vector<CBezierPath> lower{CBezierPath::FromPoints(kArch), CBezierPath(CPoint{-7, 8})};
    const std::vector<CBezierPath> upper{CBezierPath::FromPoints({{5, 5}, {10, 5}, {15, 5}, {20, 5}})};
    const std::vector<CFrameLayer> layers{CFrameLayer{"ink & <paint>", lower}, CFrameLayer{"top", upper}};
    const QByteArray pen = R"(fill="none" stroke="#000000" stroke-width="4" stroke-linecap="butt" )"
                           R"(stroke-linejoin="miter" stroke-miterlimit="10")";
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" ";
    QCOMPARE(svg_writer::Write(layers, QSize(120, 90)),
             head + "width=\"120\" height=\"90\" viewBox=\"0 0 120 90\">\n"
                    "<rect width=\"120\" height=\"90\" fill=\"#ffffff\"/>\n"
                    "<g id=\"layer1\" " + pen + ">\n"
                    "<title>ink &amp; &lt;paint&gt;</title>\n"
                    "<path d=\"M 0 0 C 1 -1 2 1 30 40\"/>\n"
                    "<path d=\"M -7 8\"/>\n"
                    "</g>\n"
                    "<g id=\"layer2\" " + pen + ">\n"
                    "<title>top</title>\n"
                    "<path d=\"M 5 5 C 10 5 15 5 20 5\"/>\n"
                    "</g>\n"
                    "</svg>\n");
    QCOMPARE(svg_writer::WritePaths(lower),
             head + "width=\"41\" height=\"45\" viewBox=\"-9 -3 41 45\">\n"
                    "<path d=\"M 0 0 C 1 -1 2 1 30 40\" " + pen + "/>\n"
                    "<path d=\"M -7 8\" " + pen + "/>\n"
                    "</svg>\n");
  }

  // Each path's style as SVG paint: colours, their alpha as opacities, the
  // width, none for what paints nothing, and a close for a closed path.
  void svgCarriesEachPathsStyle_data() {
    QTest::addColumn<PathStyle>("style");
    QTest::addColumn<QString>("fill");
    QTest::addColumn<QString>("fillOpacity");
    QTest::addColumn<QString>("stroke");
    QTest::addColumn<QString>("strokeOpacity");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("data");
    const QString open = "M 0 0 C 1 -1 2 1 30 40";
    const QString closed = open + " Z";
    QTest::newRow("default") << PathStyle{} << "none" << "" << "#000000" << "" << "4" << open;
    QTest::newRow("red fill, closed") << Style(Rgba{0, 0, 255, 255}, 2500, Rgba{255, 0, 0, 255}, true) << "#ff0000"
                                      << "" << "#0000ff" << "" << "2.5" << closed;
    QTest::newRow("translucent stroke and fill")
        << Style(Rgba{16, 32, 48, 128}, 250, Rgba{1, 2, 3, 64}, false) << "#010203" << "0.251" << "#102030" << "0.502"
        << "0.25" << open;
    QTest::newRow("no stroke by width") << Style(Rgba{9, 9, 9, 255}, 0, Rgba{0, 128, 0, 255}, true) << "#008000" << ""
                                        << "none" << "" << "" << closed;
    QTest::newRow("no stroke by alpha") << Style(Rgba{0, 0, 0, 0}, 4000, std::nullopt, false) << "none" << ""
                                        << "none" << "" << "" << open;
    QTest::newRow("fill without alpha") << Style(Rgba::Black(), 1000000, Rgba{255, 0, 0, 0}, false) << "none" << ""
                                        << "#000000" << "" << "1000" << open;
    QTest::newRow("widest with fractions") << Style(Rgba::Black(), 999999, std::nullopt, false) << "none" << ""
                                           << "#000000" << "" << "999.999" << open;
  }

  void svgCarriesEachPathsStyle() {
    QFETCH(PathStyle, style);
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints(kArch, style)};

    QFETCH(QString, fill);
    QFETCH(QString, fillOpacity);
    QFETCH(QString, stroke);
    QFETCH(QString, strokeOpacity);
    QFETCH(QString, width);
    QFETCH(QString, data);
    Attributes expected{{"stroke-linecap", "butt"}, {"stroke-linejoin", "miter"}, {"stroke-miterlimit", "10"}};
    const std::pair<QString, QString> given[] = {{"fill", fill},     {"fill-opacity", fillOpacity},
                                                 {"stroke", stroke}, {"stroke-opacity", strokeOpacity},
                                                 {"stroke-width", width}, {"d", data}};
    for (const auto& [attribute, value] : given) {
      if (!value.isEmpty()) expected[attribute] = value;
    }

    // On the clipboard each path carries its whole style.
    const std::vector<Attributes> copied = ElementsNamed(svg_writer::WritePaths(paths), "path");
    QCOMPARE(copied.size(), std::size_t{1});
    QCOMPARE(copied[0], expected);

    // In an export the path adds to its group's style what it needs.
    const std::vector<CFrameLayer> layers{CFrameLayer{"L", paths}};
    const QByteArray exported = svg_writer::Write(layers, QSize(50, 50));
    const std::vector<Attributes> groups = ElementsNamed(exported, "g");
    const std::vector<Attributes> drawn = ElementsNamed(exported, "path");
    QCOMPARE(groups.size(), std::size_t{1});
    QCOMPARE(drawn.size(), std::size_t{1});
    Attributes effective = Effective(groups[0], drawn[0]);
    // Where nothing is stroked, a width inherited from the group is moot.
    if (expected.count("stroke-width") == 0) effective.erase("stroke-width");
    QCOMPARE(effective, expected);
  }

  // The clipboard's view box holds half the widest stroke around the points,
  // rounded up to whole units; paths that stroke nothing need no room.
  void svgViewBoxHoldsTheWidestStroke_data() {
    QTest::addColumn<PathStyle>("wide");
    QTest::addColumn<QString>("viewBox");
    QTest::newRow("default") << PathStyle{} << "-2 -3 34 45";
    QTest::newRow("10.5 wide") << Style(Rgba::Black(), 10500, std::nullopt, false) << "-6 -7 42 53";
    QTest::newRow("no stroke, filled") << Style(Rgba::Black(), 0, Rgba::Black(), true) << "-2 -3 34 45";
  }

  void svgViewBoxHoldsTheWidestStroke() {
    QFETCH(PathStyle, wide);
    QFETCH(QString, viewBox);
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints(kArch, wide), CBezierPath::FromPoints({{1, 1}})};
    const std::vector<Attributes> svg = ElementsNamed(svg_writer::WritePaths(paths), "svg");
    QCOMPARE(svg.size(), std::size_t{1});
    QCOMPARE(svg[0].at("viewBox"), viewBox);
  }

  // A hidden layer is left out of an export, the others keep their numbers,
  // and a layer's opacity is its group's.
  void svgLeavesOutHiddenLayersAndKeepsOpacity() {
    const std::vector<CBezierPath> a{CBezierPath::FromPoints(kArch)};
    const std::vector<CBezierPath> b{CBezierPath::FromPoints({{5, 5}, {10, 5}, {15, 5}, {20, 5}})};
    const std::vector<CBezierPath> c{CBezierPath::FromPoints({{7, 7}})};
    const std::vector<CFrameLayer> layers{CFrameLayer{"bottom", a, true, 100}, CFrameLayer{"hidden", b, false, 100},
                                          CFrameLayer{"half", c, true, 50}, CFrameLayer{"clear", c, true, 0}};
    const QByteArray svg = svg_writer::Write(layers, QSize(50, 50));
    const std::vector<Attributes> groups = ElementsNamed(svg, "g");
    QCOMPARE(groups.size(), std::size_t{3});
    QCOMPARE(groups[0].at("id"), QString("layer1"));
    QCOMPARE(groups[0].count("opacity"), std::size_t{0});
    QCOMPARE(groups[1].at("id"), QString("layer3"));
    QCOMPARE(groups[1].at("opacity"), QString("0.5"));
    QCOMPARE(groups[2].at("id"), QString("layer4"));
    QCOMPARE(groups[2].at("opacity"), QString("0"));
    QStringList data;
    for (const Attributes& path : ElementsNamed(svg, "path")) data << path.at("d");
    QCOMPARE(data, (QStringList{"M 0 0 C 1 -1 2 1 30 40", "M 7 7", "M 7 7"}));
  }

  void svgHasOneStrokedPathPerPath() {
    const std::vector<CBezierPath> paths{CBezierPath::FromPoints({{0, 0}, {1, -1}, {2, 1}, {30, 40}}),
                                         CBezierPath(CPoint{-7, 8})};
    const QByteArray svg = svg_writer::WritePaths(paths);
    QXmlStreamReader xml(svg);
    QStringList data;
    QString viewBox;
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement) continue;
      const QXmlStreamAttributes attributes = xml.attributes();
      if (xml.name() == QLatin1String("svg")) viewBox = attributes.value("viewBox").toString();
      if (xml.name() != QLatin1String("path")) continue;
      data.append(attributes.value("d").toString());
      QCOMPARE(attributes.value("fill").toString(), QString("none"));
      QCOMPARE(attributes.value("stroke").toString(), QString("#000000"));
      QCOMPARE(attributes.value("stroke-width").toString(), QString("4"));
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(data, (QStringList{"M 0 0 C 1 -1 2 1 30 40", "M -7 8"}));
    // Every point and half the pen width around it.
    QCOMPARE(viewBox, QString("-9 -3 41 45"));
  }
};

QTEST_APPLESS_MAIN(TestSvgWriter)
#include "TestSvgWriter.moc"
