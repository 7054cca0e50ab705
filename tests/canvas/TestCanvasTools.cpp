// The pen's curves and closing click and the shape tools, through the real
// view: presses, moves and releases with their modifier keys, at the view's
// scale, and the points, steps and selections they leave.
#include <QtTest>

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <vector>

#include "canvas/CNimloStudioView.h"
#include "canvas/tools/ShapeGeometry.h"
#include "model/CNimloStudioDoc.h"

using Points = std::vector<CPoint>;
using Strokes = std::vector<Points>;
using Indices = std::vector<std::int32_t>;
// Lets these types travel in a QVariant, which is how addColumn stores a row's values and QFETCH
// reads them back.
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Strokes)
Q_DECLARE_METATYPE(ToolMode)

namespace {

// A document with a canvas shown at a scale, its drawing's origin at the
// viewport's top left, so a drawing point p lies at screen p * scale.
struct Canvas {
  // Declared before the view, so it is destroyed after it: the view never outlives the document it
  // is attached to.
  CNimloStudioDoc doc;
  CNimloStudioView view;
  double scale;

  // The view is attached before its initial update and sized before it is zoomed. At scale 1.0 no
  // zoom is applied, so those tests run at whatever scale the view starts with.
  explicit Canvas(double viewScale = 1.0) : scale(viewScale) {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(QSize(400, 300));
    view.show();
    if (scale != 1.0) view.ZoomAbout(scale, QPoint(0, 0));
  }

  // Converts a drawing point to a viewport position and delivers the event synchronously, so the
  // document can be checked as soon as this returns. The position keeps its fraction: at scale 0.5
  // the drawing point (25, 10) is sent as (12.5, 5).
  void Send(QEvent::Type type, CPoint drawing, Qt::MouseButton button, Qt::MouseButtons buttons,
            Qt::KeyboardModifiers modifiers) {
    const QPointF at(drawing.x * scale, drawing.y * scale);
    QMouseEvent event(type, at, view.viewport()->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(view.viewport(), &event);
  }

  // Presses at the first point, moves through the others with the button
  // held and releases at the last.
  void Stroke(const Points& points, Qt::KeyboardModifiers modifiers = {}) {
    // The list must hold at least one point. With exactly one, the loop below is skipped and the
    // press and release at the same place make a click.
    Send(QEvent::MouseButtonPress, points.front(), Qt::LeftButton, Qt::LeftButton, modifiers);
    for (std::size_t i = 1; i < points.size(); ++i) {
      // A move changes no button, so the button argument is NoButton while the held left button
      // appears in the set of pressed ones.
      Send(QEvent::MouseMove, points[i], Qt::NoButton, Qt::LeftButton, modifiers);
    }
    // The pressed set describes the state after the event, so it no longer holds the left button.
    Send(QEvent::MouseButtonRelease, points.back(), Qt::LeftButton, Qt::NoButton, modifiers);
  }

  // The parameter's type needs the leading colons because inside this struct the method's own name
  // hides the alias. The same modifiers are held through every stroke.
  void Strokes(const ::Strokes& strokes, Qt::KeyboardModifiers modifiers = {}) {
    for (const Points& stroke : strokes) Stroke(stroke, modifiers);
  }

  void Key(Qt::Key key) { QTest::keyClick(&view, key); }
};

// Points run anchor, control, control, anchor, so anchors sit at the multiples of three: 7 points
// give 0, 3, 6 and 10 points give 0, 3, 6, 9.
Indices AllAnchors(std::size_t points) {
  Indices anchors;
  for (std::size_t i = 0; i < points; i += 3) anchors.push_back(static_cast<std::int32_t>(i));
  return anchors;
}

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data supplies the rows for the one
// named without it. Tests that draw make their own Canvas, so no drawing or history carries over
// between rows.
class TestCanvasTools : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the other tests, and a failure here stops them all, since the expected results of
  // the click and drag rows depend on this setting.
  void initTestCase() {
    // The rows' small and large moves lie either side of this distance.
    QCOMPARE(QGuiApplication::styleHints()->mouseDoubleClickDistance(), 5);
  }

