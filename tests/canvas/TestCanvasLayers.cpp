/*
 * Checks that the canvas shows the drawings of all layers together, pixel for pixel. One group of
 * tests paints straight through a CCanvasPicture, which keeps curves between paints, and compares
 * the result with an image painted from scratch; it passes the same revision number while the
 * backdrop stays the same and a new one when it changes. The other group edits a document with an
 * attached view, as a user would, and compares what the view draws, or checks what the document
 * then holds.
 */
#include <QtTest>

#include <QPainter>
#include <QSignalSpy>

#include <vector>

#include "canvas/picture/CCanvasPicture.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/Marquee.h"
#include "canvas/picture/StyledPainting.h"
#include "framework/TimeLineEdit.h"
#include "model/CNimloStudioDoc.h"
#include "CanvasPixels.h"
#include "RenderCanvas.h"

using Paths = std::vector<CBezierPath>;
using Drawings = std::vector<Paths>;
using Neighbours = std::vector<std::pair<Paths, QRgb>>;
// Needed for QFETCH and addColumn to carry these types in a QVariant. The aliases matter: the
// macro takes one argument, and the comma inside std::pair would split it in two. The declarations
// must also stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Paths)
Q_DECLARE_METATYPE(Neighbours)
Q_DECLARE_METATYPE(Drawings)

namespace {

// One cubic segment: a and d are its anchors, b and c the control points between them.
CBezierPath Curve(CPoint a, CPoint b, CPoint c, CPoint d) { return CBezierPath::FromPoints({a, b, c, d}); }

// Curves that cross one another, so that one missing from the picture shows.
const Paths kEdited{Curve({10, 10}, {40, 0}, {60, 70}, {90, 60}), Curve({5, 35}, {20, 15}, {30, 55}, {95, 35})};
// Two drawings, listed from the bottom layer up: the first holds one curve, the second two.
const Drawings kOthers{{Curve({10, 60}, {30, 60}, {70, 10}, {90, 10})},
                       {Curve({50, 0}, {50, 30}, {45, 40}, {50, 69}), Curve({0, 50}, {30, 50}, {60, 50}, {99, 50})}};

// The result points into the argument, so the drawings must outlive every use of it; a temporary
// would do only within a single full expression.
std::vector<const Paths*> Pointers(const Drawings& drawings) {
  std::vector<const Paths*> pointers;
  for (const Paths& drawing : drawings) pointers.push_back(&drawing);
  return pointers;
}

Paths Everything(const Drawings& others, const Paths& edited) {
  Paths all;
  for (const Paths& drawing : others) all.insert(all.end(), drawing.begin(), drawing.end());
  all.insert(all.end(), edited.begin(), edited.end());
  return all;
}

// Paints through the picture under test. The image is not filled first, so a match relies on Paint
// writing every pixel, background included. Calling it again with the same picture tests what was
// kept from the paint before.
QImage Picture(CCanvasPicture& picture, QSize size, const Paths& paths, std::int32_t current,
               const std::vector<const Paths*>& others, std::uint64_t revision, const CViewTransform& view = {}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  picture.Paint(painter, size, paths, current, marquee::Absent(), view, CanvasBackdrop{others, revision});
  return image;
}

// The plain picture of all paths, with the handles of the edited drawing's current path.
QImage Expected(QSize size, const Drawings& others, const Paths& edited, std::int32_t current,
                const CViewTransform& view = {}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  // The other layers go first and with no current path (-1), so they bring the background and
  // their curves but no handles.
  PaintCanvas(painter, size, Everything(others, {}), -1, marquee::Absent(), view);
  painter.save();
  ApplyView(painter, view);
  for (const CBezierPath& path : edited) path.Draw(painter);
  // The view comes off the painter here because the overlay is handed the view itself and must not
  // have it applied twice.
  painter.restore();
  PaintCanvasOverlay(painter, edited, current, marquee::Absent(), view);
  return image;
}

using Tints = std::vector<std::pair<Paths, QRgb>>;

QImage PictureWithTints(CCanvasPicture& picture, QSize size, const Paths& paths, const Drawings& others,
                        const Tints& tints, std::uint64_t revision, const CViewTransform& view = {}) {
  std::vector<TintedDrawing> tinted;
  // The binding is a reference, so the stored address is that of the element in tints, which
  // outlives the Paint call. Binding by value would leave pointers to a dead loop variable.
  for (const auto& [drawing, colour] : tints) tinted.push_back({&drawing, colour});
  const std::vector<const Paths*> pointers = Pointers(others);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  picture.Paint(painter, size, paths, -1, marquee::Absent(), view, CanvasBackdrop{pointers, revision, tinted});
  return image;
}

// Every black curve as without tints; where none lies, the colour of the
// last tinted drawing whose curve (as it would be drawn in black) covers
// the pixel; white elsewhere.
QImage ExpectedWithTints(QSize size, const Drawings& others, const Paths& edited, const Tints& tints,
                         const CViewTransform& view = {}) {
  QImage expected = Expected(size, others, edited, -1, view);
  // Pixels are tested against this untinted copy, not against the image being coloured. A pixel
  // already given one tint therefore still counts as background, and a later drawing replaces the
  // colour of an earlier one.
  const QImage black = expected;
  for (const auto& [drawing, colour] : tints) {
    const QImage alone = RenderCanvas(size, drawing, -1, marquee::Absent(), view);
    for (int y = 0; y < size.height(); ++y) {
      for (int x = 0; x < size.width(); ++x) {
        if (black.pixel(x, y) == canvas_style::kBackground && alone.pixel(x, y) == canvas_style::kCurve) {
          expected.setPixel(x, y, colour);
        }
      }
    }
  }
  return expected;
}

// A document with a shown view attached, for tests that go through the real editing calls. The
// view is attached before its initial update, and the destructor detaches it while both objects
// are still alive; after that the members go in reverse order, the view before the document.
struct Canvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  Canvas() {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(200, 150);
    view.show();
  }
  ~Canvas() { doc.RemoveView(&view); }

