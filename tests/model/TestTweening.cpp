// Tweens without a window: the easing curves, the frames computed between
// two drawings (matching ones and morphs), and the tweens a layer keeps
// through its frame edits.
#include <QtTest>

#include <cmath>
#include <vector>

#include "AnimationFixtures.h"
#include "model/CLayer.h"
#include "model/Easing.h"
#include "model/Tweening.h"

// Makes these types usable as test columns. The Drawing alias further down names the same vector
// type as the last of them, so it needs no declaration of its own.
Q_DECLARE_METATYPE(Easing)
Q_DECLARE_METATYPE(Rgba)
Q_DECLARE_METATYPE(std::vector<CBezierPath>)

namespace {

using Drawing = std::vector<CBezierPath>;

// The points are a start anchor followed by three points per segment: two handles and the next
// anchor. Closing is just a flag in the style; no closing segment is added to the points.
CBezierPath Path(std::vector<CPoint> points, bool closed = false) {
  PathStyle style;
  style.closed = closed;
  return CBezierPath::FromPoints(std::move(points), style);
}

// A closed polygon of straight segments through the corners.
CBezierPath Polygon(const std::vector<CPoint>& corners) {
  // Needs at least one corner, as front() of an empty list is undefined. The side from the last
  // corner back to the first is not stored, so four corners give three segments and ten points.
  std::vector<CPoint> points{corners.front()};
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const CPoint a = corners[i - 1];
    const CPoint b = corners[i];
    // Handles at one and two thirds keep a segment straight and evenly paced. The division is in
    // whole numbers: a side from 0 to 90 gets 30 and 60, one from 0 to 100 gets 33 and 66.
    points.push_back({a.x + (b.x - a.x) / 3, a.y + (b.y - a.y) / 3});
    points.push_back({a.x + 2 * (b.x - a.x) / 3, a.y + 2 * (b.y - a.y) / 3});
    points.push_back(b);
  }
  return Path(points, true);
}

// Goes from the top left corner to the top right, bottom right and bottom left, with y growing
// downwards.
CBezierPath Square(std::int32_t x, std::int32_t y, std::int32_t side) {
  return Polygon({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// An open zigzag of `anchors` anchors.
CBezierPath Zigzag(std::int32_t anchors, std::int32_t x, std::int32_t y) {
  // Gives 3 * anchors - 2 points. Zigzag(3, 0, 0) has its anchors at (0, 0), (30, 40) and (60, 0),
  // with the handles (10, 0) and (20, 40) on its first segment.
  std::vector<CPoint> points{{x, y}};
  for (std::int32_t i = 1; i < anchors; ++i) {
    // A copy, not a reference: the push_back calls below may move the vector's storage.
    const CPoint from = points.back();
    const CPoint to{x + 30 * i, y + (i % 2 == 0 ? 0 : 40)};
    points.push_back({from.x + 10, from.y});
    points.push_back({to.x - 10, to.y});
    points.push_back(to);
  }
  return Path(points);
}

// Square(30, 30, 90) the other way round, from its bottom left corner, its
// left side in two segments.
CBezierPath ReversedSquare() { return Polygon({{30, 120}, {30, 75}, {30, 30}, {120, 30}, {120, 120}}); }

// Compares points and styles in order, so the same paths in another order count as different.
bool SameGeometry(const Drawing& a, const Drawing& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].m_points != b[i].m_points || a[i].m_style != b[i].m_style) return false;
  }
  return true;
}

double Distance(CPoint a, CPoint b) { return std::hypot(double(b.x - a.x), double(b.y - a.y)); }

}  // namespace

// The tests build on each other's subjects: first the easing curves alone, then drawings computed
// between two others, and last a layer that picks the keyframes, the fraction and the moment to
// compute.
class TestTweening : public QObject {
  Q_OBJECT