  // An inner list of strokes is one press to release, a single point being a click. The expected
  // points are the first anchor followed by two control points and an anchor for each segment.
  void penGestures_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("closed");
    // Held as int because a value streamed into a row must have exactly its column's type; the
    // enumerator itself would not match.
    const int none = Qt::NoModifier;
    QTest::newRow("clicks: straight, control points at the thirds")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}}} << none << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}} << false;
    QTest::newRow("a shake within the distance is a click") << 1.0 << Strokes{{{20, 20}}, {{80, 20}, {83, 23}}} << none
                                                            << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}} << false;
    // The mouse ends at (80, 60), 40 below the anchor at (80, 20), so the incoming handle lands 40
    // above it, at (80, -20).
    QTest::newRow("drag: incoming handle mirrors the mouse")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}, {80, 60}}} << none << Points{{20, 20}, {40, 20}, {80, -20}, {80, 20}}
        << false;
    QTest::newRow("dragged back within the distance is a click")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}, {80, 60}, {82, 21}}} << none
        << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}} << false;
    // The drag to (100, 40) mirrors to (60, 0) and is kept as the next segment's first control
    // point. That segment's second one still lies at the straight third, (120, 20).
    QTest::newRow("the next segment starts along the outgoing handle")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}, {100, 40}}, {{140, 20}}} << none
        << Points{{20, 20}, {40, 20}, {60, 0}, {80, 20}, {100, 40}, {120, 20}, {140, 20}} << false;
    // The incoming handle stays at its third, (60, 20), instead of mirroring to (80, -20).
    QTest::newRow("Alt: only the outgoing handle follows")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}, {80, 60}}, {{140, 20}}} << int{Qt::AltModifier}
        << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 60}, {120, 20}, {140, 20}} << false;
    QTest::newRow("a dragged first anchor gives the first segment its handle")
        << 1.0 << Strokes{{{20, 20}, {20, 50}}, {{80, 20}}} << none << Points{{20, 20}, {20, 50}, {60, 20}, {80, 20}}
        << false;
    // Three units are 12 pixels here, beyond the distance of 5, so the handle mirrors to (30, 7).
    // Thirds are cut to whole units: 10 + 20/3 gives 16.
    QTest::newRow("at 400 % three units are a drag") << 4.0 << Strokes{{{10, 10}}, {{30, 10}, {30, 13}}} << none
                                                     << Points{{10, 10}, {16, 10}, {30, 7}, {30, 10}} << false;
    QTest::newRow("at 100 % three units are a click") << 1.0 << Strokes{{{10, 10}}, {{30, 10}, {30, 13}}} << none
                                                      << Points{{10, 10}, {16, 10}, {23, 10}, {30, 10}} << false;
    // The press is 2 and 3 pixels off, yet the last point is exactly the first anchor, (20, 20),
    // not the place clicked.
    QTest::newRow("a click near the first anchor closes the path on it")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}}, {{80, 80}}, {{22, 17}}} << none
        << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 40}, {80, 60}, {80, 80}, {60, 60}, {40, 40}, {20, 20}}
        << true;
    // The closing drag sets both handles at the shared anchor: the first segment's control point
    // becomes (0, 20), and the last segment's is its mirror, (40, 20).
    QTest::newRow("a drag on the first anchor closes it smoothly")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}}, {{80, 80}}, {{20, 20}, {0, 20}}} << none
        << Points{{20, 20}, {0, 20}, {60, 20}, {80, 20}, {80, 40}, {80, 60}, {80, 80}, {60, 60}, {40, 20}, {20, 20}}
        << true;
    QTest::newRow("at 50 % the first anchor is in reach three pixels away")
        << 0.5 << Strokes{{{20, 20}}, {{80, 20}}, {{80, 80}}, {{26, 26}}} << none
        << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 40}, {80, 60}, {80, 80}, {60, 60}, {40, 40}, {20, 20}}
        << true;
    // The same strokes as the row above, now 6 pixels off on each axis, add an ordinary anchor.
    // From 80 to 26 a third is 18, hence 62 and 44.
    QTest::newRow("at 100 % six units away it is not")
        << 1.0 << Strokes{{{20, 20}}, {{80, 20}}, {{80, 80}}, {{26, 26}}} << none
        << Points{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 40}, {80, 60}, {80, 80}, {62, 62}, {44, 44}, {26, 26}}
        << false;
    // Although (22, 22) is near the first anchor, one point makes no path to close, so a short
    // segment is added.
    QTest::newRow("a lone anchor is not closed on")
        << 1.0 << Strokes{{{20, 20}}, {{22, 22}}} << none << Points{{20, 20}, {20, 20}, {21, 21}, {22, 22}} << false;
  }

  void penGestures() {
    QFETCH(double, scale);
    QFETCH(Strokes, strokes);
    QFETCH(int, modifiers);
    QFETCH(Points, points);
    QFETCH(bool, closed);
    Canvas canvas(scale);
    canvas.doc.OnToolPen();
    canvas.Strokes(strokes, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(canvas.doc.PathCount(), 1);
    QCOMPARE(canvas.doc.m_paths[0].m_points, points);
    QCOMPARE(canvas.doc.m_paths[0].m_style.closed, closed);
    // A closed path is done: the pen's next click starts another.
    QCOMPARE(canvas.doc.m_currentPath, closed ? 1 : 0);
    // Each stroke is one undo step, whether it clicks, drags or closes the path.
    QCOMPARE(canvas.doc.History().StepCount(), strokes.size());
  }

  void closedPathTakesNoMoreSegments() {
    Canvas canvas;
    canvas.doc.OnToolPen();
    // Three segments, the last one back to the start, make 1 + 3 * 3 = 10 points.
    canvas.Strokes({{{20, 20}}, {{80, 20}}, {{80, 80}}, {{20, 20}}});
    canvas.Strokes({{{150, 150}}, {{200, 150}}});
    QCOMPARE(canvas.doc.PathCount(), 2);
    QCOMPARE(canvas.doc.m_paths[0].m_points.size(), std::size_t{10});
    QCOMPARE(canvas.doc.m_paths[1].m_points, (Points{{150, 150}, {166, 150}, {183, 150}, {200, 150}}));

    // The add-anchor pen, which keeps the current path, leaves a closed one alone.
    canvas.doc.m_currentPath = 0;
    // Closing had moved the current index past this path, which is why it is set back by hand
    // before the click.
    canvas.doc.OnToolAddAnchor();
    canvas.Stroke({{300, 200}});
    QCOMPARE(canvas.doc.m_paths[0].m_points.size(), std::size_t{10});
  }

  void escapeEndsThePensPath() {
    Canvas canvas;
    canvas.doc.OnToolPen();
    canvas.Strokes({{{20, 20}}, {{80, 20}, {80, 60}}});
    canvas.Key(Qt::Key_Escape);
    // One past the only path: the index where the next click will put a new one.
    QCOMPARE(canvas.doc.m_currentPath, 1);
    // The next click starts a path, and the outgoing handle dragged before
    // Esc is not the new path's.
    canvas.Strokes({{{150, 150}}, {{210, 150}}});
    QCOMPARE(canvas.doc.PathCount(), 2);
    // Plain thirds of the 60 units show that the handle at (80, 60) was dropped.
    QCOMPARE(canvas.doc.m_paths[1].m_points, (Points{{150, 150}, {170, 150}, {190, 150}, {210, 150}}));
    QCOMPARE(canvas.doc.m_paths[0].m_points.size(), std::size_t{4});

    // Only the pen's path ends: with another tool Esc changes nothing.
    canvas.doc.OnToolDirectSelect();
    canvas.doc.m_currentPath = 0;
    canvas.Key(Qt::Key_Escape);
    QCOMPARE(canvas.doc.m_currentPath, 0);
  }

  void undoTakesBackOneGesture_data() {
    QTest::addColumn<ToolMode>("tool");
    QTest::addColumn<Strokes>("before");
    QTest::addColumn<Points>("gesture");
    // Several moves within one press must still add up to a single step.
    QTest::newRow("pen drag") << TOOL_PEN << Strokes{{{20, 20}}} << Points{{80, 20}, {90, 40}, {80, 60}};
    // This gesture alters an existing path, its first handle and its closed flag, rather than
    // adding one.
    QTest::newRow("pen closing drag") << TOOL_PEN << Strokes{{{20, 20}}, {{80, 20}}, {{80, 80}}}
                                      << Points{{20, 20}, {0, 20}};
    QTest::newRow("ellipse") << TOOL_ELLIPSE << Strokes{} << Points{{20, 20}, {60, 50}, {90, 70}};
    QTest::newRow("rectangle") << TOOL_RECTANGLE << Strokes{} << Points{{20, 20}, {90, 70}};
  }

  void undoTakesBackOneGesture() {
    QFETCH(ToolMode, tool);
    QFETCH(Strokes, before);
    QFETCH(Points, gesture);
    Canvas canvas;
    canvas.doc.UseTool(tool);
    canvas.Strokes(before);
    std::vector<CBezierPath> drawing;
    // Copies are needed because the gesture may change the document's paths in place.
    for (const CBezierPath& path : canvas.doc.m_paths) drawing.push_back(path.Unselected());
    const std::size_t steps = canvas.doc.History().StepCount();

    canvas.Stroke(gesture);
    QCOMPARE(canvas.doc.History().StepCount(), steps + 1);
    canvas.doc.OnEditUndo();
    // A failed comparison leaves the test, so the loop below cannot index past the document's
    // paths.
    QCOMPARE(canvas.doc.m_paths.size(), drawing.size());
    for (std::size_t i = 0; i < drawing.size(); ++i) {
      QCOMPARE(canvas.doc.m_paths[i].m_points, drawing[i].m_points);
      QCOMPARE(canvas.doc.m_paths[i].m_style, drawing[i].m_style);
    }
  }

  void shapeGestures_data() {
    QTest::addColumn<ToolMode>("tool");
    QTest::addColumn<Points>("stroke");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<CRect>("box");
    QTest::newRow("rectangle corner to corner")
        << TOOL_RECTANGLE << Points{{20, 20}, {30, 40}, {50, 80}} << int{Qt::NoModifier} << CRect{20, 20, 50, 80};
    QTest::newRow("rectangle dragged up and left")
        << TOOL_RECTANGLE << Points{{50, 80}, {20, 20}} << int{Qt::NoModifier} << CRect{20, 20, 50, 80};
    // The drag spans 30 by 60; the longer side wins, so the square reaches (80, 80).
    QTest::newRow("Shift: square") << TOOL_RECTANGLE << Points{{20, 20}, {50, 80}} << int{Qt::ShiftModifier}
                                   << CRect{20, 20, 80, 80};
    // The press is the centre and the release a corner: half sizes of 10 and 20 give 40 to 60
    // across and 30 to 70 down.
    QTest::newRow("Alt: rectangle from the centre")
        << TOOL_RECTANGLE << Points{{50, 50}, {60, 70}} << int{Qt::AltModifier} << CRect{40, 30, 60, 70};
    QTest::newRow("ellipse corner to corner")
        << TOOL_ELLIPSE << Points{{10, 20}, {110, 80}} << int{Qt::NoModifier} << CRect{10, 20, 110, 80};
    // Half sizes of 10 and 30 become 30 on both axes, so the box runs from 70 to 130.
    QTest::newRow("Shift+Alt: circle from the centre")
        << TOOL_ELLIPSE << Points{{100, 100}, {110, 130}} << int{Qt::ShiftModifier | Qt::AltModifier}
        << CRect{70, 70, 130, 130};
  }

  void shapeGestures() {
    QFETCH(ToolMode, tool);
    QFETCH(Points, stroke);
    QFETCH(int, modifiers);
    QFETCH(CRect, box);
    Canvas canvas;
    canvas.doc.m_paths.push_back(CBezierPath::FromPoints({{300, 20}, {310, 20}, {320, 20}, {330, 20}}));
    // Selected beforehand, so the check below can tell that drawing a shape clears other paths'
    // selections.
    canvas.doc.m_paths[0].m_selected = {0, 3};
    canvas.doc.m_currentPath = 0;
    PathStyle style;
    style.stroke = Rgba{200, 10, 10, 255};
    style.fill = Rgba{10, 200, 10, 128};
    canvas.doc.m_currentStyle = style;
    canvas.doc.UseTool(tool);

    canvas.Stroke(stroke, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(canvas.doc.PathCount(), 2);
    const CBezierPath& shape = canvas.doc.m_paths[1];
    // The expected outline comes from the same geometry functions, so this checks the box the
    // gesture produces, not the outline's own points.
    QCOMPARE(shape.m_points, tool == TOOL_ELLIPSE ? shape_geometry::Ellipse(box) : shape_geometry::Rectangle(box));
    PathStyle closed = style;
    closed.closed = true;
    QCOMPARE(shape.m_style, closed);
    // Current and wholly selected, ready to be styled; nothing else selected.
    QCOMPARE(canvas.doc.m_currentPath, 1);
    QCOMPARE(shape.m_selected, AllAnchors(shape.m_points.size()));
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    // The first path was put straight into the list and made no step, so the one counted is the
    // shape's.
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});
    QVERIFY(canvas.doc.IsModified());
  }

  void shapeClickMakesNothing_data() {
    QTest::addColumn<ToolMode>("tool");
    QTest::addColumn<Points>("stroke");
    QTest::newRow("ellipse click") << TOOL_ELLIPSE << Points{{40, 40}};
    QTest::newRow("rectangle shake") << TOOL_RECTANGLE << Points{{40, 40}, {43, 42}};
    // The shape drawn on the way out must be gone again, along with any undo step, once the
    // release is back near the press.
    QTest::newRow("dragged back to the press") << TOOL_RECTANGLE << Points{{40, 40}, {90, 90}, {41, 40}};
  }

  void shapeClickMakesNothing() {
    QFETCH(ToolMode, tool);
    QFETCH(Points, stroke);
    Canvas canvas;
    canvas.doc.m_paths.push_back(CBezierPath::FromPoints({{300, 20}, {310, 20}, {320, 20}, {330, 20}}));
    canvas.doc.m_currentPath = 0;
    canvas.doc.UseTool(tool);
    canvas.Stroke(stroke);
    QCOMPARE(canvas.doc.PathCount(), 1);
    QCOMPARE(canvas.doc.m_currentPath, 0);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{0});
    QVERIFY(!canvas.doc.IsModified());
  }

  // The shape follows the mouse while the button is held.
  void shapeFollowsTheMouse() {
    Canvas canvas;
    canvas.doc.UseTool(TOOL_RECTANGLE);
    canvas.Send(QEvent::MouseButtonPress, {20, 20}, Qt::LeftButton, Qt::LeftButton, {});
    canvas.Send(QEvent::MouseMove, {50, 80}, Qt::NoButton, Qt::LeftButton, {});
    // Using at() raises an exception if the move made no path, where plain indexing would be
    // undefined.
    QCOMPARE(canvas.doc.m_paths.at(0).m_points, shape_geometry::Rectangle({20, 20, 50, 80}));
    // Moving back shrinks the box, so it is measured from the press point each time and does not
    // merely grow.
    canvas.Send(QEvent::MouseMove, {30, 30}, Qt::NoButton, Qt::LeftButton, {});
    QCOMPARE(canvas.doc.m_paths.at(0).m_points, shape_geometry::Rectangle({20, 20, 30, 30}));
    canvas.Send(QEvent::MouseButtonRelease, {30, 30}, Qt::LeftButton, Qt::NoButton, {});
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});
  }
};

// The generated code is included after the class because Q_OBJECT is used in a source file rather
// than a header.
QTEST_MAIN(TestCanvasTools)
#include "TestCanvasTools.moc"
