// Which frames, and so which drawings, the canvas should get ready first.
#include <QtTest>

#include <vector>

#include "AnimationFixtures.h"
#include "PlaybackFixtures.h"
#include "model/CNimloStudioDoc.h"
#include "model/FramesAhead.h"

using Frames = std::vector<std::int32_t>;
// Makes the vector known to Qt's metatype system, through which QTest columns and QFETCH pass
// their values.
Q_DECLARE_METATYPE(Frames)

class TestFramesAhead : public QObject {
  Q_OBJECT

 private slots:
  // The frame shown is never part of the expected list, and every other frame up to the last
  // appears once.
  void order_data() {
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("last");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<Frames>("expected");
    QTest::newRow("one frame has nothing ahead") << 0 << 0 << true << Frames{};
    QTest::newRow("playing runs on and loops") << 2 << 4 << true << Frames{3, 4, 0, 1};
    QTest::newRow("playing from the last frame") << 4 << 4 << true << Frames{0, 1, 2, 3};
    // Steps alternate around frame 2: one ahead, one back, two ahead, two back.
    QTest::newRow("stopped goes outwards, next first") << 2 << 4 << false << Frames{3, 1, 4, 0};
    QTest::newRow("stopped at the start") << 0 << 3 << false << Frames{1, 2, 3};
    QTest::newRow("stopped at the end") << 3 << 3 << false << Frames{2, 1, 0};
    // Only frame 5 lies ahead, so after 5 and 3 the rest of the list runs backwards.
    QTest::newRow("stopped near the end reaches back") << 4 << 5 << false << Frames{5, 3, 2, 1, 0};
    // Frame 9 counts as frame 2, the last one, which is then left out as the frame shown.
    QTest::newRow("past the end counts from the last") << 9 << 2 << false << Frames{1, 0};
  }
  void order() {
    QFETCH(int, shown);
    QFETCH(int, last);
    QFETCH(bool, playing);
    QFETCH(Frames, expected);
    QCOMPARE(frames_ahead::Order(shown, last, playing), expected);
  }

  // Layers 3 and 4 (4 the bottom, edited one) of a new document, the
  // others empty; the drawings ahead as their tags.
  void documentDrawingsAhead_data() {
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("expected");
    // At each frame the bottom row's drawing comes first.
    QTest::newRow("next frames while stopped") << "a-b-c" << "d-e-f" << 2 << false << 10 << "bdafc";
    // The lower row's b is the edited drawing and is left out. The upper row's a is held through
    // all five frames but is listed once.
    QTest::newRow("each drawing once") << "a----" << "b-c--" << 0 << false << 10 << "ac";
    // From frame 3 the order is 4, 0, 1, 2, giving g d, then e a, then b. Frame 2 adds nothing: f
    // is the edited drawing and b is already listed.
    QTest::newRow("playing loops to the start") << "ab-cd" << "e-f-g" << 3 << true << 10 << "gdeab";
    // The limit counts drawings, not frames, so it can cut a frame in half: h of frame 2 is in, c
    // is not.
    QTest::newRow("at most") << "abcde" << "fghij" << 0 << false << 3 << "gbh";
    QTest::newRow("none wanted") << "abcde" << "fghij" << 0 << false << 0 << "";
    QTest::newRow("empty keyframes left out") << "a0b" << "0-c" << 0 << false << 10 << "cb";
  }
  void documentDrawingsAhead() {
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, frame);
    QFETCH(bool, playing);
    QFETCH(int, most);
    QFETCH(QString, expected);
    CNimloStudioDoc doc;
    fixtures::CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    // Replaces both layers in one edit and makes the given frame of layer 4 the edited cell, from
    // which the drawings ahead are counted.
    QVERIFY(doc.ApplyTimeLineEdit(
        [&](CAnimation& a) {
          a.GetLayer(3) = fixtures::LayerFrom(upper, "U");
          a.GetLayer(4) = fixtures::LayerFrom(lower, "L");
          return true;
        },
        -1, EditCell{4, frame}));
    // Playback starts after the edit because a timeline edit stops it. The fake clock is not
    // advanced, so the frame shown stays the row's frame.
    if (playing) {
      doc.OnControlPlay();
      QVERIFY(doc.IsPlaying());
    }
    QString tags;
    for (const CLayer::Drawing* drawing : doc.DrawingsAhead(static_cast<std::size_t>(most))) {
      tags += QChar::fromLatin1(fixtures::TagOf(drawing));
    }
    // Joined in the order returned, the tags check order, repeats and number at once.
    QCOMPARE(tags, expected);
  }
};

QTEST_GUILESS_MAIN(TestFramesAhead)
#include "TestFramesAhead.moc"