 private slots:
  void easingAtKnownFractions_data() {
    QTest::addColumn<Easing>("easing");
    QTest::addColumn<double>("t");
    QTest::addColumn<double>("expected");
    const Easing linear{};
    const Easing in{Easing::Kind::EaseIn};
    const Easing out{Easing::Kind::EaseOut};
    const Easing inOut{Easing::Kind::EaseInOut};
    // Whatever its shape, a curve has to meet 0 and 1 exactly, even with handles far outside the
    // range in y. The literals of different lengths all decay to const char*, which gives the
    // pairs the one type that the list needs.
    for (const auto& [name, easing] : {std::pair{"linear", linear}, std::pair{"in", in}, std::pair{"out", out},
                                       std::pair{"in-out", inOut}, std::pair{"custom", Easing::Custom(0.9, -2, 0.1, 3)}}) {
      QTest::addRow("%s at 0", name) << easing << 0.0 << 0.0;
      QTest::addRow("%s at 1", name) << easing << 1.0 << 1.0;
    }
    QTest::newRow("linear at 0.3") << linear << 0.3 << 0.3;
    // The values are those of cubic curves: 0.5 cubed is 0.125, and easing out mirrors it as 1 -
    // 0.125.
    QTest::newRow("in at 0.5") << in << 0.5 << 0.125;
    QTest::newRow("out at 0.5") << out << 0.5 << 0.875;
    // Each half of the curve is a cubic of its own: 4 * 0.25 cubed is 0.0625, and at 0.75 the
    // mirrored half gives 1 - 0.0625.
    QTest::newRow("in-out at 0.25") << inOut << 0.25 << 0.0625;
    QTest::newRow("in-out at 0.5") << inOut << 0.5 << 0.5;
    QTest::newRow("in-out at 0.75") << inOut << 0.75 << 0.9375;
    // The diagonal handles draw the straight line.
    QTest::newRow("custom straight") << Easing::Custom(0.25, 0.25, 0.75, 0.75) << 0.3 << 0.3;
    // As browsers compute cubic-bezier(0.25, 0.1, 0.25, 1) halfway.
    QTest::newRow("custom ease") << Easing::Custom(0.25, 0.1, 0.25, 1) << 0.5 << 0.8024033877399112;
    // Handles at x = 0 and x = 1 with y of a step: flat in the middle.
    QTest::newRow("custom steep") << Easing::Custom(0, 1, 1, 0) << 0.5 << 0.5;
    // With both x handles at 0.5, x is 0.5 at the middle of the curve. There y is 0.375 * 2 +
    // 0.375 * 2 + 0.125 = 1.625, so a result above 1 is valid and is not clamped.
    QTest::newRow("custom overshoot") << Easing::Custom(0.5, 2, 0.5, 2) << 0.5 << 1.625;
  }
  void easingAtKnownFractions() {
    QFETCH(Easing, easing);
    QFETCH(double, t);
    QFETCH(double, expected);
    // The small tolerance leaves room for floating point error, as a custom curve has to be solved
    // for the point where x is t. A failure prints the value with 17 digits, enough to identify
    // the double.
    QVERIFY2(std::abs(easing.Apply(t) - expected) < 1e-9, qPrintable(QString::number(easing.Apply(t), 'g', 17)));
  }

  // The x handles have to stay within 0 to 1, which keeps x from running backwards, so that each
  // moment has one value. The y handles may overshoot, but not without limit: -2 and 3 pass, 11
  // does not.
  void handlesOutsideTheUnitRangeAreRefused_data() {
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    QTest::addColumn<bool>("valid");
    QTest::newRow("corners") << 0.0 << 0.0 << 1.0 << 1.0 << true;
    QTest::newRow("y overshoots") << 0.5 << -2.0 << 0.5 << 3.0 << true;
    QTest::newRow("x1 below") << -0.01 << 0.0 << 1.0 << 1.0 << false;
    QTest::newRow("x2 above") << 0.0 << 0.0 << 1.01 << 1.0 << false;
    QTest::newRow("y far") << 0.0 << 11.0 << 1.0 << 1.0 << false;
    // NaN compares false with both bounds, so a check that looks just for values outside the range
    // would let it through.
    QTest::newRow("nan") << 0.0 << std::nan("") << 1.0 << 1.0 << false;
  }
  void handlesOutsideTheUnitRangeAreRefused() {
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    QFETCH(bool, valid);
    QCOMPARE(Easing::IsValidHandles(x1, y1, x2, y2), valid);
  }

