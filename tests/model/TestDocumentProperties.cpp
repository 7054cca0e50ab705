// The property panes' edits on the document, without a window: styles of
// the selection or of the paths to come, layer visibility and opacity, the
// frame rate and the frame count; each one step of the history, the steps
// of one spin-box drag merged into one; and the figures of the information
// pane.
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <optional>
#include <vector>

#include "AnimationFixtures.h"
#include "HistoryFixtures.h"
#include "model/CNimloStudioDoc.h"
#include "model/InfoFigures.h"
#include "model/StyleEdits.h"

using history_fixtures::StateOf;
using Setup = std::function<void(CNimloStudioDoc&)>;
using Styles = std::vector<PathStyle>;
// Lets a table column hold a function. Rows wrap their lambdas in Setup(...), as a bare lambda has
// a type of its own that matches no column.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Styles)
Q_DECLARE_METATYPE(style_edits::Edit)
Q_DECLARE_METATYPE(style_edits::Summary)
Q_DECLARE_METATYPE(std::optional<CRect>)

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreen{0, 128, 0, 255};
constexpr Rgba kTranslucentBlue{0, 0, 255, 128};

// One segment of four points: indices 0 and 3 are anchors, 1 and 2 control points. Segment(100)
// runs from (100, 0) to (130, 0) with its control points at y = 5; the expected bounds further
// down depend on these numbers.
CBezierPath Segment(std::int32_t x, PathStyle style = {}) {
  return CBezierPath::FromPoints({{x, 0}, {x + 10, 5}, {x + 20, 5}, {x + 30, 0}}, style);
}

// Widths are whole thousandths of a unit, so 2000 is 2 units. The other fields keep their
// defaults.
PathStyle Wide(std::int32_t milli) {
  PathStyle style;
  style.widthMilli = milli;
  return style;
}

PathStyle Filled(Rgba fill) {
  PathStyle style;
  style.fill = fill;
  return style;
}

// Three paths of the bottom layer's frame-0 keyframe, laid in directly so
// that the history starts empty: the default style, 2 units wide, filled red.
void LayOut(CNimloStudioDoc& doc) {
  doc.OnNewDocument();
  doc.m_paths = {Segment(0), Segment(100, Wide(2000)), Segment(200, Filled(kRed))};
}

// Replaces the selection of this path and leaves that of the others, so two calls select anchors
// in two paths. The change is made between BeginEdit and EndEdit; tests therefore count history
// steps after the selection is done.
void SelectAnchor(CNimloStudioDoc& doc, std::int32_t path) {
  doc.BeginEdit();
  doc.m_paths[static_cast<std::size_t>(path)].m_selected = {0};
  doc.EndEdit();
}

// Sets one field. Fields left empty in an edit mean "leave as it is", not "reset to the default".
style_edits::Edit StrokeEdit(Rgba colour) {
  style_edits::Edit edit;
  edit.stroke = colour;
  return edit;
}

style_edits::Edit WidthEdit(std::int32_t milli) {
  style_edits::Edit edit;
  edit.widthMilli = milli;
  return edit;
}

// Styles in path order, so that one comparison covers the changed paths and also those that had to
// stay untouched.
std::vector<PathStyle> StylesOf(const CNimloStudioDoc& doc) {
  std::vector<PathStyle> styles;
  for (const CBezierPath& path : doc.m_paths) styles.push_back(path.m_style);
  return styles;
}

// Every layer with its visibility and opacity, as "name:visible:opacity".
QStringList Appearances(CNimloStudioDoc& doc) {
  QStringList rows;
  for (const CLayer& layer : doc.GetAnimation().GetLayers()) {
    rows << QStringLiteral("%1:%2:%3")
                .arg(QString::fromStdString(layer.GetName()))
                .arg(layer.IsVisible() ? 1 : 0)
                .arg(layer.GetOpacity());
  }
  return rows;
}

