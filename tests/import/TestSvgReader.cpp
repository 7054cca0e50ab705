// The SVG reader: what each element, path command, transform, style and
// unit becomes, and what it refuses.
#include <QtTest>

#include <cmath>
#include <string>
#include <vector>

#include "export/SvgWriter.h"
#include "import/CSvgReader.h"
#include "import/SvgArc.h"

namespace {

// The two-argument arg fills both places in one pass, so a percent sign followed by a digit inside
// an attribute or the body is never taken for a place marker. Without root attributes the svg has
// neither size nor view box, and the coordinates of the body come through unscaled.
QByteArray Document(const QString& body, const QString& rootAttributes = {}) {
  return QString::fromUtf8("<svg xmlns='http://www.w3.org/2000/svg' %1>%2</svg>").arg(rootAttributes, body).toUtf8();
}

// "x,y x,y ..." for each path, " Z" after a closed one, paths joined by " | ".
QString Outline(const std::vector<CBezierPath>& paths) {
  // A path of n segments prints 3n + 1 points: its start, then two control points and an end for
  // each segment. A line from 1,2 to 11,22 thus reads "1,2 1,2 11,22 11,22". No paths give an
  // empty string, which is what rows expect for elements that draw nothing.
  QStringList described;
  for (const CBezierPath& path : paths) {
    QStringList points;
    for (const CPoint point : path.m_points) points.append(QStringLiteral("%1,%2").arg(point.x).arg(point.y));
    described.append(points.join(u' ') + (path.m_style.closed ? QStringLiteral(" Z") : QString()));
  }
  return described.join(QStringLiteral(" | "));
}

// Two digits a channel, padded with zeros, alpha last: red at alpha 128 gives #ff000080.
QString Hex(Rgba colour) {
  return QStringLiteral("#%1%2%3%4")
      .arg(colour.r, 2, 16, QLatin1Char('0'))
      .arg(colour.g, 2, 16, QLatin1Char('0'))
      .arg(colour.b, 2, 16, QLatin1Char('0'))
      .arg(colour.a, 2, 16, QLatin1Char('0'));
}

QString Describe(const PathStyle& style) {
  // A width of 0 is how the model says that nothing is stroked, so the colour is left out then.
  // Widths are in thousandths of a unit: stroke-width 3 prints as 3000. Whether the path is closed
  // is not described here; Outline shows that.
  const QString stroke = style.widthMilli == 0 ? QStringLiteral("none")
                                               : QStringLiteral("%1 %2").arg(Hex(style.stroke)).arg(style.widthMilli);
  return QStringLiteral("stroke %1, fill %2").arg(stroke, style.fill ? Hex(*style.fill) : QStringLiteral("none"));
}

// The document's paths, or the failure as text, so a row's failure says what came instead.
QString ReadOutline(const QByteArray& svg) {
  SvgDrawing drawing;
  const SvgResult result = CSvgReader::Read(svg, drawing);
  // pathCommands recognises a failure by the leading word "error", so this text must keep starting
  // with it.
  if (!result.Ok()) return QStringLiteral("error %1 at line %2").arg(static_cast<int>(result.error)).arg(result.line);
  return Outline(drawing.AllPaths());
}

QString ReadStyle(const QByteArray& svg) {
  SvgDrawing drawing;
  const SvgResult result = CSvgReader::Read(svg, drawing);
  if (!result.Ok()) return QStringLiteral("error %1").arg(static_cast<int>(result.error));
  const std::vector<CBezierPath> paths = drawing.AllPaths();
  // A row describes one style, so another number of paths is reported as a count. The check also
  // keeps front() from being called on an empty vector.
  if (paths.size() != 1) return QStringLiteral("%1 paths").arg(paths.size());
  return Describe(paths.front().m_style);
}

// How far the cubic strays from the ellipse (centre, radii, rotation),
// sampled along each segment, measured along the ray from the centre.
double LargestStray(const std::vector<QPointF>& points, QPointF centre, double rx, double ry, double degrees) {
  // Returns a distance in the units of the points, so callers can hold it against
  // svg_arc::kTolerance directly.
  const double phi = degrees * M_PI / 180.0;
  double largest = 0.0;
  // Neighbouring segments share an anchor, hence the step of 3: seven points are the segments 0 to
  // 3 and 3 to 6. A list of fewer than four points has no segment and gives 0.
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
    // Seventeen samples a segment, both ends included. The ends alone would not do, because a
    // cubic can leave the ellipse between two anchors that lie on it.
    for (int step = 0; step <= 16; ++step) {
      const double t = step / 16.0;
      const double u = 1.0 - t;
      const QPointF p = u * u * u * points[i] + 3 * u * u * t * points[i + 1] + 3 * u * t * t * points[i + 2] +
                        t * t * t * points[i + 3];
      const QPointF d = p - centre;
      // Turns the offset back by phi into the ellipse's own axes. With 90 degrees, the offset (0,
      // 20) becomes x = 20, y = 0 and is measured against rx, as it should be.
      const double x = std::cos(phi) * d.x() + std::sin(phi) * d.y();
      const double y = -std::sin(phi) * d.x() + std::cos(phi) * d.y();
      // reach is 1 on the ellipse, above 1 outside and below 1 inside. The ray meets the ellipse
      // at 1/reach of the point's distance, so the stray is |reach - 1| * distance / reach. With
      // both radii 20 and a point 21 from the centre, reach is 1.05 and the stray is 0.05 * 21 /
      // 1.05 = 1. The floor of 1e-12 avoids dividing by zero at the centre itself.
      const double reach = std::hypot(x / rx, y / ry);
      largest = std::max(largest, std::fabs(reach - 1.0) * std::hypot(x, y) / std::max(reach, 1e-12));
    }
  }
  return largest;
}

}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row. QFETCH finds a column by its name and type, so a change to either has to be made in
// both slots.
class TestSvgReader : public QObject {
  Q_OBJECT