  // In between, a morph has the path count of the larger drawing. At the very ends it has to give
  // back the keyframe's own paths and points, so "one to three" has one path at 0.0 and three at
  // 1.0.
  void endsAreTheKeyFramesExactly_data() {
    QTest::addColumn<Drawing>("from");
    QTest::addColumn<Drawing>("to");
    QTest::newRow("matching") << Drawing{Zigzag(3, 0, 0)} << Drawing{Zigzag(3, 7, 9)};
    QTest::newRow("one to three") << Drawing{Square(0, 0, 90)}
                                  << Drawing{Zigzag(2, 0, 0), Square(5, 5, 30), Zigzag(5, 1, 1)};
    QTest::newRow("open to closed") << Drawing{Zigzag(4, 0, 0)} << Drawing{Square(10, 10, 60)};
  }
  void endsAreTheKeyFramesExactly() {
    QFETCH(Drawing, from);
    QFETCH(Drawing, to);
    QVERIFY(SameGeometry(tweening::Between(from, to, 0.0), from));
    QVERIFY(SameGeometry(tweening::Between(from, to, 1.0), to));
  }

  void halfwayAlongATranslation() {
    const Drawing from{Zigzag(4, 0, 0)};
    // Equal anchor counts make this a matching pair, point by point. The odd distance of 101 puts
    // x on a half step, while half of -40 is whole.
    const Drawing to{Zigzag(4, 101, -40)};
    const Drawing half = tweening::Between(from, to, 0.5);
    QCOMPARE(half.size(), std::size_t{1});
    QCOMPARE(half[0].m_points.size(), from[0].m_points.size());
    for (std::size_t i = 0; i < from[0].m_points.size(); ++i) {
      const CPoint a = from[0].m_points[i];
      // 50.5 rounds away from zero once, not after a rounded half step.
      QCOMPARE(half[0].m_points[i], (CPoint{a.x + 51, a.y - 20}));
    }
  }

  // The colours are weighted by alpha. For the uneven row the alpha is the mean of 255 and 85,
  // which is 170, and each channel is 255 * 85 / (255 + 85) = 63.75, rounded to 64.
  void stylesMixWithPremultipliedAlpha_data() {
    QTest::addColumn<Rgba>("from");
    QTest::addColumn<Rgba>("to");
    QTest::addColumn<Rgba>("half");
    // A clear colour lends no hue: the opaque one shows, half as opaque.
    QTest::newRow("red to clear blue") << Rgba{255, 0, 0, 255} << Rgba{0, 0, 255, 0} << Rgba{255, 0, 0, 128};
    QTest::newRow("opaque mix") << Rgba{200, 0, 100, 255} << Rgba{0, 100, 0, 255} << Rgba{100, 50, 50, 255};
    // Weighted by alpha: the opaque end's hue counts three times as much.
    QTest::newRow("uneven alpha") << Rgba{0, 0, 0, 255} << Rgba{255, 255, 255, 85} << Rgba{64, 64, 64, 170};
  }
  void stylesMixWithPremultipliedAlpha() {
    QFETCH(Rgba, from);
    QFETCH(Rgba, to);
    QFETCH(Rgba, half);
    PathStyle a;
    a.stroke = from;
    a.widthMilli = 2000;
    PathStyle b;
    b.stroke = to;
    b.widthMilli = 5000;
    // Just one of the two styles gets a fill, to see how a missing one is mixed.
    b.fill = to;
    const PathStyle mixed = tweening::StyleBetween(a, b, 0.5);
    QCOMPARE(mixed.stroke, half);
    QCOMPARE(mixed.widthMilli, 3500);
    // The missing fill counts as the other's colour, clear.
    QVERIFY(mixed.fill.has_value());
    // The result has half the alpha of the one fill there is: 255 gives 127.5, rounded to 128, and
    // 85 gives 43.
    QCOMPARE(mixed.fill->a, static_cast<std::uint8_t>(std::lround(to.a / 2.0)));
  }