  void Click(CPoint p) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(p.x, p.y)); }

  // Calls OnDraw directly instead of waiting for a paint event, so the image reflects the document
  // at the moment of the call. It has the viewport's size, which is also the size to use for the
  // expected image.
  QImage Shown() {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.OnDraw(painter);
    return image;
  }
};

// Paths drawn into the edited cell as one gesture would.
void Draw(CNimloStudioDoc& doc, const Paths& paths) {
  // Appends to what the edited cell already holds, so callers choose the cell first.
  doc.BeginEdit();
  for (const CBezierPath& path : paths) doc.m_paths.push_back(path);
  doc.EndEdit();
}

// Compares alpha as well as colour, so only an exact match counts, not a blended shade.
bool HasPixel(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) return true;
    }
  }
  return false;
}

}  // namespace

// Qt Test runs each _data slot first and then the slot of the same name once for each row. Every
// test builds its own picture or canvas, so nothing carries over from one to the next.
class TestCanvasLayers : public QObject {
  Q_OBJECT

 private slots:
  void pictureHoldsEveryLayersCurves_data() {
    QTest::addColumn<Drawings>("others");
    QTest::addColumn<Paths>("edited");
    QTest::addColumn<std::int32_t>("current");
    QTest::addColumn<double>("scale");
    QTest::newRow("edited drawing alone") << Drawings{} << kEdited << 1 << 1.0;
    QTest::newRow("other layers only") << kOthers << Paths{} << -1 << 1.0;
    QTest::newRow("both, the current path's handles on top") << kOthers << kEdited << 0 << 1.0;
    QTest::newRow("both, zoomed in") << kOthers << kEdited << 1 << 2.0;
    QTest::newRow("both, zoomed out") << kOthers << kEdited << 0 << 0.5;
    // The pen is 4 pixels wide at full size, so at 0.125 a curve would be half a pixel wide, below
    // the single pixel it reaches at 0.25.
    QTest::newRow("both, zoomed out to hairlines") << kOthers << kEdited << -1 << 0.125;
  }

