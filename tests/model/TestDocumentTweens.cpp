// Tweens in the document: making, changing and removing one as steps of the
// history, when each can act, and the edited cell on a frame a tween
// computes, which the first edit makes a keyframe of its own.
#include <QtTest>

#include "AnimationFixtures.h"
#include "DocumentFixtures.h"
#include "framework/TimeLineEdit.h"
#include "model/CNimloStudioDoc.h"

namespace {

// One layer "L": a keyframe 'a' at 0, 'e' at 4, continued to frame 5.
void Prepare(CNimloStudioDoc& doc, EditCell cell) {
  std::vector<CLayer> layers{fixtures::LayerFrom("a---e-")};
  QVERIFY(doc.ApplyTimeLineEdit([&layers](CAnimation& a) { return a.ReplaceLayers(0, a.GetLayerCount(), layers); },
                                -1, cell));
}

QString Frames(CNimloStudioDoc& doc) { return fixtures::Describe(doc.GetAnimation().GetLayer(0)); }

std::vector<CPoint> FirstPoints(const std::vector<CBezierPath>& drawing) {
  std::vector<CPoint> points;
  for (const CBezierPath& path : drawing) points.push_back(path.m_points.front());
  return points;
}

}  // namespace

class TestDocumentTweens : public QObject {
  Q_OBJECT

 private slots:
  void makingChangingAndRemovingAreSteps() {
    CNimloStudioDoc doc;
    Prepare(doc, {0, 0});
    QVERIFY(doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 2));
    QCOMPARE(Frames(doc), QString("a~~~e-"));
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{}));
    QVERIFY(doc.SetTween(Easing{Easing::Kind::EaseIn}));
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{Easing::Kind::EaseIn}));
    QVERIFY(!doc.SetTween(Easing{Easing::Kind::EaseIn}));
    QVERIFY(doc.EditTimeLine(TimeLineEdit::RemoveTween, 0, 3));
    QCOMPARE(Frames(doc), QString("a---e-"));

    doc.OnEditUndo();
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{Easing::Kind::EaseIn}));
    doc.OnEditUndo();
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{}));
    doc.OnEditUndo();
    QCOMPARE(Frames(doc), QString("a---e-"));
    QVERIFY(!doc.TweenAtEditCell().has_value());
    doc.OnEditRedo();
    doc.OnEditRedo();
    QCOMPARE(doc.TweenAtEditCell(), std::optional<Easing>(Easing{Easing::Kind::EaseIn}));
  }

  void whenTweenEditsCanAct_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("tweened");
    QTest::addColumn<bool>("canMake");
    QTest::addColumn<bool>("canRemove");
    QTest::newRow("on the first keyframe") << 0 << false << true << false;
    QTest::newRow("inside its span") << 3 << false << true << false;
    QTest::newRow("on the last keyframe") << 4 << false << false << false;
    QTest::newRow("after the last keyframe") << 5 << false << false << false;
    QTest::newRow("past the layer") << 9 << false << false << false;
    QTest::newRow("tweened, on its keyframe") << 0 << true << false << true;
    QTest::newRow("tweened, inside") << 2 << true << false << true;
    QTest::newRow("tweened, on the keyframe it runs to") << 4 << true << false << false;
  }
  void whenTweenEditsCanAct() {
    QFETCH(int, frame);
    QFETCH(bool, tweened);
    QFETCH(bool, canMake);
    QFETCH(bool, canRemove);
    CNimloStudioDoc doc;
    Prepare(doc, {0, 0});
    if (tweened) QVERIFY(doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 0));
    QCOMPARE(doc.CanEditTimeLine(TimeLineEdit::MakeTween, 0, frame), canMake);
    QCOMPARE(doc.CanEditTimeLine(TimeLineEdit::RemoveTween, 0, frame), canRemove);
    // A locked layer takes neither.
    QVERIFY(doc.SetLayerFlag(0, true, nullptr));
    QVERIFY(!doc.CanEditTimeLine(TimeLineEdit::MakeTween, 0, frame));
    QVERIFY(!doc.CanEditTimeLine(TimeLineEdit::RemoveTween, 0, frame));
  }

  // The edited cell on a computed frame shows that frame, whichever cell it
  // came from, the tween's own keyframe included.
  void theEditedCellShowsTheComputedFrame() {
    CNimloStudioDoc doc;
    Prepare(doc, {0, 0});
    QVERIFY(doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 0));
    for (const std::int32_t frame : {1, 2, 0, 3, 4, 1}) {
      doc.SetEditCell(0, frame);
      const char tag = static_cast<char>('a' + std::min(frame, 4));
      QCOMPARE(FirstPoints(doc.m_paths), (std::vector<CPoint>{{tag, 0}}));
    }
    QVERIFY(!doc.EditKeyFrame().has_value());
    QCOMPARE(doc.KindAt(0, 1), FrameKind::Tween);
  }

  // The first edit on a computed frame makes it a keyframe holding that
  // frame, splitting the tween; undo takes both back as one step, and redo
  // brings back the keyframe with the edit.
  void anEditOnAComputedFrameMakesItAKeyFrame() {
    CNimloStudioDoc doc;
    Prepare(doc, {0, 0});
    QVERIFY(doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 0));
    doc.SetEditCell(0, 2);
    fixtures::Draw(doc, 50);
    QCOMPARE(Frames(doc), QString("a~?~e-"));
    QCOMPARE(doc.EditKeyFrame(), std::optional<std::int32_t>(2));
    QCOMPARE(FirstPoints(doc.m_paths), (std::vector<CPoint>{{'c', 0}, {50, 0}}));
    QCOMPARE(doc.GetAnimation().GetLayer(0).GetTweens().size(), std::size_t{2});

    doc.OnEditUndo();
    QCOMPARE(Frames(doc), QString("a~~~e-"));
    QCOMPARE(FirstPoints(doc.m_paths), (std::vector<CPoint>{{'c', 0}}));
    doc.OnEditRedo();
    QCOMPARE(Frames(doc), QString("a~?~e-"));
    QCOMPARE(FirstPoints(doc.m_paths), (std::vector<CPoint>{{'c', 0}, {50, 0}}));
  }

  // While the tween's first keyframe is edited, its drawing lives outside
  // the layer; the frames after it still show the tween once the cell moves.
  void editingTheFirstKeyFrameMovesTheFrames() {
    CNimloStudioDoc doc;
    Prepare(doc, {0, 0});
    QVERIFY(doc.EditTimeLine(TimeLineEdit::MakeTween, 0, 0));
    doc.SetEditCell(0, 0);
    doc.BeginEdit();
    doc.m_paths.front().m_points.front() = CPoint{'a', 40};
    doc.SetModifiedFlag();
    doc.EndEdit();
    doc.SetEditCell(0, 2);
    QCOMPARE(FirstPoints(doc.m_paths), (std::vector<CPoint>{{'c', 20}}));
    QCOMPARE(doc.GetAnimation().DrawingAt(0, 3)->front().m_points.front(), (CPoint{'d', 10}));
  }
};

QTEST_APPLESS_MAIN(TestDocumentTweens)
#include "TestDocumentTweens.moc"
