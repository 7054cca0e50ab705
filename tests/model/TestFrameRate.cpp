/*
 * Checks how frame rates are read, built, shown and turned into frame times, comparing exact
 * fractions rather than rounded values. Each function ending in _data fills a table, and QTest
 * runs the function of the same name once for each row. Parse, ParseFraction and Make give an
 * empty optional for what they refuse, and Described turns either outcome into a string, so a
 * refusal is just another expected value. The later tests take accepted rates back to text, count
 * the frames in a span of time and round to whole rates. The tests share no state.
 */
#include <QtTest>

#include <chrono>
#include <optional>
#include <string>

#include "model/FrameRate.h"

namespace {

// "N/D" of a parsed rate, or "none".
QString Described(const std::optional<FrameRate>& rate) {
  // Shows both parts of the fraction, not its value, so a rate left as 48/2 would fail against an
  // expected 24/1.
  return rate ? QStringLiteral("%1/%2").arg(rate->Numerator()).arg(rate->Denominator()) : QStringLiteral("none");
}

}  // namespace

class TestFrameRate : public QObject {
  Q_OBJECT

 private slots:
  void parsesWhatUsersType_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("rate");
    QTest::newRow("whole") << "24" << "24/1";
    QTest::newRow("lowest") << "1" << "1/1";
    QTest::newRow("highest") << "120" << "120/1";
    QTest::newRow("film broadcast") << "23.976" << "24000/1001";
    // 24000/1001 is 23.97602..., which rounds to 23.976 at three digits and to 23.98 at two, so
    // both spellings must give the same broadcast rate.
    QTest::newRow("film broadcast, two digits") << "23.98" << "24000/1001";
    QTest::newRow("video broadcast") << "29.97" << "30000/1001";
    QTest::newRow("double video broadcast") << "59.94" << "60000/1001";
    QTest::newRow("broadcast at 15") << "14.985" << "15000/1001";
    QTest::newRow("whole number with a point") << "24.0" << "24/1";
    QTest::newRow("24.000 stays 24") << "24.000" << "24/1";
    QTest::newRow("half") << "12.5" << "25/2";
    QTest::newRow("quarter") << "7.25" << "29/4";
    // At two digits 24000/1001 rounds to 23.98, not 23.97, so this text must stay the exact
    // decimal 2397/100.
    QTest::newRow("near a broadcast rate but not it") << "23.97" << "2397/100";
    // 123456/10000 divided by 16 on both sides gives 7716/625.
    QTest::newRow("exact decimal of small denominator") << "12.3456" << "7716/625";
    QTest::newRow("fraction") << "24000/1001" << "24000/1001";
    QTest::newRow("fraction reduced") << "48/2" << "24/1";
    QTest::newRow("blanks around") << "  30 " << "30/1";
    QTest::newRow("120 with a point") << "120.0" << "120/1";