  void pictureHoldsEveryLayersCurves() {
    QFETCH(Drawings, others);
    QFETCH(Paths, edited);
    QFETCH(std::int32_t, current);
    QFETCH(double, scale);
    const QSize size(100, 70);
    CViewTransform view;
    view.ZoomAbout(scale, {0.0, 0.0});
    CCanvasPicture picture;
    const QImage first = Picture(picture, size, edited, current, Pointers(others), 1, view);
    QCOMPARE(first, Expected(size, others, edited, current, view));
    // Painted again from what was kept.
    QCOMPARE(Picture(picture, size, edited, current, Pointers(others), 1, view), first);
  }

  void anotherFrameOfTheOtherLayersReplacesTheirCurves() {
    const QSize size(100, 70);
    CCanvasPicture picture;
    const Drawings firstFrame{kOthers[0]};
    const Drawings secondFrame{kOthers[1]};
    // The result is dropped: this paint only gives the picture something to keep, which the next
    // ones must not show.
    Picture(picture, size, kEdited, 0, Pointers(firstFrame), 1);
    QCOMPARE(Picture(picture, size, kEdited, 0, Pointers(secondFrame), 2), Expected(size, secondFrame, kEdited, 0));
    QCOMPARE(Picture(picture, size, kEdited, 0, {}, 3), Expected(size, {}, kEdited, 0));
    // The first frame comes back under a new revision, 4, not the 1 it had before.
    QCOMPARE(Picture(picture, size, kEdited, 0, Pointers(firstFrame), 4), Expected(size, firstFrame, kEdited, 0));
  }

  void editingOverTheOtherLayersKeepsThem() {
    const QSize size(100, 70);
    CCanvasPicture picture;
    Paths edited = kEdited;
    Picture(picture, size, edited, 1, Pointers(kOthers), 7);
    // A kept path changes: only its area is redone, from the other layers'
    // pixels there, which its old curve crossed.
    edited[0].m_points[1] = CPoint{80, 5};
    QCOMPARE(Picture(picture, size, edited, 1, Pointers(kOthers), 7), Expected(size, kOthers, edited, 1));
    // The one restart is the first paint; the edit must add a redo, not a second restart. Path 0
    // counts as kept because path 1 is the current one.
    QCOMPARE(picture.RestartCount(), std::int64_t{1});
    QCOMPARE(picture.RedoCount(), std::int64_t{1});
    edited.pop_back();
    QCOMPARE(Picture(picture, size, edited, -1, Pointers(kOthers), 7), Expected(size, kOthers, edited, -1));
  }

  void tintedDrawingsLieUnderEveryCurve_data() {
    QTest::addColumn<Drawings>("others");
    QTest::addColumn<Neighbours>("tints");
    QTest::addColumn<double>("scale");
    const Paths previous{Curve({0, 20}, {40, 20}, {60, 20}, {99, 20}), Curve({70, 0}, {70, 20}, {70, 40}, {70, 69})};
    const Paths next{Curve({0, 25}, {40, 25}, {60, 25}, {99, 25}), Curve({20, 0}, {20, 20}, {20, 40}, {20, 69})};
    // Next comes first and previous last, so previous must win where they cross: its line at y =
    // 20 meets the other's upright at (20, 20), and its upright at x = 70 meets the other's line
    // at (70, 25).
    const Neighbours both{{next, canvas_style::kOnionNext}, {previous, canvas_style::kOnionPrevious}};
    QTest::newRow("previous only") << Drawings{} << Neighbours{{previous, canvas_style::kOnionPrevious}} << 1.0;
    QTest::newRow("next only, under other layers") << kOthers << Neighbours{{next, canvas_style::kOnionNext}} << 1.0;
    // The later one lies over the earlier where they cross.
    QTest::newRow("both, under other layers") << kOthers << both << 1.0;
    QTest::newRow("both, zoomed in") << kOthers << both << 2.0;
    QTest::newRow("both, zoomed out to hairlines") << kOthers << both << 0.125;
  }