  // Every frame between is a valid path list, the count of the larger
  // drawing, and every point travels a straight line at an even pace: no
  // point jumps more than its share of the whole way.
  void morphsMoveEvenly_data() {
    // Growing and shrinking are both covered, since paths and anchors have to be made up for
    // whichever side has fewer.
    QTest::addColumn<Drawing>("from");
    QTest::addColumn<Drawing>("to");
    QTest::newRow("one to three") << Drawing{Square(0, 0, 90)}
                                  << Drawing{Square(200, 0, 30), Zigzag(3, 0, 200), Zigzag(6, 100, 100)};
    QTest::newRow("three to one") << Drawing{Square(200, 0, 30), Zigzag(3, 0, 200), Zigzag(6, 100, 100)}
                                  << Drawing{Square(0, 0, 90)};
    QTest::newRow("open to closed") << Drawing{Zigzag(4, 0, 0)} << Drawing{Square(10, 10, 60)};
    QTest::newRow("4 anchors to 21") << Drawing{Zigzag(4, 0, 0)} << Drawing{Zigzag(21, 0, 100)};
    QTest::newRow("21 anchors to 4") << Drawing{Zigzag(21, 0, 100)} << Drawing{Zigzag(4, 0, 0)};
    QTest::newRow("reversed square") << Drawing{Square(0, 0, 90)} << Drawing{ReversedSquare()};
    // A path of one point has an anchor but no segment to divide, and still has to spread into
    // five anchors.
    QTest::newRow("lone point") << Drawing{Path({{5, 5}})} << Drawing{Zigzag(5, 0, 0)};
  }
  void morphsMoveEvenly() {
    QFETCH(Drawing, from);
    QFETCH(Drawing, to);
    constexpr int kFrames = 12;
    std::vector<Drawing> frames;
    // Covers 1/12 to 11/12. The ends are left out because they return the keyframes with their own
    // path and point counts, which need not match the frames between.
    for (int f = 1; f < kFrames; ++f) frames.push_back(tweening::Between(from, to, double(f) / kFrames));
    for (const Drawing& frame : frames) {
      QCOMPARE(frame.size(), std::max(from.size(), to.size()));
      // One start anchor and three points per segment, so the remainder is 1 for a valid path of
      // whatever length.
      for (const CBezierPath& path : frame) QCOMPARE(path.m_points.size() % 3, std::size_t{1});
    }
    for (std::size_t p = 0; p < frames.front().size(); ++p) {
      const std::size_t count = frames.front()[p].m_points.size();
      for (std::size_t i = 0; i < count; ++i) {
        // From the first frame between to the last, kFrames - 2 even steps.
        const double step = Distance(frames.front()[p].m_points[i], frames.back()[p].m_points[i]) / (kFrames - 2);
        for (std::size_t f = 1; f < frames.size(); ++f) {
          QCOMPARE(frames[f][p].m_points.size(), count);
          const double jump = Distance(frames[f - 1][p].m_points[i], frames[f][p].m_points[i]);
          // Points lie on whole coordinates, so each may be off its exact place by half a unit per
          // axis, about 0.71 in distance. Two neighbouring frames can add up to about 1.41 that
          // way, hence the slack of 1.5.
          QVERIFY2(jump <= step + 1.5, qPrintable(QString("path %1 point %2 frame %3 jumps %4, step %5")
                                                        .arg(p).arg(i).arg(f).arg(jump).arg(step)));
        }
      }
    }
  }

  // A closed path starts at its anchor nearest the partner's start and runs
  // its way: the same square moved and drawn the other way round from
  // another corner, with an anchor more, only moves.
  void aReversedLoopOnlyMoves() {
    const Drawing from{Square(0, 0, 90)};
    // The corners run from 0 to 90 in one square and from 30 to 120 in the other, so halfway the
    // outline lies between 15 and 105. Pairing the points in drawing order would fold the shape
    // inwards instead.
    const Drawing half = tweening::Between(from, Drawing{ReversedSquare()}, 0.5);
    QCOMPARE(half.size(), std::size_t{1});
    // Steps of three visit the anchors and skip the handles.
    for (std::size_t i = 0; i < half[0].m_points.size(); i += 3) {
      const CPoint anchor = half[0].m_points[i];
      const auto within = [](std::int32_t v) { return v >= 15 && v <= 105; };
      // An anchor may lie anywhere along a side, not just at a corner, as the target has an extra
      // one in the middle of its left side.
      const bool onOutline = ((anchor.x == 15 || anchor.x == 105) && within(anchor.y)) ||
                             ((anchor.y == 15 || anchor.y == 105) && within(anchor.x));
      QVERIFY2(onOutline, qPrintable(QString("anchor %1 at %2,%3").arg(i).arg(anchor.x).arg(anchor.y)));
    }
  }

