#include <QtTest>

#include <chrono>
#include <cstdint>
#include <vector>

#include "PlaybackFixtures.h"
#include "model/CPlaybackClock.h"

using namespace std::chrono_literals;
using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

using fixtures::CFakeTime;

namespace {

// One step of a script: let time pass, optionally stop, then ask for the frame.
struct Step {
  microseconds advance;
  std::int32_t frame;
  bool stopBefore = false;
};
using Script = std::vector<Step>;

}  // namespace

Q_DECLARE_METATYPE(Script)

class TestPlaybackClock : public QObject {
  Q_OBJECT

 private slots:
  void playsByTheClock_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("rate");
    QTest::addColumn<Script>("script");
    // At 24 per second frame n is due at n * 41 666.67 microseconds.
    QTest::newRow("24 per second, one frame at a time")
        << 0 << 9 << 24
        << Script{{0us, 0}, {41'666us, 0}, {1us, 1}, {41'665us, 1}, {2us, 2}, {41'667us, 3}};
    QTest::newRow("1 per second") << 0 << 4 << 1 << Script{{999'999us, 0}, {1us, 1}, {1s, 2}, {2s, 4}};
    QTest::newRow("120 per second") << 0 << 199 << 120
                                    << Script{{8'333us, 0}, {1us, 1}, {8'332us, 1}, {1us, 2}, {1s, 122}};
    QTest::newRow("from the playhead") << 5 << 9 << 10 << Script{{0us, 5}, {100ms, 6}, {300ms, 9}};
    // The first pass runs from the playhead; after the last frame the loop
    // covers the whole animation from frame 0.
    QTest::newRow("loops to frame 0")
        << 7 << 9 << 10 << Script{{200ms, 9}, {100ms, 0}, {100ms, 1}, {600ms, 7}, {200ms, 9}, {100ms, 0}};
    // A late tick shows the frame due now; the frames in between are skipped.
    QTest::newRow("late by several frames") << 0 << 99 << 24 << Script{{500ms, 12}, {1s, 36}, {41'667us, 37}};
    QTest::newRow("late across the end wraps") << 8 << 9 << 10 << Script{{450ms, 2}};
    QTest::newRow("late by whole loops") << 3 << 4 << 10 << Script{{1'200ms, 0}};
    QTest::newRow("one-frame animation") << 0 << 0 << 24 << Script{{0us, 0}, {41'667us, 0}, {10s, 0}};
    QTest::newRow("start past the last frame begins at 0") << 20 << 9 << 10 << Script{{0us, 0}, {100ms, 1}};
    // Stop keeps the frame last shown, even when the next one has come due
    // since; time then no longer moves it.
    QTest::newRow("stop keeps the frame shown")
        << 0 << 9 << 10 << Script{{250ms, 2}, {100ms, 2, true}, {5s, 2}};
    QTest::newRow("stop at once") << 4 << 9 << 24 << Script{{1s, 4, true}};
    // Ten years at 120 per second: more steps than a product of nanoseconds
    // and rate could count.
    QTest::newRow("long playback") << 0 << 99 << 120
                                   << Script{{std::chrono::hours{24 * 3650}, 0}, {500ms, 60}};
  }

  void playsByTheClock() {
    QFETCH(int, start);
    QFETCH(int, last);
    QFETCH(int, rate);
    QFETCH(Script, script);
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(clock.Start(start, last, rate));
    QVERIFY(clock.IsPlaying());
    for (std::size_t i = 0; i < script.size(); ++i) {
      time.Advance(script[i].advance);
      if (script[i].stopBefore) {
        clock.Stop();
        QVERIFY(!clock.IsPlaying());
      }
      QVERIFY2(clock.Tick() == script[i].frame,
               qPrintable(QStringLiteral("step %1: frame %2, expected %3").arg(i).arg(clock.Shown()).arg(script[i].frame)));
      QCOMPARE(clock.Shown(), script[i].frame);
    }
  }

  void wakesWhenTheFrameChanges_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("last");
    for (int rate : {1, 24, 30, 60, 120}) {
      QTest::addRow("%d per second, 3 frames", rate) << rate << 2;
      QTest::addRow("%d per second, one frame", rate) << rate << 0;
    }
  }

  // Waking at NextWakeUp() always finds the next frame, and a nanosecond
  // earlier still the one before: the timer neither fires too early (a tick
  // that shows nothing new) nor too late (a frame shown late), and the error
  // does not build up over many frames.
  void wakesWhenTheFrameChanges() {
    QFETCH(int, rate);
    QFETCH(int, last);
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(clock.Start(0, last, rate));
    const CPlaybackClock::TimePoint started = time.Now();
    std::int32_t expected = 0;
    for (int step = 1; step <= 3 * rate; ++step) {
      const CPlaybackClock::TimePoint wake = clock.NextWakeUp();
      QVERIFY(wake > time.Now());
      time.Advance(wake - time.Now() - 1ns);
      QCOMPARE(clock.Tick(), expected);
      time.Advance(1ns);
      expected = (expected + 1) % (last + 1);
      QCOMPARE(clock.Tick(), expected);
    }
    // After 3 seconds, exactly 3 * rate frames have been due.
    QVERIFY(time.Now() - started <= 3s);
    QVERIFY(time.Now() - started > 3s - nanoseconds(1'000'000'000 / rate));
  }

  void timerDelay_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<qint64>("elapsedMicroseconds");
    QTest::addColumn<qint64>("delayMilliseconds");
    // Rounded up, so the timer wakes on or after the change, never before.
    QTest::newRow("24: first frame") << 24 << qint64{0} << qint64{42};
    QTest::newRow("24: part of a millisecond left") << 24 << qint64{41'000} << qint64{1};
    QTest::newRow("24: just after a change") << 24 << qint64{41'667} << qint64{42};
    QTest::newRow("120") << 120 << qint64{0} << qint64{9};
    QTest::newRow("1, half way") << 1 << qint64{500'000} << qint64{500};
    QTest::newRow("1, late by seconds") << 1 << qint64{7'250'000} << qint64{750};
  }

  void timerDelay() {
    QFETCH(int, rate);
    QFETCH(qint64, elapsedMicroseconds);
    QFETCH(qint64, delayMilliseconds);
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(clock.Start(0, 9, rate));
    time.Advance(microseconds{elapsedMicroseconds});
    QCOMPARE(qint64{clock.TimeToNextFrame().count()}, delayMilliseconds);
  }

  // A broadcast rate plays by the clock, not by rounded frame lengths: after
  // 1001 seconds exactly 24000 frames have come (a loop of 24001 frames
  // shows its last), where 41.7 ms a frame would have run 24 frames behind.
  void broadcastRateKeepsItsPace_data() {
    QTest::addColumn<qint64>("elapsedMilliseconds");
    QTest::addColumn<int>("shown");
    QTest::newRow("just before frame 24000") << qint64{1'000'999} << 23999;
    QTest::newRow("frame 24000") << qint64{1'001'000} << 24000;
    QTest::newRow("ten times as long, looped") << qint64{10'010'000} << static_cast<int>(240000 % 24001);
  }

  void broadcastRateKeepsItsPace() {
    QFETCH(qint64, elapsedMilliseconds);
    QFETCH(int, shown);
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(clock.Start(0, 24000, *FrameRate::Make(24000, 1001)));
    time.Advance(milliseconds{elapsedMilliseconds});
    QCOMPARE(clock.Tick(), shown);
    // The wake-up falls on the next frame's own time, rounded up to a millisecond.
    QVERIFY(clock.TimeToNextFrame() <= milliseconds{42});
  }

  // Stopped, nothing is due: the wake-up is now and the delay zero.
  void stoppedWakesNow() {
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QCOMPARE(clock.NextWakeUp(), time.Now());
    QVERIFY(clock.Start(0, 9, 24));
    time.Advance(10ms);
    clock.Stop();
    QCOMPARE(clock.NextWakeUp(), time.Now());
    QCOMPARE(clock.TimeToNextFrame().count(), 0);
  }

  void refusesWhatCannotPlay_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("rate");
    QTest::newRow("negative start") << -1 << 9 << 24;
    QTest::newRow("no frames") << 0 << -1 << 24;
    QTest::newRow("rate zero") << 0 << 9 << 0;
    QTest::newRow("negative rate") << 0 << 9 << -24;
  }

  // A refused start leaves playback as it was: a running one keeps running
  // at its own pace and frames.
  void refusesWhatCannotPlay() {
    QFETCH(int, start);
    QFETCH(int, last);
    QFETCH(int, rate);
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(!clock.Start(start, last, rate));
    QVERIFY(!clock.IsPlaying());
    QVERIFY(clock.Start(2, 5, 10));
    time.Advance(100ms);
    QVERIFY(!clock.Start(start, last, rate));
    QVERIFY(clock.IsPlaying());
    time.Advance(100ms);
    QCOMPARE(clock.Tick(), 4);
  }

  // Playing again after a stop starts afresh from the frame given, on the
  // clock's time now, not the first start's.
  void restartsAfterStop() {
    CFakeTime time;
    CPlaybackClock clock(time.Source());
    QVERIFY(clock.Start(0, 9, 10));
    time.Advance(300ms);
    QCOMPARE(clock.Tick(), 3);
    clock.Stop();
    time.Advance(10s);
    QVERIFY(clock.Start(clock.Shown(), 9, 10));
    QCOMPARE(clock.Tick(), 3);
    time.Advance(100ms);
    QCOMPARE(clock.Tick(), 4);
  }

  // Without a time source given, the steady clock's time is the time: the
  // next frame falls due within one frame's time from now.
  void steadyClockByDefault() {
    CPlaybackClock clock;
    QVERIFY(clock.Start(3, 9, 24));
    const CPlaybackClock::TimePoint before = CPlaybackClock::Clock::now();
    const CPlaybackClock::TimePoint wake = clock.NextWakeUp();
    const CPlaybackClock::TimePoint after = CPlaybackClock::Clock::now();
    QVERIFY(wake > before);
    QVERIFY(wake <= after + 42ms);
  }
};

QTEST_APPLESS_MAIN(TestPlaybackClock)
#include "TestPlaybackClock.moc"
