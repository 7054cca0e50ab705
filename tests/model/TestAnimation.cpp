/*
 * Checks the in-memory animation model: what a timeline cell shows, how frame and layer edits
 * change it, how layers are named, and which values are refused. Table rows carry a layer as a
 * short string, one character per frame: a letter for a keyframe with paths, '0' for an empty
 * keyframe, '-' for a frame that continues the keyframe before it and '.' for a frame with nothing
 * before it. LayerFrom turns such text into a layer, an edit runs on it, and Describe turns the
 * result back into text, so one comparison covers length, keyframe positions and drawings. The
 * test functions build their own animation or layer, so they share no state and can run in any
 * order.
 */
#include <QtTest>

#include <optional>
#include <string>

#include "AnimationFixtures.h"
#include "model/CAnimation.h"

// Needed before FrameKind can be the type of a test column; the macro specialises a Qt template
// and so has to stand at global scope.
Q_DECLARE_METATYPE(FrameKind)

using fixtures::Describe;
using fixtures::LayerFrom;
using fixtures::TagOf;

namespace {

// Edits as plain values, so that a table row can name the operation and one test function can run
// them all.
enum class FrameEdit { InsertFrame, InsertKeyFrame, InsertEmptyKeyFrame, RemoveFrame, ClearKeyFrame };
enum class LayerEdit { AddAbove, Delete, MoveUp, MoveDown };

// Passes on the layer's own answer, which is true when the edit changed something and false when
// it was refused. The switch has no default case, so a compiler that checks enum switches can
// point out an enumerator added later without a branch here.
bool Apply(CLayer& layer, FrameEdit edit, std::int32_t frame) {
  switch (edit) {
    case FrameEdit::InsertFrame:
      return layer.InsertFrame(frame);
    case FrameEdit::InsertKeyFrame:
      return layer.InsertKeyFrame(frame);
    case FrameEdit::InsertEmptyKeyFrame:
      return layer.InsertEmptyKeyFrame(frame);
    case FrameEdit::RemoveFrame:
      return layer.RemoveFrame(frame);
    case FrameEdit::ClearKeyFrame:
      return layer.ClearKeyFrame(frame);
  }
  // Reached only by a value outside the enumerators; it then reads as a refused edit.
  return false;
}

// Adding a layer answers with an optional index, the other edits with a bool. Here the index is
// reduced to whether there is one, so that rows need a single "changed" column;
// addedLayerStartsAsANewDocumentsLayers checks the index itself.
bool Apply(CAnimation& animation, LayerEdit edit, std::int32_t layer) {
  switch (edit) {
    case LayerEdit::AddAbove:
      return animation.AddLayerAbove(layer).has_value();
    case LayerEdit::Delete:
      return animation.DeleteLayer(layer);
    case LayerEdit::MoveUp:
      return animation.MoveLayerUp(layer);
    case LayerEdit::MoveDown:
      return animation.MoveLayerDown(layer);
  }
  return false;
}

// An animation of one-frame layers with the given names, top row first.
CAnimation Named(const QStringList& names) {
  CAnimation animation;
  // AppendLayer adds at the bottom, so the order of the list becomes the row order. The names
  // travel as UTF-8, which is what toStdString produces.
  for (const QString& name : names) animation.AppendLayer(LayerFrom("0", name.toStdString()));
  return animation;
}

QStringList NamesOf(const CAnimation& animation) {
  QStringList names;
  for (const CLayer& layer : animation.GetLayers()) names << QString::fromStdString(layer.GetName());
  return names;
}

// Table rows hold plain ints, so a missing keyframe is written as -1. That cannot be mistaken for
// an answer, since frames count from 0.
int Int(std::optional<std::int32_t> value) { return value.value_or(-1); }

}  // namespace

// These follow the unnamed namespace because the macro must be used at global scope, where the two
// enums can still be named without a qualifier.
Q_DECLARE_METATYPE(FrameEdit)
Q_DECLARE_METATYPE(LayerEdit)

class TestAnimation : public QObject {
  Q_OBJECT