  void extraPathsGrowFromTheirNeighboursCentre() {
    const Drawing from{Square(0, 0, 100)};
    const Drawing to{Square(0, 0, 100), Zigzag(3, 300, 300)};
    // A tiny fraction above 0, since at 0 itself the second path isn't there yet. A way of some
    // 300 units moves by less than a thousandth, so each point still rounds to the square's centre
    // at (50, 50), and the alpha rounds to 0.
    const Drawing early = tweening::Between(from, to, 1e-6);
    QCOMPARE(early.size(), std::size_t{2});
    for (const CPoint p : early[1].m_points) QCOMPARE(p, (CPoint{50, 50}));
    QCOMPARE(early[1].m_style.stroke.a, std::uint8_t{0});
    const Drawing half = tweening::Between(from, to, 0.5);
    QCOMPARE(half[1].m_style.stroke.a, std::uint8_t{128});
  }

  void aLayerComputesTheFramesOfItsTween() {
    CLayer layer = fixtures::LayerFrom("a---b-");
    // The end point lies 40 to the right and 8 below the first one, which makes the quarter steps
    // whole numbers: frame 2 is halfway, at 20 and 4.
    layer.SetKeyFrame(4, {CBezierPath(CPoint{'a' + 40, 8})});
    QVERIFY(layer.SetTween(0, Easing{}));
    // A letter is a keyframe, named by the x of its point, "~" a frame of a tween and "-" a held
    // frame. The frame after the last keyframe stays held.
    QCOMPARE(fixtures::Describe(layer), QString("a~~~") + QChar('a' + 40) + "-");
    const std::optional<CLayer::TweenFrame> tween = layer.TweenAt(1);
    QVERIFY(tween.has_value());
    QCOMPARE(tween->from, 0);
    QCOMPARE(tween->to, 4);
    // Frame 1 is one of the four steps from 0 to 4.
    QCOMPARE(tween->fraction, 0.25);
    QCOMPARE(layer.DrawingAt(2)->front().m_points.front(), (CPoint{'a' + 20, 4}));
    // Made once, found again until a keyframe's drawing changes.
    const std::int64_t made = layer.GetTweenFrames().MadeCount();
    // Frame 2 was computed for the check above, so asking again must not raise the count.
    layer.DrawingAt(2);
    QCOMPARE(layer.GetTweenFrames().MadeCount(), made);
    // Writes straight into the keyframe's drawing, without a setter, so the layer has to notice
    // that the kept frame 2 is out of date. The end is now (a, 40), which puts the middle at (a,
    // 20).
    layer.EditableDrawingAt(4)->front().m_points.front() = CPoint{'a', 40};
    QCOMPARE(layer.DrawingAt(2)->front().m_points.front(), (CPoint{'a', 20}));
    QCOMPARE(layer.GetTweenFrames().MadeCount(), made + 1);
  }