 private slots:
  // Each kind of element, as anchors and control points; lines have their
  // control points on their ends.
  void elementsBecomePaths_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outline");
    QTest::newRow("line") << "<line x1='1' y1='2' x2='11' y2='22'/>"
                          << "1,2 1,2 11,22 11,22";
    QTest::newRow("polyline") << "<polyline points='0,0 10,0 10,10'/>"
                              << "0,0 0,0 10,0 10,0 10,0 10,10 10,10";
    // The fifth number has no partner and is dropped, while the points before it are kept; the
    // count alone is no reason to refuse the file.
    QTest::newRow("polyline, odd count") << "<polyline points='0 0 10 0 10'/>"
                                         << "0,0 0,0 10,0 10,0";
    // The edge back to the start is not a segment of its own: three corners give two segments, and
    // the closed flag stands for the third edge. The rectangle below does the same with four
    // corners and three segments.
    QTest::newRow("polygon") << "<polygon points='0,0 10,0 10,10'/>"
                             << "0,0 0,0 10,0 10,0 10,0 10,10 10,10 Z";
    QTest::newRow("rect") << "<rect x='1' y='2' width='10' height='20'/>"
                          << "1,2 1,2 11,2 11,2 11,2 11,22 11,22 11,22 1,22 1,22 Z";
    // Only rx is given, so ry takes the same value. The control points of a quarter circle lie
    // about 0.5523 of the radius from its ends. The first corner runs from 16,0 to 20,4, so they
    // are at x = 16 + 2.2 and y = 4 - 2.2, rounded to 18,0 and 20,2.
    QTest::newRow("rect, rounded")
        << "<rect width='20' height='10' rx='4'/>"
        << "4,0 4,0 16,0 16,0 18,0 20,2 20,4 20,4 20,6 20,6 20,8 18,10 16,10 16,10 4,10 4,10 2,10 0,8 0,6 0,6 0,4 0,4 "
           "0,2 2,0 4,0 Z";
    // Radii are cut to half the side, here from 30 to 10. The corners then meet, and the straight
    // sides between them have to vanish instead of leaving segments of no length: 13 points are
    // four quarter arcs and nothing else.
    QTest::newRow("rect, radius beyond half") << "<rect width='20' height='20' rx='30' ry='30'/>"
                                              << "10,0 16,0 20,4 20,10 20,16 16,20 10,20 4,20 0,16 0,10 0,4 4,0 10,0 Z";
    // A size of zero draws nothing, so no path may come out, not even a flat one. The circle of no
    // radius follows the same rule.
    QTest::newRow("rect of no width") << "<rect width='0' height='20'/>"
                                      << "";
    // Starts at the right and goes through the bottom, as y grows downwards. Unlike the polygon it
    // returns to its first point with a real segment, since the last quarter is curved and the
    // closed flag could only stand for a straight edge.
    QTest::newRow("circle") << "<circle cx='10' cy='10' r='10'/>"
                            << "20,10 20,16 16,20 10,20 4,20 0,16 0,10 0,4 4,0 10,0 16,0 20,4 20,10 Z";
    QTest::newRow("circle of no radius") << "<circle cx='10' cy='10' r='0'/>"
                                         << "";
    QTest::newRow("ellipse") << "<ellipse rx='20' ry='10'/>"
                             << "20,0 20,6 11,10 0,10 -11,10 -20,6 -20,0 -20,-6 -11,-10 0,-10 11,-10 20,-6 20,0 Z";
    QTest::newRow("path") << "<path d='M 0 0 C 1 2 3 4 5 6'/>"
                          << "0,0 1,2 3,4 5,6";
    // The model has one run of points to a path, so each further move command starts a new
    // CBezierPath with the same style.
    QTest::newRow("path, two subpaths") << "<path d='M0 0 L10 0 M20 20 L30 30'/>"
                                        << "0,0 0,0 10,0 10,0 | 20,20 20,20 30,30 30,30";
    QTest::newRow("nested groups and svg") << "<g><g><svg><g><line x2='5' y2='5'/></g></svg></g></g>"
                                           << "0,0 0,0 5,5 5,5";
    // Hiding a group hides what is in it; the line after the group shows that the effect ends with
    // the group.
    QTest::newRow("display none") << "<g style='display:none'><line x2='5' y2='5'/></g><line x2='1' y2='1'/>"
                                  << "0,0 0,0 1,1 1,1";
    QTest::newRow("shapes in defs are not drawn") << "<defs><line x2='5' y2='5'/></defs>"
                                                  << "";
  }

  void elementsBecomePaths() {
    QFETCH(QString, body);
    QFETCH(QString, outline);
    QCOMPARE(ReadOutline(Document(body)), outline);
  }

  // Every command of path data, absolute and relative, with implicit
  // repeats and the compact forms numbers may take.
  void pathCommands_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("outline");
    QTest::newRow("M L") << "M 10 20 L 30 40"
                         << "10,20 10,20 30,40 30,40";
    QTest::newRow("m l") << "m 10 20 l 30 40"
                         << "10,20 10,20 40,60 40,60";
    QTest::newRow("M repeats as L") << "M0 0 10 0 10 10"
                                    << "0,0 0,0 10,0 10,0 10,0 10,10 10,10";
    // Each repeated pair counts from the point before it, not from the first one: 5,5 then 15,5
    // then 15,15. The opening m has no current point yet and counts from 0,0.
    QTest::newRow("m repeats as l") << "m5 5 10 0 0 10"
                                    << "5,5 5,5 15,5 15,5 15,5 15,15 15,15";
    QTest::newRow("L repeats") << "M0 0 L1 1 2 2"
                               << "0,0 0,0 1,1 1,1 1,1 2,2 2,2";
    QTest::newRow("H V h v") << "M0 0 H10 V20 h-5 v-5"
                             << "0,0 0,0 10,0 10,0 10,0 10,20 10,20 10,20 5,20 5,20 5,20 5,15 5,15";
    QTest::newRow("C") << "M0 0 C 10 0 20 10 20 20"
                       << "0,0 10,0 20,10 20,20";
    QTest::newRow("c") << "M5 5 c 10 0 20 10 20 20"
                       << "5,5 15,5 25,15 25,25";
    QTest::newRow("C repeats") << "M0 0 C1 1 2 2 3 3 4 4 5 5 6 6"
                               << "0,0 1,1 2,2 3,3 4,4 5,5 6,6";
    // The first control point is the last one of the previous curve mirrored in the current point:
    // 2 * (10,0) - (10,10) = (10,-10).
    QTest::newRow("S reflects") << "M0 0 C0 10 10 10 10 0 S 20 -10 20 0"
                                << "0,0 0,10 10,10 10,0 10,-10 20,-10 20,0";
    QTest::newRow("s reflects") << "M0 0 C0 10 10 10 10 0 s 10 -10 10 0"
                                << "0,0 0,10 10,10 10,0 10,-10 20,-10 20,0";
    // After anything but a cubic there is nothing to mirror, so the first control point falls on
    // the current point, 10,0.
    QTest::newRow("S after a line") << "M0 0 L10 0 S 20 10 20 0"
                                    << "0,0 0,0 10,0 10,0 10,0 20,10 20,0";
    // The model holds cubics only. Each control point lies two thirds of the way from its end to
    // the quadratic's one control point: 0 + 2/3 * 30 = 20, and 60 - 2/3 * 30 = 40, both at y =
    // 20.
    QTest::newRow("Q") << "M0 0 Q 30 30 60 0"
                       << "0,0 20,20 40,20 60,0";
    QTest::newRow("q") << "M60 0 q 30 30 60 0"
                       << "60,0 80,20 100,20 120,0";
    // The quadratic's own control point is what gets mirrored, not the cubic one made from it: 2 *
    // (60,0) - (30,30) = (90,-30). Raised to a cubic, that gives 80,-20 and 100,-20.
    QTest::newRow("T reflects") << "M0 0 Q30 30 60 0 T120 0"
                                << "0,0 20,20 40,20 60,0 80,-20 100,-20 120,0";
    QTest::newRow("t reflects") << "M0 0 Q30 30 60 0 t60 0"
                                << "0,0 20,20 40,20 60,0 80,-20 100,-20 120,0";
    // Without a quadratic before it the control point is the current point, 0,0. The line stays
    // straight, but its second control point is at 30 - 2/3 * 30 = 10 and not on the end, as it
    // would be for L.
    QTest::newRow("T alone") << "M0 0 T30 0"
                             << "0,0 0,0 10,0 30,0";
    // The ends are one diameter apart, so the centre is 10,0 and the half circle becomes two
    // quarter segments. A sweep of 1 goes over the top, where y is negative; the next row goes the
    // other way.
    QTest::newRow("A") << "M0 0 A10 10 0 0 1 20 0"
                       << "0,0 0,-6 4,-10 10,-10 16,-10 20,-6 20,0";
    QTest::newRow("a, other sweep") << "M0 0 a10 10 0 0 0 20 0"
                                    << "0,0 0,6 4,10 10,10 16,10 20,6 20,0";
    // A flag is a single digit, so "0120" is the flags 0 and 1 followed by x = 20. Read as an
    // ordinary number it would swallow both flags and the coordinate.
    QTest::newRow("A, flags run together") << "M0 0 A10 10 0 0120 0"
                                           << "0,0 0,-6 4,-10 10,-10 16,-10 20,-6 20,0";
    QTest::newRow("A, zero radius") << "M0 0 A0 10 0 0 1 20 0"
                                    << "0,0 0,0 20,0 20,0";
    // An arc that ends where it starts is dropped without a trace, so the path begins with the
    // line that follows it.
    QTest::newRow("A, equal ends") << "M5 5 A10 10 0 0 1 5 5 L6 6"
                                   << "5,5 5,5 6,6 6,6";
    // No circle of radius 1 reaches across 20 units. The radii are scaled up until one just fits,
    // which is 10, so the result equals that of the plain "A" row.
    QTest::newRow("A, radii too small") << "M0 0 A1 1 0 0 1 20 0"
                                        << "0,0 0,-6 4,-10 10,-10 16,-10 20,-6 20,0";
    QTest::newRow("A, negative radii") << "M0 0 A-10 -10 0 0 1 20 0"
                                       << "0,0 0,-6 4,-10 10,-10 16,-10 20,-6 20,0";
    QTest::newRow("Z") << "M0 0 L10 0 L10 10 Z"
                       << "0,0 0,0 10,0 10,0 10,0 10,10 10,10 Z";
    // Closing puts the current point back at the start of the subpath. A drawing command right
    // after it starts a new path there, at 0,0 and not at 10,0.
    QTest::newRow("after Z, from the start") << "M0 0 L10 0 Z L20 20"
                                             << "0,0 0,0 10,0 10,0 Z | 0,0 0,0 20,20 20,20";
    // The relative move counts from the start of the closed subpath, which gives 5,5; counted from
    // the last point drawn it would be 15,5.
    QTest::newRow("z then m") << "M0 0 L10 0 z m5 5 l1 1"
                              << "0,0 0,0 10,0 10,0 Z | 5,5 5,5 6,6 6,6";
    // A second decimal point or a sign ends a number, so this reads 1.5, .5, then 1e1 and -2E1.
    // The line ends at 11.5,-19.5. Halves round away from zero, hence 2,1 and 12,-20.
    QTest::newRow("compact numbers") << "M1.5.5l1e1-2E1"
                                     << "2,1 2,1 12,-20 12,-20";
    // A comma before a command letter is no number list.
    QTest::newRow("comma before a command") << "M 1,2,L,3,4"
                                            << "error";
    // A move without a segment draws nothing and leaves no path; it is not an error either.
    QTest::newRow("a lone move") << "M 1 2"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void pathCommands() {
    QFETCH(QString, data);
    QFETCH(QString, outline);
    const QString read = ReadOutline(Document(QString::fromUtf8("<path d='%1'/>").arg(data)));
    // "error" in the table stands for any failure, whatever its code and line. The return is
    // needed because the full text would not equal the bare word.
    if (outline == QLatin1String("error")) {
      QVERIFY2(read.startsWith(QLatin1String("error")), qPrintable(read));
      return;
    }
    QCOMPARE(read, outline);
  }

  // Arcs stay within the tolerance of the ellipse, on the side the flags
  // choose, however large the radius or the scale applied afterwards.
  void arcsFollowTheEllipse_data() {
    QTest::addColumn<bool>("largeArc");
    QTest::addColumn<bool>("sweep");
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("centreY");
    QTest::addColumn<double>("extremeY");
    // Distance of the centre from the chord 0,0 to 20,0 at radius 20: sqrt(20² - 10²) = 17.32. Two
    // circles fit, one on each side of the chord; the centre is at +c where the two flags differ
    // and at -c where they are equal. The small arc with sweep then peaks at 17.32 - 20 = -2.68,
    // the large one at -37.32.
    const double c = std::sqrt(3.0) * 10.0;
    QTest::newRow("small, sweep") << false << true << 20.0 << 1.0 << c << c - 20.0;
    QTest::newRow("large, sweep") << true << true << 20.0 << 1.0 << -c << -c - 20.0;
    QTest::newRow("small, no sweep") << false << false << 20.0 << 1.0 << -c << -c + 20.0;
    QTest::newRow("large, no sweep") << true << false << 20.0 << 1.0 << c << c + 20.0;
    // The stray of a cubic from a circle grows with the radius for a given angle, so to stay
    // within one fixed tolerance an arc this large needs far more segments than one of radius 20.
    QTest::newRow("huge radius") << true << true << 1e8 << 1.0 << -std::sqrt(1e16 - 100.0)
                                 << -std::sqrt(1e16 - 100.0) - 1e8;
    // The points come out in unscaled units, and the scale only says how much they will be
    // enlarged later. Here the arc has to be split as finely as one of radius 2e7.
    QTest::newRow("small radius, huge scale") << true << true << 20.0 << 1e6 << -c << -c - 20.0;
  }

  void arcsFollowTheEllipse() {
    QFETCH(bool, largeArc);
    QFETCH(bool, sweep);
    QFETCH(double, radius);
    QFETCH(double, scale);
    QFETCH(double, centreY);
    QFETCH(double, extremeY);
    // The list begins with the start of the arc, because AppendArc adds only what follows it:
    // three points a segment, which the division below checks.
    std::vector<QPointF> points{QPointF(0, 0)};
    svg_arc::AppendArc(points, QPointF(0, 0), svg_arc::Arc{radius, radius, 0.0, largeArc, sweep}, QPointF(20, 0),
                       scale);
    QCOMPARE((points.size() - 1) % 3, std::size_t{0});
    QCOMPARE(points.back(), QPointF(20, 0));
    // The tolerance applies to the drawing after scaling, so points, centre and radii are all
    // enlarged before they are compared.
    std::vector<QPointF> scaled;
    for (const QPointF p : points) scaled.push_back(p * scale);
    QVERIFY2(
        LargestStray(scaled, QPointF(10, centreY) * scale, radius * scale, radius * scale, 0.0) <= svg_arc::kTolerance,
        "the segments stray from the arc");
    // Keeps the sign of the y farthest from the chord, which lies at y = 0. Control points are
    // looked at too, and this is one reason the comparison below leaves some slack.
    double extreme = 0.0;
    for (const QPointF p : points) {
      if (std::fabs(p.y()) > std::fabs(extreme)) extreme = p.y();
    }
    // Anchors lie on the arc; the extreme one is at most a segment away from the arc's extreme.
    QVERIFY2(std::fabs(extreme - extremeY) <= std::fabs(extremeY) * 0.3 + 1.0, qPrintable(QString::number(extreme)));
    // Positive only if both have the same sign, that is, if the arc bulges to the side its flags
    // ask for.
    QVERIFY(extreme * extremeY > 0.0);
  }

  // Turned by 90 degrees, the radius of 20 lies along y. The ends are 40 apart, exactly the long
  // axis, so 0,20 is the only possible centre. The full ellipse checks the tolerance with large,
  // unequal radii, where the curvature changes along the outline.
  void rotatedArcFollowsItsEllipse() {
    std::vector<QPointF> points{QPointF(0, 0)};
    svg_arc::AppendArc(points, QPointF(0, 0), svg_arc::Arc{20, 10, 90, false, true}, QPointF(0, 40), 1.0);
    QCOMPARE(points.back(), QPointF(0, 40));
    QVERIFY(LargestStray(points, QPointF(0, 20), 20, 10, 90) <= svg_arc::kTolerance);
    const std::vector<QPointF> ellipse = svg_arc::Ellipse(QPointF(5, 5), 3e7, 1e7, 1.0);
    QVERIFY(LargestStray(ellipse, QPointF(5, 5), 3e7, 1e7, 0) <= svg_arc::kTolerance);
  }

  // Transforms of every kind, nested, are flattened into the points.
  void transformsAreFlattened_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outline");
    // Both ends have x different from y, so a transform that swaps the axes or a sign shows in the
    // result.
    const QString line = QString::fromUtf8("<line x1='1' y1='2' x2='20' y2='10' transform='%1'/>");
    QTest::newRow("matrix") << line.arg("matrix(1 0 0 1 5 6)") << "6,8 6,8 25,16 25,16";
    QTest::newRow("translate, one number") << line.arg("translate(5)") << "6,2 6,2 25,10 25,10";
    QTest::newRow("scale, two numbers") << line.arg("scale(2,3)") << "2,6 2,6 40,30 40,30";
    // Relative to 10,10 the start 1,2 is -9,-8. A quarter turn takes x,y to -y,x, giving 8,-9, and
    // adding the centre back gives 18,1. Positive angles look clockwise because y points down.
    QTest::newRow("rotate about a point") << line.arg("rotate(90, 10, 10)") << "18,1 18,1 10,20 10,20";
    QTest::newRow("rotate") << line.arg("rotate(-90)") << "2,-1 2,-1 10,-20 10,-20";
    QTest::newRow("skewX") << line.arg("skewX(45)") << "3,2 3,2 30,10 30,10";
    QTest::newRow("skewY") << line.arg("skewY(45)") << "1,3 1,3 20,30 20,30";
    // The transform written last is applied first: 1,2 doubles to 2,4 and then moves to 12,4. The
    // next row swaps the two and gets (1 + 10) * 2 = 22.
    QTest::newRow("list, right to left") << line.arg("translate(10) scale(2)") << "12,4 12,4 50,20 50,20";
    QTest::newRow("list with commas") << line.arg("scale(2),translate(10)") << "22,4 22,4 60,20 60,20";
    // From the inside out: 1,1 turns to -1,1, doubles to -2,2 and moves to 98,2.
    QTest::newRow("nested") << "<g transform='translate(100,0)'><g transform='scale(2)'><line x1='1' y1='1' x2='2' "
                               "y2='2' transform='rotate(90)'/></g></g>"
                            << "98,2 98,2 96,4 96,4";
    QTest::newRow("rounded after the transform") << line.arg("scale(0.5)") << "1,1 1,1 10,5 10,5";
    // Coordinates are whole numbers kept within a thousand million either way. -1e300 times 10 is
    // still a finite double, so it is clamped; a transform that itself becomes infinite is
    // refused, as hostileDocumentsAreRefused shows.
    QTest::newRow("clamped to the coordinate range")
        << "<line x1='-1e300' y1='0' x2='3e12' y2='2' transform='scale(10)'/>"
        << "-1000000000,0 -1000000000,0 1000000000,20 1000000000,20";
  }

  void transformsAreFlattened() {
    QFETCH(QString, body);
    QFETCH(QString, outline);
    QCOMPARE(ReadOutline(Document(body)), outline);
  }

  // Styles from attributes, style attributes and style sheets, with SVG's
  // defaults and cascade, as the model keeps them.
  void stylesInEveryForm_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("style");
    const QString black = QStringLiteral("stroke none, fill #000000ff");
    QTest::newRow("defaults") << "<path d='M0 0 L1 1'/>" << black;
    QTest::newRow("attributes") << "<path d='M0 0 L1 1' fill='red' stroke='#00f' stroke-width='3'/>"
                                << "stroke #0000ffff 3000, fill #ff0000ff";
    QTest::newRow("style attribute over attribute") << "<path d='M0 0 L1 1' fill='red' style='fill: #00ff00'/>"
                                                    << "stroke none, fill #00ff00ff";
    QTest::newRow("style sheet by element")
        << "<style>path { stroke: blue; stroke-width: 2 } rect { fill: red }</style><path d='M0 0 L1 1'/>"
        << "stroke #0000ffff 2000, fill #000000ff";
    QTest::newRow("style sheet over attribute") << "<style>path{fill:blue}</style><path d='M0 0 L1 1' fill='red'/>"
                                                << "stroke none, fill #0000ffff";
    // The id's blue beats the class's red, although the class rule comes later. Rules are merged
    // property by property, so the class still gives the stroke, with the default width of 1. The
    // class is found as one word of the list "b a".
    QTest::newRow("id over class, style attribute over both")
        << "<style>#p{fill:#0000ff} .a{fill:rgb(255,0,0);stroke:lime}</style><path id='p' class='b a' d='M0 0 L1 1'/>"
        << "stroke #00ff00ff 1000, fill #0000ffff";
    // The rule comes after the shape it styles, so styles can be settled only once all style
    // sheets of the document have been read.
    QTest::newRow("style sheet after the shape") << "<path d='M0 0 L1 1'/><style>/* late */ *{fill:none}</style>"
                                                 << "stroke none, fill none";
    // Selectors the reader does not support must drop the whole rule. Taking "g path" or
    // "path:hover" for plain "path" would paint this shape red.
    QTest::newRow("rules with other selectors pass")
        << "<style>g path{fill:red} path:hover{fill:red}</style><path d='M0 0 L1 1'/>" << black;
    // 50% of 255 is 127.5, which rounds up to 128, or 80 in hex.
    QTest::newRow("rgb percentages") << "<path d='M0 0 L1 1' fill='rgb(100%, 0%, 50%)'/>"
                                     << "stroke none, fill #ff0080ff";
    QTest::newRow("named colour") << "<path d='M0 0 L1 1' fill='CornflowerBlue'/>"
                                  << "stroke none, fill #6495edff";
    QTest::newRow("#rgb") << "<path d='M0 0 L1 1' fill='#f0a'/>"
                          << "stroke none, fill #ff00aaff";
    QTest::newRow("none") << "<path d='M0 0 L1 1' fill='none' stroke='none'/>"
                          << "stroke none, fill none";
    QTest::newRow("fill-opacity") << "<path d='M0 0 L1 1' fill='#ff0000' fill-opacity='0.5'/>"
                                  << "stroke none, fill #ff000080";
    // The model has no opacity besides the alpha of its colours, so all opacities are multiplied
    // into it. The fill gets 0.5 * 0.5 = 0.25, which is 64 or hex 40; the stroke has its own 0.5
    // on top, 0.125, which is 32 or hex 20.
    QTest::newRow("opacity of group and shape multiply")
        << "<g opacity='0.5'><path d='M0 0 L1 1' opacity='50%' stroke='red' stroke-opacity='0.5'/></g>"
        << "stroke #ff000020 1000, fill #00000040";
    QTest::newRow("inherited from the group") << "<g stroke='red' stroke-width='2'><path d='M0 0 L1 1'/></g>"
                                              << "stroke #ff0000ff 2000, fill #000000ff";
    // inherit takes the group's red; it does not fall back to the blue of the shape's own
    // attribute.
    QTest::newRow("inherit") << "<g fill='red'><path d='M0 0 L1 1' fill='blue' style='fill:inherit'/></g>"
                             << "stroke none, fill #ff0000ff";
    QTest::newRow("width scaled by the transform")
        << "<path d='M0 0 L1 1' transform='scale(3)' stroke='black' stroke-width='2'/>"
        << "stroke #000000ff 6000, fill #000000ff";
    // A millimetre is 96 / 25.4 = 3.7795 CSS pixels, kept as 3780 thousandths.
    QTest::newRow("width in millimetres") << "<path d='M0 0 L1 1' stroke='black' stroke-width='1mm'/>"
                                          << "stroke #000000ff 3780, fill #000000ff";
    // 0.01 would be 10 thousandths and is raised to 250, the thinnest stroke. A width of exactly
    // zero, in the next row, must not be raised: it means no stroke at all.
    QTest::newRow("width below the thinnest") << "<path d='M0 0 L1 1' stroke='black' stroke-width='0.01'/>"
                                              << "stroke #000000ff 250, fill #000000ff";
    QTest::newRow("width zero") << "<path d='M0 0 L1 1' stroke='black' stroke-width='0'/>" << black;
    // The model has no gradients, so a reference to one paints nothing unless a fallback colour
    // follows it, as in the next row.
    QTest::newRow("gradient paints nothing") << "<path d='M0 0 L1 1' fill='url(#g)'/>"
                                             << "stroke none, fill none";
    QTest::newRow("gradient with a fallback") << "<path d='M0 0 L1 1' fill='url(#g) red'/>"
                                              << "stroke none, fill #ff0000ff";
    // A colour that cannot be read drops only its declaration, and the default fill stays. Numbers
    // are treated more strictly: a bad one in path data, a transform or a view box refuses the
    // document.
    QTest::newRow("unknown colour is ignored") << "<path d='M0 0 L1 1' fill='blurple'/>" << black;
  }

  void stylesInEveryForm() {
    QFETCH(QString, body);
    QFETCH(QString, style);
    QCOMPARE(ReadStyle(Document(body)), style);
  }

  // Units and view boxes place the drawing in drawing units (CSS pixels).
  void unitsAndViewBoxes_data() {
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("outline");
    const QString line = QString::fromUtf8("<line x1='10' y1='10' x2='20' y2='20'/>");
    // 100mm is 377.95 pixels for 100 view box units, so 10 becomes 37.8 and 20 becomes 75.6,
    // rounded to 38 and 76.
    QTest::newRow("millimetres") << "width='100mm' height='100mm' viewBox='0 0 100 100'" << line
                                 << "38,38 38,38 76,76 76,76";
    QTest::newRow("inches") << "width='1in' height='1in' viewBox='0 0 10 10'" << line << "96,96 96,96 192,192 192,192";
    QTest::newRow("points") << "width='72pt' height='72pt' viewBox='0 0 72 72'" << line << "13,13 13,13 27,27 27,27";
    QTest::newRow("view box origin") << "width='200' height='200' viewBox='10 10 100 100'" << line
                                     << "0,0 0,0 20,20 20,20";
    // The default fit takes the smaller of the scales 2 and 1 and centres the rest: 200 - 100
    // leaves 50 on either side, so x = 10 lands on 60.
    QTest::newRow("meet, centred") << "width='200' height='100' viewBox='0 0 100 100'" << line
                                   << "60,10 60,10 70,20 70,20";
    QTest::newRow("none") << "width='200' height='100' viewBox='0 0 100 100' preserveAspectRatio='none'" << line
                          << "20,10 20,10 40,20 40,20";
    // slice takes the larger scale, 2, so that the view box covers the whole area. xMinYMin keeps
    // its top left corner in place; centred, y would be moved up by 50.
    QTest::newRow("slice at the start")
        << "width='200' height='100' viewBox='0 0 100 100' preserveAspectRatio='xMinYMin slice'" << line
        << "20,20 20,20 40,40 40,40";
    // With no size given the view box supplies its own, so the scale is 1. Percentages on the root
    // have nothing to refer to and end the same way.
    QTest::newRow("view box alone") << "viewBox='0 0 50 50'" << line << "10,10 10,10 20,20 20,20";
    QTest::newRow("percentages of the root")
        << "width='100%' height='100%' viewBox='0 0 50 50'" << line << "10,10 10,10 20,20 20,20";
    // 50 pixels for 10 units is a scale of 5, and x and y are then added: 1 * 5 + 10 = 15 and 1 *
    // 5 + 20 = 25.
    QTest::newRow("nested svg")
        << ""
        << "<svg x='10' y='20' width='50' height='50' viewBox='0 0 10 10'><line x1='1' y1='1' x2='2' y2='2'/></svg>"
        << "15,25 15,25 20,30 20,30";
    // Horizontal percentages refer to the view box's width and vertical ones to its height: 10% is
    // 20 across but 10 down.
    QTest::newRow("percent lengths") << "viewBox='0 0 200 100'"
                                     << "<line x1='10%' y1='10%' x2='50%' y2='100%'/>"
                                     << "20,10 20,10 100,100 100,100";
    // An inch, 2.54 cm and 6 picas are all 96 pixels; 12 points are 16.
    QTest::newRow("shape lengths with units") << ""
                                              << "<line x1='1in' y1='2.54cm' x2='6pc' y2='12pt'/>"
                                              << "96,96 96,96 96,16 96,16";
  }

  void unitsAndViewBoxes() {
    QFETCH(QString, root);
    QFETCH(QString, body);
    QFETCH(QString, outline);
    QCOMPARE(ReadOutline(Document(body, root)), outline);
  }

  // What the model cannot hold is left out, each element once with what it
  // holds; other programs' own elements and what draws nothing are not counted.
  void leftOutElementsAreCounted() {
    const QByteArray svg = Document(
        "\n      <title>t</title><desc>d</desc><metadata><x/></metadata>\n      <defs><linearGradient id='g'><stop "
        "offset='0'/><stop offset='1'/></linearGradient><path d='M0 0 L1 1'/></defs>\n      <text x='0' "
        "y='0'>hello<tspan>world</tspan></text>\n      <image href='x.png' width='10' height='10'/>\n      <g><use "
        "href='#p'/><clipPath id='c'><rect width='5' height='5'/></clipPath></g>\n      <foreign:thing "
        "xmlns:foreign='http://example.com/foreign'><line x2='5' y2='5'/></foreign:thing>\n      <path id='p' d='M0 0 "
        "L1 1'/>");
    SvgDrawing drawing;
    QVERIFY(CSvgReader::Read(svg, drawing).Ok());
    QCOMPARE(drawing.leftOut, std::int64_t{5});
    // Only the last path is drawn. The shapes in defs, in the clip path and in the foreign element
    // must not slip through when their parents are passed over.
    QCOMPARE(drawing.AllPaths().size(), std::size_t{1});
  }

  // Each top-level group is a layer, named by its label, title or id; the
  // shapes between groups make layers of their own. Rows run from the top.
  void topLevelGroupsBecomeLayers() {
    const QByteArray svg = QByteArray(
        "<svg xmlns='http://www.w3.org/2000/svg'\n        "
        "xmlns:inkscape='http://www.inkscape.org/namespaces/inkscape'>\n      <line x2='1' y2='1'/>\n      <g "
        "id='layer1' inkscape:label='  Sky\n        and sea '><line x2='2' y2='2'/><g id='inner'><title>not "
        "this</title></g></g>\n      <g id='withTitle'><title>Trees</title><line x2='3' y2='3'/></g>\n      <g "
        "id='onlyId'/>\n      <g/>\n      <line x2='4' y2='4'/>\n    </svg>");
    SvgDrawing drawing;
    QVERIFY(CSvgReader::Read(svg, drawing).Ok());
    CAnimation animation;
    QVERIFY(drawing.ToAnimation(animation).Ok());
    QStringList names;
    for (const CLayer& layer : animation.GetLayers()) names.append(QString::fromStdString(layer.GetName()));
    QCOMPARE(names, (QStringList{"レイヤー3", "レイヤー2", "onlyId", "Trees", "Sky and sea", "レイヤー1"}));
    // What comes later in the document lies on top, so row 0 is the last line and row 5 the first.
    // Row 1 is the empty group, which is kept as a layer with an empty drawing.
    QCOMPARE(Outline(*animation.DrawingAt(0, 0)), QString("0,0 0,0 4,4 4,4"));
    QCOMPARE(Outline(*animation.DrawingAt(3, 0)), QString("0,0 0,0 3,3 3,3"));
    QCOMPARE(Outline(*animation.DrawingAt(5, 0)), QString("0,0 0,0 1,1 1,1"));
    QVERIFY(animation.DrawingAt(1, 0)->empty());

    // The animation still holds the six layers from above, so a count of 1 shows that ToAnimation
    // replaces them, and that a document without shapes still gives one layer.
    SvgDrawing empty;
    QVERIFY(CSvgReader::Read(Document(""), empty).Ok());
    QVERIFY(empty.ToAnimation(animation).Ok());
    QCOMPARE(animation.GetLayerCount(), 1);
  }

  // Hostile and broken documents are refused with a reason, and the
  // drawing given is left as it was.
  void hostileDocumentsAreRefused_data() {
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<int>("error");
    const auto path = [](const QString& data) { return Document(QString::fromUtf8("<path d='%1'/>").arg(data)); };
    // Each of the nine levels b to j repeats the one before it ten times, so &j; would expand to
    // 10^9 copies of the first text. The reader has to give up instead of expanding it.
    QByteArray laughs = "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'lollollollollollollollollollol'>";
    for (char level = 'b'; level <= 'j'; ++level) {
      laughs += QString::fromUtf8("<!ENTITY %1 '&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;&%2;'>")
                    .arg(QChar(level), QChar(level - 1))
                    .toUtf8();
    }
    laughs += "]><svg xmlns='http://www.w3.org/2000/svg'><title>&j;</title></svg>";
    QTest::newRow("billion laughs") << laughs << static_cast<int>(SvgError::NotXml);
    QTest::newRow("external entity") << QByteArray(
                                            "<!DOCTYPE svg [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><svg "
                                            "xmlns='http://www.w3.org/2000/svg'><path d='&x;'/></svg>")
                                     << static_cast<int>(SvgError::NotXml);
    // The document is well formed, so the refusal comes from the reader's own limit on depth and
    // not from the XML parser.
    QTest::newRow("deep nesting") << Document(QString("<g>").repeated(300) + QString("</g>").repeated(300))
                                  << static_cast<int>(SvgError::TooDeep);
    QTest::newRow("number beyond a double") << path("M0 0 L1e400 0") << static_cast<int>(SvgError::BadValue);
    QTest::newRow("NaN in path data") << path("M0 0 L NaN 0") << static_cast<int>(SvgError::BadValue);
    QTest::newRow("NaN radius") << Document("<circle r='NaN'/>") << static_cast<int>(SvgError::BadValue);
    // Each scale is a finite number, but their product, 1e400, is beyond a double. The check
    // therefore has to look at the combined transform and not only at the numbers as they are
    // read.
    QTest::newRow("infinite transform") << Document("<line x2='1' transform='scale(1e200) scale(1e200)'/>")
                                        << static_cast<int>(SvgError::BadValue);
    QTest::newRow("bad transform") << Document("<line x2='1' transform='spin(4)'/>")
                                   << static_cast<int>(SvgError::BadValue);
    QTest::newRow("bad view box") << Document("", "viewBox='0 0 abc 10'") << static_cast<int>(SvgError::BadValue);
    QTest::newRow("path data cut short") << path("M 0 0 L 10") << static_cast<int>(SvgError::BadValue);
    QTest::newRow("path data not starting with a move") << path("L 10 10") << static_cast<int>(SvgError::BadValue);
    // Two million lines at three points each, plus the start, are 6,000,001 points, all of them
    // valid. Only the limit on points stops this one.
    QByteArray millions = "M0 0";
    millions += QByteArray(" L1 1").repeated(2'000'000);
    QTest::newRow("millions of commands")
        << Document(QString::fromLatin1("<path d='" + millions + "'/>")) << static_cast<int>(SvgError::TooManyPoints);
    // Blank text is not XML either, so getting File here shows that the size is checked before any
    // parsing.
    QTest::newRow("100 MB") << QByteArray(100 * 1024 * 1024, ' ') << static_cast<int>(SvgError::File);
    QTest::newRow("not XML") << QByteArray("nimlo-drawing 1\n") << static_cast<int>(SvgError::NotXml);
    QTest::newRow("nothing") << QByteArray() << static_cast<int>(SvgError::NotXml);
    // The root decides: an svg element further in does not make the document a drawing. A root
    // named svg in a foreign namespace, in the next row, is no better.
    QTest::newRow("not SVG") << QByteArray("<html><svg/></html>") << static_cast<int>(SvgError::NotSvg);
    QTest::newRow("another namespace") << QByteArray("<svg xmlns='http://example.com/'/>")
                                       << static_cast<int>(SvgError::NotSvg);
    // The root and the group are fine, and the failure comes only at the end of the input. By then
    // the caller's drawing must not have been touched.
    QTest::newRow("unclosed") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><g>")
                              << static_cast<int>(SvgError::NotXml);
  }

  void hostileDocumentsAreRefused() {
    QFETCH(QByteArray, svg);
    QFETCH(int, error);
    SvgDrawing drawing;
    // The layer put in beforehand has to survive each row, so Read may hand over its result only
    // after the whole document has been accepted.
    drawing.layers.push_back({"kept", {CBezierPath::FromPoints({{1, 2}, {3, 4}, {5, 6}, {7, 8}})}});
    const SvgResult result = CSvgReader::Read(svg, drawing);
    QCOMPARE(static_cast<int>(result.error), error);
    QCOMPARE(drawing.layers.size(), std::size_t{1});
    QCOMPARE(Outline(drawing.layers.front().paths), QString("1,2 3,4 5,6 7,8"));
  }

  // The counts are those of the drawing file's reader.
  void limitsOfPathsAndPoints() {
    CSvgReader::Limits limits;
    // Four lines have 4 * 4 = 16 points, which is within 19, so the first read can fail only on
    // the number of paths.
    limits.paths = 3;
    limits.points = 19;
    SvgDrawing drawing;
    QCOMPARE(CSvgReader::Read(Document(QString("<line x2='1'/>").repeated(4)), drawing, limits).error,
             SvgError::TooManyPaths);
    // A rectangle has 10 points, so two of them make 20, one over the limit, while two paths are
    // allowed. The result's value carries the count that went over.
    const SvgResult points =
        CSvgReader::Read(Document("<rect width='5' height='5'/><rect width='5' height='5'/>"), drawing, limits);
    QCOMPARE(points.error, SvgError::TooManyPoints);
    QCOMPARE(points.value, std::int64_t{20});
    // Three lines are exactly the allowed number of paths, so a limit is the largest count
    // accepted and not the first one refused.
    QVERIFY(CSvgReader::Read(Document(QString("<line x2='1'/>").repeated(3)), drawing, limits).Ok());
  }

  // Our own export read back gives the same layers, points and styles.
  void ownExportReadsBack() {
    // Every path has at least one whole segment. A path of a single point is written as a lone
    // move, which the reader drops, so it would not come back.
    const std::vector<CBezierPath> bottom{
        CBezierPath::FromPoints({{0, 0}, {10, -5}, {20, 5}, {30, 0}}),
        CBezierPath::FromPoints({{-7, 8}, {1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, {11, 12}})};
    const std::vector<CBezierPath> top{CBezierPath::FromPoints({{100, 100}, {100, 200}, {200, 200}, {200, 100}})};
    // One name is not ASCII and the other has characters XML must escape, so the names also check
    // encoding and escaping both ways.
    const std::vector<CFrameLayer> layers{{"下書き", bottom}, {"Ink & <lines>", top}};
    const QByteArray svg = svg_writer::Write(layers, QSize(320, 240));
    SvgDrawing drawing;
    QVERIFY(CSvgReader::Read(svg, drawing).Ok());
    // The export's white background comes first, as a shape of its own.
    QCOMPARE(drawing.layers.size(), std::size_t{3});
    QCOMPARE(drawing.leftOut, std::int64_t{0});
    for (std::size_t i = 0; i < layers.size(); ++i) {
      // The drawing's layers are in document order, from the bottom up like those written; only
      // the animation's rows run from the top. The 1 skips the background.
      const SvgDrawing::Layer& read = drawing.layers[i + 1];
      QCOMPARE(read.name, layers[i].name);
      QCOMPARE(read.paths.size(), layers[i].paths.size());
      for (std::size_t p = 0; p < read.paths.size(); ++p) {
        QCOMPARE(read.paths[p].m_points, layers[i].paths[p].m_points);
        // Compared as text first, so that a failure shows the two styles. The comparison after it
        // also covers what Describe leaves out, such as whether the path is closed.
        QCOMPARE(Describe(read.paths[p].m_style), Describe(layers[i].paths[p].m_style));
        QVERIFY(read.paths[p].m_style == layers[i].paths[p].m_style);
      }
    }
  }

  void looksLikeSvg_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("svg");
    QTest::newRow("svg") << Document("") << true;
    // The declaration, comment and doctype have to be skipped to reach the root. That root has no
    // namespace and is still accepted here.
    QTest::newRow("declaration, comment, doctype")
        << QByteArray("<?xml version='1.0'?><!-- c --><!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' 'x.dtd'><svg/>")
        << true;
    QTest::newRow("drawing text") << QByteArray("nimlo-drawing 1\npaths 0\nend\n") << false;
    QTest::newRow("html") << QByteArray("<html/>") << false;
    QTest::newRow("plain text") << QByteArray("hello") << false;
  }

  void looksLikeSvg() {
    QFETCH(QByteArray, text);
    QFETCH(bool, svg);
    QCOMPARE(CSvgReader::LooksLikeSvg(text), svg);
  }
};

// No application object is created, so nothing these tests reach may depend on one.
QTEST_APPLESS_MAIN(TestSvgReader)
#include "TestSvgReader.moc"