 private slots:
  // Index 0 is the top row, so the numbers run downwards from 5 to 1. Each described layer reads
  // name:flag:frames; "レイヤー5:0:0" is an unflagged layer whose one frame is an empty keyframe.
  void newDocumentHoldsTheFiveStartingLayers() {
    const CAnimation animation = CAnimation::NewDocument();
    QCOMPARE(Describe(animation), QStringList({"レイヤー5:0:0", "レイヤー4:0:0", "レイヤー3:0:0", "レイヤー2:0:0",
                                               "レイヤー1:0:0"}));
    QCOMPARE(animation.GetFrameRate(), 24);
    // The last frame is an index and not a count, so a one-frame document answers 0, and frame 1
    // below is already past the end.
    QCOMPARE(animation.GetLastFrame(), 0);
    QCOMPARE(animation.KindAt(0, 0), FrameKind::HollowKey);
    QCOMPARE(animation.KindAt(4, 1), FrameKind::Empty);
  }

  // What each cell of one layer shows, and the keyframes an onion skin takes.
  //   frames "..a--0-b"  ->  frame 4 continues a, frame 5 is an empty key
  void queries_data() {
    QTest::addColumn<QString>("frames");
    QTest::addColumn<int>("frame");
    QTest::addColumn<FrameKind>("kind");
    QTest::addColumn<char>("shown");  // ' ' for nothing, '0' for an empty drawing
    QTest::addColumn<int>("previous");
    QTest::addColumn<int>("next");
    // The position in the string is the frame number: a starts at 2, the empty keyframe at 5, b at
    // 7, and the layer has 8 frames.
    const QString layer = "..a--0-b";
    // Previous and next look strictly to either side of the frame. On the keyframe at 5 they give
    // 2 and 7, not 5 itself, and on frame 4 the previous keyframe is -1 because a, at 2, is the
    // one being shown.
    QTest::newRow("before the first keyframe") << layer << 1 << FrameKind::Empty << ' ' << -1 << 2;
    QTest::newRow("a keyframe with paths") << layer << 2 << FrameKind::SolidKey << 'a' << -1 << 5;
    QTest::newRow("continuing it") << layer << 4 << FrameKind::Continue << 'a' << -1 << 5;
    QTest::newRow("an empty keyframe") << layer << 5 << FrameKind::HollowKey << '0' << 2 << 7;
    QTest::newRow("continuing the empty keyframe") << layer << 6 << FrameKind::Continue << '0' << 2 << 7;
    QTest::newRow("the last keyframe, at the end") << layer << 7 << FrameKind::SolidKey << 'b' << 5 << -1;
    // Past the end nothing is shown, not even the last drawing, yet the search backwards still
    // finds the keyframe at 7. A negative frame mirrors this: it shows nothing, but the next
    // keyframe is 2.
    QTest::newRow("past the end") << layer << 8 << FrameKind::Empty << ' ' << 7 << -1;
    QTest::newRow("far past the end") << layer << 900 << FrameKind::Empty << ' ' << 7 << -1;
    QTest::newRow("a negative frame") << layer << -1 << FrameKind::Empty << ' ' << -1 << 2;
    QTest::newRow("a layer without frames") << "" << 0 << FrameKind::Empty << ' ' << -1 << -1;
  }

  void queries() {
    QFETCH(QString, frames);
    QFETCH(int, frame);
    QFETCH(FrameKind, kind);
    QFETCH(char, shown);
    QFETCH(int, previous);
    QFETCH(int, next);
    CAnimation animation;
    animation.AppendLayer(LayerFrom(frames));
    QCOMPARE(animation.KindAt(0, frame), kind);
    QCOMPARE(TagOf(animation.DrawingAt(0, frame)), shown);
    // The const and the editable lookup must resolve a cell to the same drawing, including on
    // continuing frames, where both lead back to the keyframe of the span.
    QCOMPARE(TagOf(animation.EditableDrawingAt(0, frame)), shown);
    QCOMPARE(Int(animation.PreviousKeyFrame(0, frame)), previous);
    QCOMPARE(Int(animation.NextKeyFrame(0, frame)), next);
  }

  void queriesOnAMissingLayerAnswerNothing() {
    const CAnimation animation = CAnimation::NewDocument();
    // These two indexes lie just outside the rows 0 to 4 of a new document.
    for (const int layer : {-1, 5}) {
      QCOMPARE(animation.KindAt(layer, 0), FrameKind::Empty);
      QVERIFY(animation.DrawingAt(layer, 0) == nullptr);
      // Frames 3 and -3 are chosen so that an existing layer would answer both questions with its
      // keyframe at 0. An empty answer can therefore come only from the missing layer.
      QVERIFY(!animation.PreviousKeyFrame(layer, 3).has_value());
      QVERIFY(!animation.NextKeyFrame(layer, -3).has_value());
    }
  }