  void tweensFollowTheLayersEdits_data() {
    QTest::addColumn<QString>("frames");
    QTest::addColumn<int>("tweenAt");
    QTest::addColumn<QString>("edit");
    // What this number means depends on the edit: the frame to insert, remove, clear or key, the
    // new place of the keyframe at 0 for "move", the new length for "resize".
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("after");
    QTest::newRow("made") << "a--b--" << 0 << "" << 0 << "a~~b--";
    QTest::newRow("frame inserted") << "a--b--" << 0 << "insert" << 1 << "a~~~b--";
    QTest::newRow("frame inserted before") << ".a--b--" << 1 << "insert" << 0 << "..a~~b--";
    QTest::newRow("frame removed") << "a--b--" << 0 << "remove" << 1 << "a~b--";
    // The tween belongs to its first keyframe, so with b gone it reaches on to c.
    QTest::newRow("next keyframe cleared") << "a-b-c-" << 0 << "clear" << 2 << "a~~~c-";
    // Without a later keyframe there is nothing to move towards, so the tween goes and a is held.
    QTest::newRow("last keyframe cleared") << "a--b--" << 0 << "clear" << 3 << "a-----";
    // The tween goes with the keyframe that started it, and its frames now hold c.
    QTest::newRow("own keyframe cleared") << "c-a--b--" << 2 << "clear" << 2 << "c----b--";
    QTest::newRow("keyframe moved") << "a--b--" << 0 << "move" << 1 << ".a~b--";
    QTest::newRow("cut short") << "a--b--" << 0 << "resize" << 3 << "a--";
    // The new keyframe takes the drawing computed there. Halfway from a to e is c, and the tween
    // goes on in both parts.
    QTest::newRow("split by a keyframe") << "a---e-" << 0 << "key" << 2 << "a~c~e-";
  }
  void tweensFollowTheLayersEdits() {
    QFETCH(QString, frames);
    QFETCH(int, tweenAt);
    QFETCH(QString, edit);
    QFETCH(int, frame);
    QFETCH(QString, after);
    CLayer layer = fixtures::LayerFrom(frames);
    QVERIFY(layer.SetTween(tweenAt, Easing{}));
    if (edit == "insert") QVERIFY(layer.InsertFrame(frame));
    if (edit == "remove") QVERIFY(layer.RemoveFrame(frame));
    if (edit == "clear") QVERIFY(layer.ClearKeyFrame(frame));
    if (edit == "move") QVERIFY(layer.MoveKeyFrame(0, frame));
    if (edit == "resize") QVERIFY(layer.ResizeTo(frame));
    if (edit == "key") QVERIFY(layer.InsertKeyFrame(frame));
    QCOMPARE(fixtures::Describe(layer), after);
    // Whatever the edit did, a tween that is left must still start at a keyframe where one could
    // be set.
    for (const auto& [key, easing] : layer.GetTweens()) QVERIFY(layer.CanStartTween(key));
  }

  void splittingKeepsTheComputedDrawingAndEasing() {
    CLayer layer = fixtures::LayerFrom("a---e-");
    const Easing easing{Easing::Kind::EaseIn};
    QVERIFY(layer.SetTween(0, easing));
    // A copy, because the insertion below changes the layer that the computed drawing comes from.
    const CLayer::Drawing computed = *layer.DrawingAt(2);
    QVERIFY(layer.InsertKeyFrame(2));
    QVERIFY(SameGeometry(*layer.DrawingAt(2), computed));
    // The new keyframe starts a tween of its own with the same easing, and the first one keeps its
    // easing up to the new keyframe.
    QCOMPARE(layer.GetTweens().at(2), easing);
    QCOMPARE(layer.GetTweens().at(0), easing);
  }

  void theLastKeyFrameStartsNoTween() {
    CLayer layer = fixtures::LayerFrom("a--b--");
    QVERIFY(!layer.CanStartTween(3));
    QVERIFY(!layer.SetTween(3, Easing{}));
    // Frame 1 is a held frame, and a tween can start at a keyframe alone.
    QVERIFY(!layer.SetTween(1, Easing{}));
    QVERIFY(layer.SetTween(0, Easing{}));
    // Setting the same easing again changes nothing and reports false; another easing, as below,
    // replaces it and reports true.
    QVERIFY(!layer.SetTween(0, Easing{}));
    QVERIFY(layer.SetTween(0, Easing{Easing::Kind::EaseOut}));
  }

  // An empty keyframe gives nothing to compute from: the frames show the
  // tween's first keyframe, as without a tween.
  void anEmptyKeyFrameComputesNothing() {
    CLayer layer = fixtures::LayerFrom("a--0--");
    // "0" stands for an empty keyframe. The tween may be set all the same, and the frames between
    // count as tween frames below; it is the computing that is left out.
    QVERIFY(layer.SetTween(0, Easing{}));
    QVERIFY(!layer.TweenAt(1).has_value());
    QCOMPARE(fixtures::TagOf(layer.DrawingAt(1)), 'a');
    QCOMPARE(layer.KindAt(1), FrameKind::Tween);
  }
};

QTEST_APPLESS_MAIN(TestTweening)
#include "TestTweening.moc"