  void tintedDrawingsLieUnderEveryCurve() {
    QFETCH(Drawings, others);
    QFETCH(Neighbours, tints);
    QFETCH(double, scale);
    const QSize size(100, 70);
    CViewTransform view;
    view.ZoomAbout(scale, {0.0, 0.0});
    CCanvasPicture picture;
    const QImage expected = ExpectedWithTints(size, others, kEdited, tints, view);
    QCOMPARE(PictureWithTints(picture, size, kEdited, others, tints, 1, view), expected);
    // At full size every colour shows somewhere (tiny, they may hide under black).
    if (scale >= 1.0) {
      // Guards the expectation itself: if black curves hid a tint completely, the comparison would
      // pass without testing that tint.
      for (const auto& [drawing, colour] : tints) QVERIFY(HasPixel(expected, colour));
    }
    // Painted again from what was kept.
    QCOMPARE(PictureWithTints(picture, size, kEdited, others, tints, 1, view), expected);
  }

  // An edited curve that moves off a tinted one gives the tint back, as the
  // kept picture redoes only the area the curve left.
  void editingOverTintedDrawingsGivesTheirColourBack() {
    const QSize size(100, 70);
    // The tint runs along y = 10, where the first edited curve starts at (10, 10) and covers it.
    // Moving that curve to y = 60 uncovers the spot.
    const Neighbours tints{{{Curve({0, 10}, {30, 10}, {70, 10}, {99, 10})}, canvas_style::kOnionPrevious}};
    Paths edited = kEdited;
    CCanvasPicture picture;
    PictureWithTints(picture, size, edited, {}, tints, 3);
    edited[0].m_points = {{10, 60}, {40, 60}, {60, 60}, {90, 60}};
    QCOMPARE(PictureWithTints(picture, size, edited, {}, tints, 3), ExpectedWithTints(size, {}, edited, tints));
    // Still only the first paint's restart, so the colour came back through a redo of the area and
    // not by starting over.
    QCOMPARE(picture.RestartCount(), 1);
    // Switched off (a new revision without tints): the plain picture.
    QCOMPARE(PictureWithTints(picture, size, edited, {}, {}, 4), Expected(size, {}, edited, -1));
  }