  void lastFrame_data() {
    QTest::addColumn<QStringList>("layers");
    QTest::addColumn<int>("last");
    // The result is the longest layer's frame count less one, but it stays at 0 when there are no
    // frames, so callers do not get -1. With 4 and 9 frames it is 8.
    QTest::newRow("no layers") << QStringList() << 0;
    QTest::newRow("layers without frames") << QStringList({"", ""}) << 0;
    QTest::newRow("4 and 9 frames") << QStringList({"0---", "0--------"}) << 8;
    QTest::newRow("the longest layer below") << QStringList({"0", "a-b-c"}) << 4;
  }

  void lastFrame() {
    QFETCH(QStringList, layers);
    QFETCH(int, last);
    CAnimation animation;
    for (const QString& frames : layers) animation.AppendLayer(LayerFrom(frames));
    QCOMPARE(animation.GetLastFrame(), last);
  }

  // Each timeline edit at one cell, seen in the frame kinds and the drawings.
  void frameEdits_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<FrameEdit>("edit");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("after");
    using E = FrameEdit;
    // Inserting a frame lengthens the span under it and pushes later keyframes back by one: b
    // moves from 2 to 3.
    QTest::newRow("insert frame: a keyframe's span grows") << "a-b" << E::InsertFrame << 0 << true << "a--b";
    QTest::newRow("insert frame: in the middle of a span") << "a--b" << E::InsertFrame << 1 << true << "a---b";
    QTest::newRow("insert frame: at the last frame") << "a-b" << E::InsertFrame << 2 << true << "a-b-";
    // Past the end the layer grows until the given frame exists, rather than by one frame.
    // Inserting at 5 into three frames gives six, and the added ones continue b.
    QTest::newRow("insert frame: past the end, the last span reaches it") << "a-b" << E::InsertFrame << 5 << true << "a-b---";
    QTest::newRow("insert frame: before the first keyframe") << ".a" << E::InsertFrame << 0 << true << "..a";
    // With no keyframe to continue, the three new frames stay blank; no keyframe is made up for
    // them.
    QTest::newRow("insert frame: on a layer without frames") << "" << E::InsertFrame << 2 << true << "...";
    QTest::newRow("insert frame: negative frame") << "a" << E::InsertFrame << -1 << false << "a";

    // A keyframe inserted inside a span splits it without changing the length: frame 2 gets a copy
    // of a, and frame 3 now continues that copy.
    QTest::newRow("insert keyframe: copies the span's drawing") << "a---" << E::InsertKeyFrame << 2 << true << "a-a-";
    QTest::newRow("insert keyframe: copies an empty drawing") << "0--" << E::InsertKeyFrame << 1 << true << "00-";
    // The layer first grows to frame 4, with frame 3 continuing b, and the new keyframe then
    // copies b.
    QTest::newRow("insert keyframe: past the end copies the last drawing") << "a-b" << E::InsertKeyFrame << 4 << true << "a-b-b";
    // There is no drawing to copy here, so the keyframe is empty, and frame 1 turns from blank
    // into a continuation of it.
    QTest::newRow("insert keyframe: before the first keyframe, empty") << "..a" << E::InsertKeyFrame << 0 << true << "0-a";
    QTest::newRow("insert keyframe: on a keyframe") << "a-b" << E::InsertKeyFrame << 2 << false << "a-b";
    QTest::newRow("insert keyframe: negative frame") << "a" << E::InsertKeyFrame << -2 << false << "a";

    // Differs from a plain keyframe insert in that nothing is copied, although a is showing at
    // frame 2.
    QTest::newRow("insert empty keyframe: in a span") << "a---" << E::InsertEmptyKeyFrame << 2 << true << "a-0-";
    QTest::newRow("insert empty keyframe: past the end") << "a" << E::InsertEmptyKeyFrame << 3 << true << "a--0";
    QTest::newRow("insert empty keyframe: on a keyframe") << "a0" << E::InsertEmptyKeyFrame << 0 << false << "a0";