// Replaces the layers by the given ones (AnimationFixtures' notation), and
// saves the document so that the position after that counts as unmodified.
void UseLayers(CNimloStudioDoc& doc, const QStringList& layers) {
  // The layers are built in a separate animation first and then take the place of the document's
  // layers in one edit.
  CAnimation animation;
  for (const QString& frames : layers) animation.AppendLayer(fixtures::LayerFrom(frames));
  doc.OnNewDocument();
  // This goes through the document's own edit and so may add to the history; callers read their
  // step count after this function.
  QVERIFY(doc.ApplyTimeLineEdit(
      [&animation](CAnimation& a) { return a.ReplaceLayers(0, a.GetLayerCount(), animation.GetLayers()); }, -1));
  // The folder and the saved file vanish when the function returns. What remains is the document's
  // saved position, which the tests use to see whether undo reaches the unmodified state.
  const QTemporaryDir dir;
  QVERIFY(doc.OnSaveDocument(dir.filePath("layers.nmlf").toStdString()).Ok());
  QVERIFY(!doc.IsModified());
}

QStringList FramesOf(CNimloStudioDoc& doc) {
  QStringList rows;
  for (const CLayer& layer : doc.GetAnimation().GetLayers()) rows << fixtures::Describe(layer);
  return rows;
}

}  // namespace

// Most tests follow one pattern: prepare a document, note its state and step count, make an edit,
// then check the result, the number of steps and the state after undo. Each builds its own
// document, so no history carries over from one row or test to the next.
class TestDocumentProperties : public QObject {
  Q_OBJECT

 private slots:
  void styleEditActsOnTheSelectionOrTheCurrentPath_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<style_edits::Edit>("edit");
    QTest::addColumn<Styles>("expected");

    // The four values are stroke, width, fill and closed, in that order.
    const PathStyle redStroke{kRed, PathStyle::kDefaultWidth, std::nullopt, false};
    PathStyle wideRed = Wide(2000);
    wideRed.stroke = kRed;
    QTest::newRow("one path holds a selected anchor") << Setup([](CNimloStudioDoc& doc) { SelectAnchor(doc, 1); })
                                                      << StrokeEdit(kRed) << Styles{PathStyle{}, wideRed, Filled(kRed)};
    // Selected anchors take precedence over the current path: paths 0 and 2 turn red, while path
    // 1, though current, keeps its style.
    QTest::newRow("two paths, the current one left alone") << Setup([](CNimloStudioDoc& doc) {
      SelectAnchor(doc, 0);
      SelectAnchor(doc, 2);
      doc.m_currentPath = 1;
    }) << StrokeEdit(kRed) << Styles{redStroke, Wide(2000), PathStyle{kRed, PathStyle::kDefaultWidth, kRed, false}};
    QTest::newRow("a selected control point is no selected anchor: the current path")
        << Setup([](CNimloStudioDoc& doc) {
             doc.BeginEdit();
             // Index 1 is a control point, so path 0 does not become a target and the edit falls
             // back to the current path 2. That path gets width 500 and keeps its red fill.
             doc.m_paths[0].m_selected = {1};
             doc.EndEdit();
             doc.m_currentPath = 2;
           })
        << WidthEdit(500) << Styles{PathStyle{}, Wide(2000), PathStyle{Rgba::Black(), 500, kRed, false}};