  void canvasShowsTheFrameOfEveryLayer() {
    Canvas canvas;
    Draw(canvas.doc, {kOthers[0]});
    canvas.doc.SetEditCell(0, 0);
    Draw(canvas.doc, {kOthers[1]});
    canvas.doc.SetEditCell(2, 0);
    Draw(canvas.doc, kEdited);
    canvas.doc.m_currentPath = 1;
    const QSize size = canvas.view.viewport()->size();
    // Bottom row first: layer 4, then layer 0; the edited layer 2 with its handles.
    QCOMPARE(canvas.Shown(), Expected(size, {kOthers[0], kOthers[1]}, kEdited, 1));
    // Another frame: nothing is there in any layer.
    canvas.doc.SetEditCell(2, 1);
    canvas.doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged);
    // Frame 1 is empty in every layer, so only background may remain, with no handles left from
    // the current path of the cell just left.
    QCOMPARE(canvas.Shown(), Expected(size, {}, {}, -1));
  }

  // Layers lie in their order whatever their styles: a styled layer above
  // the edited one covers it; a hidden layer shows nowhere; a translucent
  // one is blended as a whole.
  void styledLayersInTheirOrder() {
    // Red is opaque and blue translucent, so a wrong stacking order changes the pixels where their
    // curves cross.
    const PathStyle red{Rgba{255, 0, 0, 255}, 9000, std::nullopt, false};
    const PathStyle blue{Rgba{0, 0, 255, 200}, 2000, Rgba{0, 0, 255, 120}, true};
    Paths above = kOthers[0];
    for (CBezierPath& path : above) path.m_style = red;
    Paths edited = kEdited;
    for (CBezierPath& path : edited) path.m_style = blue;
    Canvas canvas;
    // A new document edits its bottom row, layer 4.
    Draw(canvas.doc, kOthers[1]);
    canvas.doc.SetEditCell(0, 0);
    Draw(canvas.doc, above);
    canvas.doc.SetEditCell(2, 0);
    Draw(canvas.doc, edited);
    canvas.doc.m_currentPath = 1;
    const QSize size = canvas.view.viewport()->size();
    // Captures by reference, so each call reads the document's current path as it stands then. The
    // arguments hold the layers under and over the edited one; here each is one layer or none.
    const auto expected = [&](std::span<const styled_painting::PictureLayer> below,
                              std::span<const styled_painting::PictureLayer> over) {
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      CanvasBackdrop backdrop;
      backdrop.below = below;
      backdrop.above = over;
      // An edit of the layers may leave no path current.
      PaintCanvasFrame(painter, size, edited, canvas.doc.m_currentPath, marquee::Absent(), {}, backdrop);
      return image;
    };
    const styled_painting::PictureLayer bottom{kOthers[1]};
    const styled_painting::PictureLayer top{above};
    QCOMPARE(canvas.Shown(), expected(std::span(&bottom, 1), std::span(&top, 1)));

    QVERIFY(canvas.doc.ApplyTimeLineEdit([](CAnimation& animation) {
      animation.GetLayer(0).SetVisible(false);
      return true;
    }, 0));
    QCOMPARE(canvas.Shown(), expected(std::span(&bottom, 1), {}));
    // Only the hidden layer uses opaque red, so this checks its absence without relying on the
    // expected image.
    QVERIFY(!HasPixel(canvas.Shown(), 0xFFFF0000));

    // Being constexpr, it can be used in the lambda below without a capture.
    constexpr std::int32_t kFaint = 40;
    QVERIFY(canvas.doc.ApplyTimeLineEdit([](CAnimation& animation) {
      animation.GetLayer(4).SetOpacity(kFaint);
      return true;
    }, 4));
    const styled_painting::PictureLayer faint{kOthers[1], kFaint};
    QCOMPARE(canvas.Shown(), expected(std::span(&faint, 1), {}));
    // Makes sure the faint layer really looks different from the full one; otherwise the match
    // above would prove nothing.
    QVERIFY(canvas.Shown() != expected(std::span(&bottom, 1), {}));
  }

  void newDocumentCanvasIsPlainWhite() {
    Canvas canvas;
    const QSize size = canvas.view.viewport()->size();
    QCOMPARE(canvas.Shown(), RenderCanvas(size, {}, -1, marquee::Absent()));
  }

  // A tween's frames show on the canvas as computed, on the edited layer
  // and on the others; the pen on a computed frame first makes it a
  // keyframe of its own, splitting the tween.
  void canvasShowsATweensComputedFrames() {
    Canvas canvas;
    const Paths from{Curve({10, 10}, {40, 0}, {60, 70}, {90, 60})};
    const Paths to{Curve({30, 50}, {60, 40}, {80, 110}, {110, 100})};
    // Halfway between the keyframes at 0 and 4, so the picture of frame 2, point by point: (10,
    // 10) and (30, 50) give (20, 30).
    const Paths half{Curve({20, 30}, {50, 20}, {70, 90}, {100, 80})};
    canvas.doc.SetEditCell(0, 0);
    Draw(canvas.doc, from);
    canvas.doc.SetEditCell(0, 4);
    Draw(canvas.doc, to);
    QVERIFY(canvas.doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 0));
    const QSize size = canvas.view.viewport()->size();
    // Frame 2 is viewed first from layer 2, where the tween belongs to another layer, and then
    // from layer 0, where it is the edited drawing itself.
    canvas.doc.MoveEditCellTo({2, 2});
    QCOMPARE(canvas.Shown(), Expected(size, {half}, {}, -1));
    canvas.doc.MoveEditCellTo({0, 2});
    QCOMPARE(canvas.Shown(), Expected(size, {}, half, -1));

    canvas.doc.OnToolPen();
    canvas.Click({40, 40});
    QCOMPARE(canvas.doc.EditKeyFrame(), std::optional<std::int32_t>(2));
    QCOMPARE(canvas.doc.KindAt(0, 2), FrameKind::SolidKey);
    // The frames on both sides stay computed: the new keyframe at 2 ends one tween, from 0, and
    // starts another, to 4.
    QCOMPARE(canvas.doc.KindAt(0, 1), FrameKind::Tween);
    QCOMPARE(canvas.doc.KindAt(0, 3), FrameKind::Tween);
    // The computed curve, now the keyframe's own, and the path the pen has just started.
    QCOMPARE(canvas.doc.m_paths.size(), std::size_t{2});
  }

  void penOnACellWithoutFrameMakesAKeyFrame() {
    Canvas canvas;
    canvas.doc.SetEditCell(1, 3);
    canvas.doc.OnToolPen();
    canvas.Click({40, 40});
    QCOMPARE(canvas.doc.EditKeyFrame(), std::optional<std::int32_t>(3));
    QCOMPARE(canvas.doc.KindAt(1, 3), FrameKind::SolidKey);
    QCOMPARE(canvas.doc.m_paths.size(), std::size_t{1});
    // A single undo must take back both the path and the keyframe made for it.
    canvas.doc.OnEditUndo();
    QCOMPARE(canvas.doc.KindAt(1, 3), FrameKind::Empty);
    QVERIFY(canvas.doc.m_paths.empty());
  }

  // Each mode is checked through its own row, so a tool added later is covered only once it has
  // one here.
  void lockedLayerRefusesTheTools_data() {
    QTest::addColumn<ToolMode>("tool");
    QTest::newRow("pen") << TOOL_PEN;
    QTest::newRow("select") << TOOL_SELECT;
    QTest::newRow("range select") << TOOL_RANGE_SELECT;
    QTest::newRow("delete anchor") << TOOL_DELETE_ANCHOR;
    QTest::newRow("ellipse") << TOOL_ELLIPSE;
    QTest::newRow("rectangle") << TOOL_RECTANGLE;
    QTest::newRow("pencil") << TOOL_PENCIL;
    QTest::newRow("transform") << TOOL_TRANSFORM;
  }

  void lockedLayerRefusesTheTools() {
    QFETCH(ToolMode, tool);
    Canvas canvas;
    Draw(canvas.doc, kEdited);
    canvas.doc.m_currentPath = 0;
    // Layer 4 is the one a new document edits, so the lock falls on the layer just drawn into.
    QVERIFY(canvas.doc.SetLayerFlag(4, true, nullptr));
    canvas.doc.m_tool = tool;
    QSignalSpy refused(&canvas.view, &CNimloStudioView::LockedLayerRefused);
    // Counted after the drawing and the locking, so that only steps added by the refused tools
    // would show.
    const std::size_t steps = canvas.doc.History().StepCount();
    // On an anchor of the current path, and on empty canvas.
    QTest::mousePress(canvas.view.viewport(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(canvas.view.viewport(), QPoint(30, 30));
    QTest::mouseRelease(canvas.view.viewport(), Qt::LeftButton, {}, QPoint(30, 30));
    canvas.Click({150, 120});
    // One refusal for each press: the drag counts once, its move and release adding none, and the
    // click on empty canvas once more.
    QCOMPARE(refused.count(), 2);
    QCOMPARE(canvas.doc.History().StepCount(), steps);
    QCOMPARE(canvas.doc.m_paths.size(), kEdited.size());
    // The drag began on this path's first anchor at (10, 10), so a tool that got through could
    // have moved or selected it.
    QCOMPARE(canvas.doc.m_paths[0].m_points, kEdited[0].m_points);
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    QVERIFY(!marquee::IsPresent(canvas.view.m_marquee));
  }
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCanvasLayers)
#include "TestCanvasLayers.moc"