    QTest::newRow("remove frame: a continuing frame") << "a--b" << E::RemoveFrame << 2 << true << "a-b";
    // Removing a keyframe's own frame does not lose its drawing while its span has another frame:
    // the keyframe stays at 0, the span shrinks from three frames to two, and b moves from 3 to 2.
    QTest::newRow("remove frame: a keyframe that continues keeps its drawing") << "a--b" << E::RemoveFrame << 0 << true << "a-b";
    // A span of one frame has nowhere to keep its drawing, so b goes with its frame and c moves
    // from 3 to 2.
    QTest::newRow("remove frame: a keyframe of one frame goes") << "a-bc" << E::RemoveFrame << 2 << true << "a-c";
    QTest::newRow("remove frame: the last keyframe at the end") << "a-b" << E::RemoveFrame << 2 << true << "a-";
    // Removal may leave a layer with no frames at all.
    QTest::newRow("remove frame: the only frame") << "a" << E::RemoveFrame << 0 << true << "";
    QTest::newRow("remove frame: before the first keyframe") << "..a" << E::RemoveFrame << 0 << true << ".a";
    QTest::newRow("remove frame: past the end") << "a-" << E::RemoveFrame << 2 << false << "a-";
    QTest::newRow("remove frame: negative frame") << "a-" << E::RemoveFrame << -1 << false << "a-";