    style_edits::Edit unfillAndClose;
    // The fill is an optional within an optional. Assigning an empty inner one means "remove the
    // fill"; leaving the outer one empty would mean "do not touch the fill".
    unfillAndClose.fill = std::optional<Rgba>{};
    unfillAndClose.closed = true;
    QTest::newRow("several fields at once, each path keeping the rest")
        << Setup([](CNimloStudioDoc& doc) {
             SelectAnchor(doc, 1);
             SelectAnchor(doc, 2);
           })
        << unfillAndClose
        << Styles{PathStyle{}, PathStyle{Rgba::Black(), 2000, std::nullopt, true},
                  PathStyle{Rgba::Black(), PathStyle::kDefaultWidth, std::nullopt, true}};
  }

  void styleEditActsOnTheSelectionOrTheCurrentPath() {
    QFETCH(Setup, setup);
    QFETCH(style_edits::Edit, edit);
    QFETCH(Styles, expected);
    CNimloStudioDoc doc;
    LayOut(doc);
    setup(doc);
    const auto before = StateOf(doc);
    // Read after the setup, whose selections may have added steps, so that the check below counts
    // the style edit alone.
    const std::size_t steps = doc.History().UndoCount();
    // Cleared so that the later check shows the effect of the edit and not of the setup.
    doc.SetModifiedFlag(false);

    QVERIFY(doc.EditStyle(edit));
    QCOMPARE(StylesOf(doc), expected);
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    QVERIFY(doc.IsModified());
    // The style last chosen is the one the pen's next path takes.
    QCOMPARE(doc.m_currentStyle, style_edits::Applied(PathStyle{}, edit));

    doc.OnEditUndo();
    COMPARE_STATE(StateOf(doc), before);
    doc.OnEditRedo();
    QCOMPARE(StylesOf(doc), expected);
  }

  void styleEditWithoutTargetsSetsOnlyTheStyleToCome() {
    CNimloStudioDoc doc;
    LayOut(doc);
    // No anchor is selected and no path is current after LayOut, so the edit finds no path to act
    // on.
    const auto before = StateOf(doc);
    QVERIFY(doc.EditStyle(StrokeEdit(kTranslucentBlue)));
    COMPARE_STATE(StateOf(doc), before);
    // The compared state does not include the style to come, which is why it is checked
    // separately.
    QCOMPARE(doc.m_currentStyle.stroke, kTranslucentBlue);
    // It is no part of the drawing: nothing to undo, nothing to save.
    QVERIFY(!doc.CanUndo());
    QVERIFY(!doc.IsModified());
    // With no target the pane shows the style to come instead of the style of a path.
    QCOMPARE(doc.StyleShown(), style_edits::Of(doc.m_currentStyle));
    // The same choice again changes nothing.
    QVERIFY(!doc.EditStyle(StrokeEdit(kTranslucentBlue)));
  }

  void styleEditsThatCannotActChangeNothing_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<style_edits::Edit>("edit");
    // Both places must already hold the value. If the style to come differed, the edit would still
    // count as a change, as the test before this one shows.
    QTest::newRow("same value as every target and the style to come") << Setup([](CNimloStudioDoc& doc) {
      SelectAnchor(doc, 1);
      doc.m_currentStyle = Wide(2000);
    }) << WidthEdit(2000);
    // An edit outside the range is refused, not adjusted; bringing a typed value into the range is
    // the work of WidthFromUnits. A width of 0 is a value of its own, meaning no stroke.
    QTest::newRow("width between none and the thinnest stroke")
        << Setup([](CNimloStudioDoc& doc) { SelectAnchor(doc, 1); }) << WidthEdit(PathStyle::kMinWidth - 1);
    QTest::newRow("width beyond the widest stroke")
        << Setup([](CNimloStudioDoc& doc) { SelectAnchor(doc, 1); }) << WidthEdit(PathStyle::kMaxWidth + 1);
    QTest::newRow("no field") << Setup([](CNimloStudioDoc& doc) { SelectAnchor(doc, 1); }) << style_edits::Edit{};
    // The anchor is selected before the layer is locked, so a target exists and the lock alone
    // stops the edit.
    QTest::newRow("locked layer") << Setup([](CNimloStudioDoc& doc) {
      SelectAnchor(doc, 1);
      doc.SetLayerFlag(doc.EditLayer(), true, nullptr);
    }) << StrokeEdit(kRed);
    // BeginEdit is left without its EndEdit on purpose: a style edit must not cut into an edit of
    // the paths that is still going on.
    QTest::newRow("edit of the paths open") << Setup([](CNimloStudioDoc& doc) {
      SelectAnchor(doc, 1);
      doc.BeginEdit();
    }) << StrokeEdit(kRed);
  }

  void styleEditsThatCannotActChangeNothing() {
    QFETCH(Setup, setup);
    QFETCH(style_edits::Edit, edit);
    CNimloStudioDoc doc;
    LayOut(doc);
    setup(doc);
    const auto before = StateOf(doc);
    // A refused edit must not reach the pen's style either, even where the value itself, such as
    // red on a locked layer, would be valid.
    const PathStyle chosen = doc.m_currentStyle;
    // StepCount also includes steps that were undone, unlike UndoCount, so it shows a lost redo
    // step as well as an added one.
    const std::size_t steps = doc.History().StepCount();
    QVERIFY(!doc.EditStyle(edit));
    COMPARE_STATE(StateOf(doc), before);
    QCOMPARE(doc.History().StepCount(), steps);
    QCOMPARE(doc.m_currentStyle, chosen);
  }

  // An empty field in the expected summary means that the paths differ in it. The fill has two
  // empty forms: nullopt for "mixed", and an empty optional colour for "all without a fill". The
  // last number is the count of paths summed up.
  void summaryMarksMixedFields_data() {
    QTest::addColumn<Styles>("styles");
    QTest::addColumn<style_edits::Summary>("expected");
    const PathStyle plain;
    QTest::newRow("one path") << Styles{Filled(kGreen)}
                              << style_edits::Summary{Rgba::Black(), PathStyle::kDefaultWidth, kGreen, false, 1};
    QTest::newRow("alike") << Styles{plain, plain}
                           << style_edits::Summary{Rgba::Black(), PathStyle::kDefaultWidth, std::optional<Rgba>{},
                                                   false, 2};
    QTest::newRow("widths differ") << Styles{plain, Wide(0)}
                                   << style_edits::Summary{Rgba::Black(), std::nullopt, std::optional<Rgba>{}, false,
                                                           2};
    // One path with a fill and one without are mixed, which must not be shown as "no fill".
    QTest::newRow("fill and no fill") << Styles{plain, Filled(kRed)}
                                      << style_edits::Summary{Rgba::Black(), PathStyle::kDefaultWidth, std::nullopt,
                                                              false, 2};
    QTest::newRow("fills of two colours")
        << Styles{Filled(kGreen), Filled(kRed)}
        << style_edits::Summary{Rgba::Black(), PathStyle::kDefaultWidth, std::nullopt, false, 2};
    // Differs from the default style in stroke and closed but not in width or fill, so two fields
    // are expected as mixed and two as common.
    PathStyle closedRed{kRed, PathStyle::kDefaultWidth, std::nullopt, true};
    QTest::newRow("stroke and closed differ, third alike")
        << Styles{plain, closedRed, plain}
        << style_edits::Summary{std::nullopt, PathStyle::kDefaultWidth, std::optional<Rgba>{}, std::nullopt, 3};
    PathStyle translucent = plain;
    // The colour is the same black, but at half opacity; a comparison of red, green and blue alone
    // would miss the difference.
    translucent.stroke = Rgba{0, 0, 0, 128};
    QTest::newRow("alpha alone differs") << Styles{plain, translucent}
                                         << style_edits::Summary{std::nullopt, PathStyle::kDefaultWidth,
                                                                 std::optional<Rgba>{}, false, 2};
  }

  void summaryMarksMixedFields() {
    QFETCH(Styles, styles);
    QFETCH(style_edits::Summary, expected);
    CNimloStudioDoc doc;
    doc.OnNewDocument();
    std::int32_t x = 0;
    // Advances x before it is used, so the paths start at 100, 200 and so on.
    for (const PathStyle& style : styles) doc.m_paths.push_back(Segment(x += 100, style));
    doc.BeginEdit();
    // Index 3 is the end anchor of a segment. Selecting it in each path makes them all targets of
    // the summary.
    for (CBezierPath& path : doc.m_paths) path.m_selected = {3};
    doc.EndEdit();
    QVERIFY(doc.StyleShown() == expected);
  }

  // Zero and less mean no stroke. A positive width is held between the thinnest and the widest, so
  // 0.1 becomes the thinnest instead of vanishing.
  void widthFromUnits_data() {
    QTest::addColumn<double>("units");
    QTest::addColumn<int>("milli");
    QTest::newRow("none") << 0.0 << 0;
    QTest::newRow("negative is none") << -3.0 << 0;
    QTest::newRow("thinner than the thinnest") << 0.1 << PathStyle::kMinWidth;
    QTest::newRow("thinnest") << 0.25 << 250;
    // 1.2345 units are 1234.5 thousandths, which round up to 1235.
    QTest::newRow("fraction rounded to thousandths") << 1.2345 << 1235;
    QTest::newRow("default") << 4.0 << 4000;
    QTest::newRow("widest") << 1000.0 << PathStyle::kMaxWidth;
    QTest::newRow("beyond the widest") << 5000.0 << PathStyle::kMaxWidth;
    // Not-a-number fails ordinary comparisons, so range checks alone may let it through, and
    // converting it to an integer is undefined.
    QTest::newRow("not a number") << std::nan("") << 0;
  }

  void widthFromUnits() {
    QFETCH(double, units);
    QFETCH(int, milli);
    QCOMPARE(style_edits::WidthFromUnits(units), milli);
  }

  void oneDragOfASpinBoxIsOneStep() {
    CNimloStudioDoc doc;
    LayOut(doc);
    SelectAnchor(doc, 0);
    const auto before = StateOf(doc);
    const std::size_t steps = doc.History().UndoCount();
    // The value has no meaning of its own. What counts is that the edits of one drag share a key
    // and the next drag uses another.
    constexpr std::uint64_t kDrag = 7;
    for (const std::int32_t milli : {5000, 6000, 7000}) QVERIFY(doc.EditStyle(WidthEdit(milli), kDrag));
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 7000);
    // A single undo must go back to the width before the drag, not to 6000, the value just before
    // the last.
    doc.OnEditUndo();
    COMPARE_STATE(StateOf(doc), before);
    doc.OnEditRedo();
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 7000);

    // A new drag, another key: a step of its own.
    QVERIFY(doc.EditStyle(WidthEdit(8000), kDrag + 1));
    QCOMPARE(doc.History().UndoCount(), steps + 2);
    // Without a key nothing merges.
    QVERIFY(doc.EditStyle(WidthEdit(9000)));
    QVERIFY(doc.EditStyle(WidthEdit(10000)));
    // Four steps in all: the first drag, the second drag, and one for each of the two edits
    // without a key.
    QCOMPARE(doc.History().UndoCount(), steps + 4);
  }

  void mergingStopsAtUndoSaveAndOtherPaths() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    CNimloStudioDoc doc;
    LayOut(doc);
    SelectAnchor(doc, 0);
    constexpr std::uint64_t kDrag = 3;
    QVERIFY(doc.EditStyle(WidthEdit(5000), kDrag));
    // Counted after the first keyed edit, so a following edit that merged would leave this number
    // unchanged.
    const std::size_t steps = doc.History().UndoCount();

    // Saved right after the step: a later change must not alter the step
    // the saved position stands on.
    QVERIFY(doc.OnSaveDocument(dir.filePath("saved.nmlf").toStdString()).Ok());
    // Same key and same path as before, yet it must not merge. If it did, the step at the saved
    // position would hold 6000, and undo could no longer return to the 5000 that is in the file.
    QVERIFY(doc.EditStyle(WidthEdit(6000), kDrag));
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    doc.OnEditUndo();
    QVERIFY(!doc.IsModified());
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 5000);

    // After an undo the same key starts afresh.
    QVERIFY(doc.EditStyle(WidthEdit(7000), kDrag));
    // The count is the same as before the undo: the new edit takes the place of the undone step to
    // 6000 and is not merged into the saved one.
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    doc.OnEditUndo();
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 5000);

    // Other paths restyled under the same key are another step.
    QVERIFY(doc.EditStyle(WidthEdit(8000), kDrag));
    // Path 0 stays selected, so the next edit widens both paths, while the step before it covered
    // path 0 alone.
    SelectAnchor(doc, 1);
    QVERIFY(doc.EditStyle(WidthEdit(9000), kDrag));
    doc.OnEditUndo();
    // Had the two edits merged, this undo would take path 0 back to 5000 rather than 8000.
    QCOMPARE(doc.m_paths[0].m_style.widthMilli, 8000);
    QCOMPARE(doc.m_paths[1].m_style.widthMilli, 2000);
  }

  void layerAppearanceIsOneStep() {
    CNimloStudioDoc doc;
    const QStringList before = Appearances(doc);
    // Layer indices count from 0 and the default names from 1, so index 2 is the layer whose name
    // ends in 3.
    QVERIFY(doc.SetLayerAppearance(2, {false, 100}));
    QVERIFY(doc.IsModified());
    QCOMPARE(Appearances(doc).at(2), QString("レイヤー3:0:100"));
    constexpr std::uint64_t kDrag = 11;
    // The first change had no key and stays a step of its own; these three share one. The first
    // undo below therefore goes from 30 to 100, and the second brings the layer's visibility back.
    for (const std::int32_t opacity : {90, 60, 30}) QVERIFY(doc.SetLayerAppearance(2, {false, opacity}, kDrag));
    QCOMPARE(Appearances(doc).at(2), QString("レイヤー3:0:30"));
    doc.OnEditUndo();
    QCOMPARE(Appearances(doc).at(2), QString("レイヤー3:0:100"));
    doc.OnEditUndo();
    QCOMPARE(Appearances(doc), before);
    QVERIFY(!doc.IsModified());
    doc.OnEditRedo();
    doc.OnEditRedo();
    QCOMPARE(Appearances(doc).at(2), QString("レイヤー3:0:30"));
    // Out-of-range opacities are held to the range; no change is no step.
    QVERIFY(doc.SetLayerAppearance(2, {false, 250}));
    // The request for 250 was a real change, from 30 to the upper end of 100. Asking for 100
    // afterwards therefore changes nothing and returns false.
    QCOMPARE(doc.GetAnimation().GetLayer(2).GetOpacity(), 100);
    const std::size_t steps = doc.History().StepCount();
    QVERIFY(!doc.SetLayerAppearance(2, {false, 100}));
    // There is no layer at index 9; the call reports this by returning false and adds no step.
    QVERIFY(!doc.SetLayerAppearance(9, {false, 50}));
    QCOMPARE(doc.History().StepCount(), steps);
  }

  void frameRateIsOneStep() {
    CNimloStudioDoc doc;
    QVERIFY(doc.SetFrameRate(30));
    QCOMPARE(doc.GetFrameRate(), 30);
    QVERIFY(doc.IsModified());
    // The three rates share a key and form one step. The rate of 30 set before without a key stays
    // separate, which makes two steps.
    for (const std::int32_t rate : {31, 32, 33}) QVERIFY(doc.SetFrameRate(rate, 5));
    QCOMPARE(doc.History().UndoCount(), std::size_t{2});
    doc.OnEditUndo();
    QCOMPARE(doc.GetFrameRate(), 30);
    doc.OnEditUndo();
    QCOMPARE(doc.GetFrameRate(), CAnimation::kDefaultFrameRate);
    QVERIFY(!doc.IsModified());
    // Rates out of range are refused, unlike opacities, which are held to their range. The default
    // is refused here because the two undos have already brought it back.
    for (const std::int32_t refused : {0, 121, -5, CAnimation::kDefaultFrameRate}) {
      QVERIFY(!doc.SetFrameRate(refused));
    }
    // Both steps are undone but still there for a redo; a refused edit must not throw them away.
    QCOMPARE(doc.History().StepCount(), std::size_t{2});
  }

  // The texts have one character per frame: a letter marks a keyframe and a dash a frame that
  // continues the one before.
  void frameCountPadsOrTrimsEveryLayer_data() {
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<int>("editFrame");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("editFrameAfter");
    // The layers start with 5, 2 and 1 frames and must all end with 8, so each is padded by a
    // different amount.
    QTest::newRow("longer: every layer continues")
        << QStringList{"a--b-", "c-", "."} << 1 << 8 << QStringList{"a--b----", "c-------", "........"} << 1;
    QTest::newRow("shorter: keyframes from the end on go")
        << QStringList{"a--b-", "c-d-"} << 0 << 3 << QStringList{"a--", "c-d"} << 0;
    // With 4 frames the last index is 3, just where the keyframe b stands. The other layer is
    // padded in the same step, from 1 frame to 4.
    QTest::newRow("a keyframe right at the new end stays")
        << QStringList{"a--b-", "c"} << 0 << 4 << QStringList{"a--b", "c---"} << 0;
    // Frame 7 no longer exists among 5 frames, so editing moves to the last one, index 4.
    QTest::newRow("edited frame cut off: the last one is edited")
        << QStringList{"a--b-----"} << 7 << 5 << QStringList{"a--b-"} << 4;
    QTest::newRow("one frame") << QStringList{"ab", "0-"} << 1 << 1 << QStringList{"a", "0"} << 0;
  }

  void frameCountPadsOrTrimsEveryLayer() {
    QFETCH(QStringList, layers);
    QFETCH(int, editFrame);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QFETCH(int, editFrameAfter);
    CNimloStudioDoc doc;
    UseLayers(doc, layers);
    // Chosen before the state is noted, so that the undo can be checked to bring back this very
    // frame.
    doc.SetEditCell(0, editFrame);
    const QStringList before = fixtures::Describe(doc.GetAnimation());
    const std::size_t steps = doc.History().UndoCount();

    QVERIFY(doc.SetFrameCount(count));
    QCOMPARE(FramesOf(doc), expected);
    QCOMPARE(doc.GetFrameCount(), count);
    QCOMPARE(doc.EditFrame(), editFrameAfter);
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    QVERIFY(doc.IsModified());
    doc.OnEditUndo();
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), before);
    // Undo must restore the edited frame as well as the layers, also where the shorter length had
    // moved it.
    QCOMPARE(doc.EditFrame(), editFrame);
    // Holds because UseLayers saved the document: undoing the one step leads back to the saved
    // position.
    QVERIFY(!doc.IsModified());
  }

  void frameCountOfOneDragIsOneStep() {
    CNimloStudioDoc doc;
    UseLayers(doc, {"a-", "b"});
    const QStringList before = fixtures::Describe(doc.GetAnimation());
    const std::size_t steps = doc.History().UndoCount();
    // The drag goes up to 5 and back to 4. No value equals the one before it, so each call reports
    // a change, yet together they form one step.
    for (const std::int32_t count : {3, 4, 5, 4}) QVERIFY(doc.SetFrameCount(count, 21));
    QCOMPARE(FramesOf(doc), (QStringList{"a---", "b---"}));
    QCOMPARE(doc.History().UndoCount(), steps + 1);
    doc.OnEditUndo();
    QCOMPARE(fixtures::Describe(doc.GetAnimation()), before);
  }

  void frameCountsThatCannotActChangeNothing() {
    CNimloStudioDoc doc;
    UseLayers(doc, {"a-", "b-"});
    const std::size_t steps = doc.History().StepCount();
    // 2 is the present length and so no change; the others lie below the smallest or just above
    // the largest count allowed.
    for (const std::int32_t count : {0, -1, 2, CLayer::kMaxFrames + 1}) QVERIFY(!doc.SetFrameCount(count));
    QCOMPARE(doc.History().StepCount(), steps);
    QCOMPARE(FramesOf(doc), (QStringList{"a-", "b-"}));
  }

  // Selected control points count here along with anchors, unlike in the choice of paths for a
  // style edit.
  void infoFigures_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<int>("points");
    QTest::addColumn<std::optional<CRect>>("bounds");
    QTest::newRow("nothing selected") << Setup([](CNimloStudioDoc&) {}) << 0 << std::optional<CRect>{};
    // Path 1 starts at x = 100, so its point 3 is (130, 0). A single point gives bounds of no
    // width and no height, not missing bounds.
    QTest::newRow("one anchor") << Setup([](CNimloStudioDoc& doc) { doc.m_paths[1].m_selected = {3}; }) << 1
                                << std::optional<CRect>{CRect{130, 0, 130, 0}};
    // The points are (0, 0) and (20, 5) of path 0 and (230, 0) of path 2. The control point alone
    // brings the lower edge to 5.
    QTest::newRow("anchors and a control point of two paths") << Setup([](CNimloStudioDoc& doc) {
      doc.m_paths[0].m_selected = {0, 2};
      doc.m_paths[2].m_selected = {3};
    }) << 3 << std::optional<CRect>{CRect{0, 0, 230, 5}};
    // Index 40 has no point in a path of four, so it must neither be counted nor read. Index 1 is
    // (10, 5) and remains as the one point.
    QTest::newRow("indices past the end are not counted") << Setup([](CNimloStudioDoc& doc) {
      doc.m_paths[0].m_selected = {1, 40};
    }) << 1 << std::optional<CRect>{CRect{10, 5, 10, 5}};
  }

  void infoFigures() {
    QFETCH(Setup, setup);
    QFETCH(int, points);
    QFETCH(std::optional<CRect>, bounds);
    CNimloStudioDoc doc;
    LayOut(doc);
    setup(doc);
    const InfoFigures figures = InfoFigures::Of(doc.m_paths, 12, 30, FrameRate{});
    QCOMPARE(figures.selectedPoints, points);
    QVERIFY(figures.selectionBounds == bounds);
    QCOMPARE(figures.frame, 12);
    QCOMPARE(figures.frameCount, 30);
    // The default rate is 24 frames a second, so frame 12 lies at 12 / 24 = 0.5 seconds.
    QCOMPARE(figures.seconds, 0.5);
  }
};

// Needs no window system, since the document is tested without its panes.
QTEST_GUILESS_MAIN(TestDocumentProperties)
#include "TestDocumentProperties.moc"
