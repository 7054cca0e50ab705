// The SVG the clipboard offers other programs: its path data and stroke.
#include <QtTest>

#include <QXmlStreamReader>

#include <vector>

#include "export/SvgWriter.h"

using Points = std::vector<CPoint>;
Q_DECLARE_METATYPE(Points)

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