    // Clearing takes away the keyframe but not its frames, so the length stays at 4 and frames 2
    // and 3 continue a.
    QTest::newRow("clear keyframe: the span joins the one before") << "a-b-" << E::ClearKeyFrame << 2 << true << "a---";
    QTest::newRow("clear keyframe: the first, its frames show nothing") << "a-b" << E::ClearKeyFrame << 0 << true << "..b";
    QTest::newRow("clear keyframe: on a continuing frame") << "a-b" << E::ClearKeyFrame << 1 << false << "a-b";
    QTest::newRow("clear keyframe: past the end") << "a" << E::ClearKeyFrame << 1 << false << "a";
  }

  void frameEdits() {
    QFETCH(QString, before);
    QFETCH(FrameEdit, edit);
    QFETCH(int, frame);
    QFETCH(bool, changed);
    QFETCH(QString, after);
    CLayer layer = LayerFrom(before);
    // The untouched layer must describe as the text it was built from; if this fails, the fixtures
    // disagree and the edit is not to blame.
    QCOMPARE(Describe(layer), before);
    QCOMPARE(Apply(layer, edit, frame), changed);
    // Rows for refused edits repeat the text from before the edit, so this also proves that a
    // refusal leaves the layer unchanged.
    QCOMPARE(Describe(layer), after);
  }

  // A keyframe moves with its drawing onto a frame that has none; the frames
  // it leaves continue the keyframe before.
  void moveKeyFrame_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("after");
    // The frame count stays at 5. Frames 2 and 3, which b left, fall to a.
    QTest::newRow("later within the layer") << "a-b--" << 2 << 4 << true << "a---b";
    // Moving earlier keeps the frame it came from: b now starts at 1 and runs to the end, which is
    // still frame 3.
    QTest::newRow("earlier") << "a--b" << 3 << 1 << true << "ab--";
    // The first keyframe has none before it, so frame 0 turns blank.
    QTest::newRow("the first, leaving nothing before it") << "a--b" << 0 << 1 << true << ".a-b";
    QTest::newRow("past the end grows the layer") << "a-b" << 2 << 5 << true << "a----b";
    QTest::newRow("onto another keyframe") << "a-b" << 0 << 2 << false << "a-b";
    QTest::newRow("from a continuing frame") << "a-b" << 1 << 0 << false << "a-b";
    QTest::newRow("onto itself") << "a-b" << 2 << 2 << false << "a-b";
    QTest::newRow("before frame 0") << "a-b" << 2 << -1 << false << "a-b";
    // Frames count from 0, so kMaxFrames itself is the first index that no layer can have.
    QTest::newRow("past the frame limit") << "a-b" << 2 << CLayer::kMaxFrames << false << "a-b";
  }

  void moveKeyFrame() {
    QFETCH(QString, before);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, changed);
    QFETCH(QString, after);
    CLayer layer = LayerFrom(before);
    QCOMPARE(layer.MoveKeyFrame(from, to), changed);
    QCOMPARE(Describe(layer), after);
  }

  // A layer holds at most kMaxFrames frames; an edit that would pass that
  // leaves the layer alone.
  void frameEditsStopAtTheFrameLimit() {
    constexpr std::int32_t kMax = CLayer::kMaxFrames;
    CLayer layer = CLayer::WithEmptyKeyFrame("L");
    // The layer starts with one frame, and an insert past the end grows it to the given frame, so
    // this one call fills it to exactly kMax frames.
    QVERIFY(layer.InsertFrame(kMax - 1));
    QCOMPARE(layer.GetFrameCount(), kMax);
    QVERIFY(!layer.InsertFrame(0));
    QVERIFY(!layer.InsertFrame(kMax));
    QVERIFY(!layer.InsertKeyFrame(kMax));
    QVERIFY(!layer.InsertEmptyKeyFrame(kMax));
    QCOMPARE(layer.GetFrameCount(), kMax);
    // Still allowed on a full layer, since it turns a continuing frame into a keyframe and adds no
    // frame. The keyframes are then at 0 and kMax - 1.
    QVERIFY(layer.InsertEmptyKeyFrame(kMax - 1));
    QCOMPARE(layer.GetKeyFrames().size(), 2u);
  }

  // A new keyframe gets its own copy of the geometry, without the selection
  // of the drawing it was copied from.
  void insertedKeyFrameOwnsItsDrawing() {
    CLayer layer = LayerFrom("a--");
    // Frame 2 continues a, so this pointer leads to the drawing of the keyframe at 0.
    CLayer::Drawing* first = layer.EditableDrawingAt(2);
    first->front().m_selected = {0};
    QVERIFY(layer.InsertKeyFrame(2));
    CLayer::Drawing* copy = layer.EditableDrawingAt(2);
    // After the insert, frame 2 has a keyframe of its own, and the same lookup must lead to
    // another drawing. The old pointer is only compared here, not followed.
    QVERIFY(copy != first);
    QVERIFY(copy->front().m_selected.empty());
    // The tag of a drawing comes from its point, so if the two keyframes shared geometry, this
    // change would show in the drawing at frame 0.
    copy->front().m_points.front() = CPoint{1, 1};
    QCOMPARE(TagOf(layer.DrawingAt(0)), 'a');
  }

  // The layer edits, seen in the row order of the names.
  void layerEdits_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<LayerEdit>("edit");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("after");
    using E = LayerEdit;
    const QStringList three{"レイヤー3", "レイヤー2", "レイヤー1"};
    // The new layer takes the given index and pushes that layer down. Its name is one above the
    // highest number in use, whatever the row: above the bottom, レイヤー4 lands at index 2.
    QTest::newRow("add above the top") << three << E::AddAbove << 0 << true
                                       << QStringList({"レイヤー4", "レイヤー3", "レイヤー2", "レイヤー1"});
    QTest::newRow("add above the bottom") << three << E::AddAbove << 2 << true
                                          << QStringList({"レイヤー3", "レイヤー2", "レイヤー4", "レイヤー1"});
    QTest::newRow("add above no layer") << three << E::AddAbove << -1 << false << three;
    QTest::newRow("add above a layer past the last") << three << E::AddAbove << 3 << false << three;
    QTest::newRow("delete the middle") << three << E::Delete << 1 << true << QStringList({"レイヤー3", "レイヤー1"});
    // The last layer cannot be deleted, although its index is valid.
    QTest::newRow("delete the last one left") << QStringList({"レイヤー1"}) << E::Delete << 0 << false
                                              << QStringList({"レイヤー1"});
    QTest::newRow("delete past the last") << three << E::Delete << 3 << false << three;
    // A move swaps the layer with its neighbour; at the top or bottom there is none, and the move
    // is refused.
    QTest::newRow("move the bottom up") << three << E::MoveUp << 2 << true
                                        << QStringList({"レイヤー3", "レイヤー1", "レイヤー2"});
    QTest::newRow("move the top up") << three << E::MoveUp << 0 << false << three;
    QTest::newRow("move the top down") << three << E::MoveDown << 0 << true
                                       << QStringList({"レイヤー2", "レイヤー3", "レイヤー1"});
    QTest::newRow("move the bottom down") << three << E::MoveDown << 2 << false << three;
    QTest::newRow("move no layer down") << three << E::MoveDown << -1 << false << three;
  }

  void layerEdits() {
    QFETCH(QStringList, before);
    QFETCH(LayerEdit, edit);
    QFETCH(int, layer);
    QFETCH(bool, changed);
    QFETCH(QStringList, after);
    CAnimation animation = Named(before);
    QCOMPARE(Apply(animation, edit, layer), changed);
    QCOMPARE(NamesOf(animation), after);
  }

  // Moving and deleting take a layer's frames, drawings and flag along.
  void layersKeepTheirContentWhenMoved() {
    CAnimation animation;
    animation.AppendLayer(LayerFrom("a-", "top"));
    animation.AppendLayer(LayerFrom("0b", "bottom"));
    animation.GetLayer(1).SetFlag(true);
    QVERIFY(animation.MoveLayerUp(1));
    // The middle field is the flag: it moved up with its layer and did not stay with row 1.
    QCOMPARE(Describe(animation), QStringList({"bottom:1:0b", "top:0:a-"}));
    QVERIFY(animation.DeleteLayer(0));
    QCOMPARE(Describe(animation), QStringList({"top:0:a-"}));
  }

  void addedLayerStartsAsANewDocumentsLayers() {
    CAnimation animation = CAnimation::NewDocument();
    // The answer is the index of the new layer. It takes row 4, and the old bottom layer moves to
    // row 5.
    QCOMPARE(Int(animation.AddLayerAbove(4)), 4);
    QCOMPARE(Describe(animation).at(4), QString("レイヤー6:0:0"));
    QCOMPARE(Describe(animation).at(5), QString("レイヤー1:0:0"));
  }

  void addLayerStopsAtTheLayerLimit() {
    CAnimation animation;
    // The layers share one name, which AppendLayer accepts; names need not be unique.
    for (int i = 0; i < CAnimation::kMaxLayers; ++i) QVERIFY(animation.AppendLayer(CLayer("L")));
    QVERIFY(!animation.AppendLayer(CLayer("L")));
    // Row 0 exists, so this refusal comes from the limit and not from the index.
    QVERIFY(!animation.AddLayerAbove(0).has_value());
    QCOMPARE(animation.GetLayerCount(), CAnimation::kMaxLayers);
  }

  void nextLayerName_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("next");
    QTest::newRow("the starting layers") << QStringList({"レイヤー5", "レイヤー4", "レイヤー3", "レイヤー2", "レイヤー1"})
                                         << "レイヤー6";
    // The next number is the highest one found plus one, so 1 and 7 give 8, and the gap from 2 to
    // 6 stays.
    QTest::newRow("a gap is not reused") << QStringList({"レイヤー1", "レイヤー7"}) << "レイヤー8";
    // A name counts only when it is the prefix followed by digits and nothing else. These fail by
    // another word, no digits, a trailing letter, a minus sign and another prefix, so counting
    // starts at 1.
    QTest::newRow("other names count for nothing")
        << QStringList({"背景", "レイヤー", "レイヤー2a", "レイヤー-3", "Layer9"}) << "レイヤー1";
    QTest::newRow("leading zeros") << QStringList({"レイヤー009"}) << "レイヤー10";
    // The 11-digit name is passed over rather than cut down or clamped, which leaves 2 as the
    // highest number.
    QTest::newRow("a number too long to count") << QStringList({"レイヤー12345678901", "レイヤー2"}) << "レイヤー3";
    QTest::newRow("the longest number counted") << QStringList({"レイヤー999999999"}) << "レイヤー1000000000";
  }

  void nextLayerName() {
    QFETCH(QStringList, names);
    QFETCH(QString, next);
    QCOMPARE(QString::fromStdString(Named(names).NextLayerName()), next);
  }

  // Another language's prefix: the starting layers, and the next name
  // counted among the names of that prefix only.
  void layerNamePrefix_data() {
    QTest::addColumn<QStringList>("others");
    QTest::addColumn<QString>("next");
    QTest::newRow("the starting layers") << QStringList() << "Layer 6";
    QTest::newRow("the default prefix counts for nothing") << QStringList({"レイヤー9"}) << "Layer 6";
    QTest::newRow("a higher number") << QStringList({"Layer 12"}) << "Layer 13";
  }

  void layerNamePrefix() {
    QFETCH(QStringList, others);
    QFETCH(QString, next);
    // The number is put straight after the prefix, so the blank in "Layer 5" has to be part of it.
    CAnimation animation = CAnimation::NewDocument("Layer ");
    QCOMPARE(QString::fromStdString(animation.GetLayer(0).GetName()), QString("Layer 5"));
    QCOMPARE(QString::fromStdString(animation.GetLayer(4).GetName()), QString("Layer 1"));
    for (const QString& name : others) QVERIFY(animation.AppendLayer(CLayer(name.toStdString())));
    QCOMPARE(QString::fromStdString(animation.NextLayerName()), next);
    // A copy names its layers the same way; a new layer takes the name.
    CAnimation copy = animation;
    QVERIFY(copy.AddLayerAbove(0).has_value());
    QCOMPARE(QString::fromStdString(copy.GetLayer(0).GetName()), next);
  }

  void rename_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Japanese") << "背景 レイヤー" << true;
    // With ASCII letters, bytes and characters come to the same count, so 256 and 257 mark the
    // limit exactly.
    QTest::newRow("longest") << QString(256, 'x') << true;
    QTest::newRow("too long") << QString(257, 'x') << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("leading blank") << " a" << false;
    QTest::newRow("trailing blank") << "a " << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("delete character") << "a\x7f" << false;
    // The control characters from U+0080 to U+009F are refused as the ASCII ones are. The range is
    // tried at both ends and once inside, and U+00A0, just beyond it, is accepted.
    QTest::newRow("U+0080") << "a\u0080b" << false;
    QTest::newRow("U+0085 (next line)") << "a\u0085b" << false;
    QTest::newRow("U+009F") << "a\u009f" << false;
    QTest::newRow("U+00A0 (no-break space)") << "a\u00a0b" << true;
    QTest::newRow("katakana") << "レイヤー" << true;
    QTest::newRow("four-byte character") << QString::fromUtf8("絵\xf0\x9f\x8e\xa8") << true;
  }

  void rename() {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    CAnimation animation = CAnimation::NewDocument();
    QCOMPARE(animation.RenameLayer(1, name.toStdString()), accepted);
    // Row 1 of a new document is レイヤー4, and a refused name must leave that in place.
    QCOMPARE(QString::fromStdString(animation.GetLayer(1).GetName()), accepted ? name : QString("レイヤー4"));
    // The name is fine here, so only the missing row 5 can cause the refusal.
    QVERIFY(!animation.RenameLayer(5, "x"));
  }

  // Names come from files too; bytes that are not UTF-8 are refused rather
  // than shown as something else and written back changed.
  void nameMustBeUtf8_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::newRow("a lone continuation byte") << QByteArray("a\x80");
    // The byte e3 opens a three-byte character, of which only two bytes follow the letter. The
    // next rows are complete in form but not allowed: a slash spread over two bytes, a surrogate,
    // and a value just above the highest code point.
    QTest::newRow("a cut-off character") << QByteArray("a\xe3\x83");
    QTest::newRow("an overlong slash") << QByteArray("\xc0\xaf");
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80");
    QTest::newRow("above U+10FFFF") << QByteArray("\xf4\x90\x80\x80");
    QTest::newRow("Latin-1") << QByteArray("caf\xe9");
  }

  void nameMustBeUtf8() {
    // The raw bytes stay in a QByteArray, since decoding them into a QString would replace the
    // invalid ones before the check saw them.
    QFETCH(QByteArray, name);
    QVERIFY(!CLayer::IsValidName(name.toStdString()));
  }

  void frameRateStaysInRange() {
    CAnimation animation;
    QVERIFY(!animation.SetFrameRate(0));
    QVERIFY(!animation.SetFrameRate(121));
    // Both refused rates, one on each side of the range, leave the default of 24 in place.
    QCOMPARE(animation.GetFrameRate(), 24);
    QVERIFY(animation.SetFrameRate(120));
    QCOMPARE(animation.GetFrameRate(), 120);
  }
};

// Runs the private slots under a QCoreApplication, so no display is needed. The .moc file is
// included below because a Q_OBJECT class defined in a .cpp file needs its generated code in the
// same file.
QTEST_GUILESS_MAIN(TestAnimation)
#include "TestAnimation.moc"