    // From here on the rows must be refused, by range first, then by form, then by the size of the
    // numbers.
    QTest::newRow("zero") << "0" << "none";
    QTest::newRow("below one") << "0.5" << "none";
    QTest::newRow("above 120") << "121" << "none";
    QTest::newRow("just above 120") << "120.001" << "none";
    QTest::newRow("fraction above 120") << "241/2" << "none";
    QTest::newRow("negative") << "-24" << "none";
    QTest::newRow("plus sign") << "+24" << "none";
    QTest::newRow("not a number") << "NaN" << "none";
    QTest::newRow("infinity") << "inf" << "none";
    QTest::newRow("exponent") << "2.4e1" << "none";
    QTest::newRow("empty") << "" << "none";
    QTest::newRow("point only") << "." << "none";
    QTest::newRow("no digits after the point") << "24." << "none";
    QTest::newRow("no digits before the point") << ".5" << "none";
    QTest::newRow("comma") << "23,976" << "none";
    QTest::newRow("zero denominator") << "1/0" << "none";
    QTest::newRow("two slashes") << "24000/1001/3" << "none";
    QTest::newRow("decimal in a fraction") << "23.976/1" << "none";
    QTest::newRow("blank inside") << "24 000/1001" << "none";
    // The value is about 29.97 and the parts share no factor, so neither range nor reduction
    // decides here, only the size of the denominator.
    QTest::newRow("denominator too large") << "1000000/33367" << "none";
    // 1234567/100000 cannot be reduced, so its denominator stays at 100000, where that of 12.3456
    // falls to 625.
    QTest::newRow("too many fraction digits for the denominator") << "12.34567" << "none";
    QTest::newRow("digits beyond 64 bits") << "99999999999999999999" << "none";
    // Equal parts would reduce to 1/1, a valid rate, but neither number fits in 64 bits, so the
    // text is refused before any reduction.
    QTest::newRow("fraction beyond 64 bits") << "99999999999999999999/99999999999999999999" << "none";
  }

  void parsesWhatUsersType() {
    QFETCH(QString, typed);
    QFETCH(QString, rate);
    QCOMPARE(Described(FrameRate::Parse(typed.toStdString())), rate);
  }

  // A file holds fractions only: a decimal there is a mistake, not a rate.
  void fractionFormRefusesDecimals() {
    QCOMPARE(Described(FrameRate::ParseFraction("24000/1001")), QString("24000/1001"));
    QCOMPARE(Described(FrameRate::ParseFraction("23.976")), QString("none"));
  }

  void makeReducesAndBounds_data() {
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("rate");
    QTest::newRow("reduced") << 48000LL << 2002LL << "24000/1001";
    QTest::newRow("lowest") << 7LL << 7LL << "1/1";
    // The quotient would be 24, so this row shows that the signs are not cancelled out.
    QTest::newRow("negative denominator") << -24LL << -1LL << "none";
    QTest::newRow("zero denominator") << 24LL << 0LL << "none";
    // Two consecutive numbers share no factor, so the fraction cannot shrink; its value is just
    // above 1 and only the denominator rules it out.
    QTest::newRow("huge denominator") << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max() - 1
                                      << "none";
  }

  void makeReducesAndBounds() {
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, rate);
    QCOMPARE(Described(FrameRate::Make(numerator, denominator)), rate);
  }

  // What is shown reads back as the same rate.
  void textsReadBack_data() {
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("fraction");
    QTest::newRow("whole") << 24LL << 1LL << "24" << "24";
    QTest::newRow("film broadcast") << 24000LL << 1001LL << "23.976" << "24000/1001";
    QTest::newRow("video broadcast") << 30000LL << 1001LL << "29.97" << "30000/1001";
    QTest::newRow("double video broadcast") << 60000LL << 1001LL << "59.94" << "60000/1001";
    QTest::newRow("half") << 25LL << 2LL << "12.5" << "25/2";
    QTest::newRow("no short decimal") << 100LL << 3LL << "100/3" << "100/3";
    // 12.3456 would be exact, but four decimals are too many for the display, which falls back to
    // the fraction.
    QTest::newRow("four digits") << 7716LL << 625LL << "7716/625" << "7716/625";
  }

  void textsReadBack() {
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(QString, display);
    QFETCH(QString, fraction);
    const std::optional<FrameRate> rate = FrameRate::Make(numerator, denominator);
    // Ends the row here if the rate was refused, since the lines below dereference it.
    QVERIFY(rate);
    QCOMPARE(QString::fromStdString(rate->DisplayText()), display);
    QCOMPARE(QString::fromStdString(rate->FractionText()), fraction);
    // The display may be rounded: 23.976 is not exactly 24000/1001, so Parse has to find the
    // broadcast rate behind it again.
    QCOMPARE(FrameRate::Parse(rate->DisplayText()), rate);
    QCOMPARE(FrameRate::ParseFraction(rate->FractionText()), rate);
  }

  // Frame times come from the frame number, so a broadcast rate keeps its
  // pace: after an hour exactly 86313 frames of 24000/1001 have come, where
  // adding up rounded frame lengths would be frames off.
  void broadcastRateKeepsItsPace_data() {
    using namespace std::chrono;
    QTest::addColumn<qint64>("nanos");
    QTest::addColumn<qint64>("frames");
    QTest::newRow("start") << 0LL << 0LL;
    // Frame 1 is due at 1001/24000 s, or 41,708,333.33 ns, so this whole nanosecond is still too
    // early and the next one is late enough.
    QTest::newRow("just before the second frame") << 41'708'333LL << 0LL;
    QTest::newRow("the second frame") << 41'708'334LL << 1LL;
    QTest::newRow("1001 seconds") << qint64{duration_cast<nanoseconds>(1001s).count()} << 24000LL;
    QTest::newRow("an hour") << qint64{duration_cast<nanoseconds>(1h).count()} << 86313LL;
    // 6,307,200,000 s is about 6.3e18 ns, which still fits in 64 bits, but multiplying that by
    // 24000 would not. The exact count is 151,221,578,421.58, rounded down.
    QTest::newRow("two hundred years") << qint64{duration_cast<nanoseconds>(hours{24 * 365 * 200}).count()}
                                       << 151'221'578'421LL;
  }

  void broadcastRateKeepsItsPace() {
    QFETCH(qint64, nanos);
    QFETCH(qint64, frames);
    const FrameRate rate = *FrameRate::Make(24000, 1001);
    QCOMPARE(rate.FramesIn(std::chrono::nanoseconds{nanos}), frames);
    // Each frame starts no earlier than its time, and the one before has come by then.
    const std::chrono::nanoseconds start = rate.StartOf(frames);
    QCOMPARE(rate.FramesIn(start), frames);
    // One nanosecond earlier must still be the previous frame, so StartOf has to round up to the
    // first whole nanosecond: 41,708,334 for frame 1. Frame 0 has no frame before it.
    if (frames > 0) QCOMPARE(rate.FramesIn(start - std::chrono::nanoseconds{1}), frames - 1);
  }

  void roundsToWholeRates() {
    QCOMPARE(FrameRate::Make(24000, 1001)->Rounded(), 24);
    // 12.5 lies halfway and goes up to 13.
    QCOMPARE(FrameRate::Make(25, 2)->Rounded(), 13);
    // A rate built without arguments rounds to 24.
    QCOMPARE(FrameRate{}.Rounded(), 24);
  }
};

QTEST_APPLESS_MAIN(TestFrameRate)
#include "TestFrameRate.moc"
