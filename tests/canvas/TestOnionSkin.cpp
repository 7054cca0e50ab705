// The onion skin's settings: how many keyframes each way, their colours and
// the fade with distance, as the canvas paints them.
#include <QtTest>

#include <QPainter>

#include <vector>

#include "canvas/CNimloStudioView.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/OnionSkinSettings.h"
#include "model/CNimloStudioDoc.h"

Q_DECLARE_METATYPE(OnionSkinSettings)

namespace {

using Side = OnionSkinSettings::Side;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kPrevious = canvas_style::kOnionPrevious;
constexpr QRgb kNext = canvas_style::kOnionNext;

// One layer of seven keyframes, every tenth frame from 0 to 60, each a
// horizontal line of its own at y = 10 + 20 * k; the edited frame is 30, so
// the line at y 70 is the edited drawing, three keyframes lie before it and
// three after.
constexpr int kKeys = 7;
constexpr int kEditedKey = 3;
int LineY(int key) { return 10 + 20 * key; }

CAnimation SevenKeys() {
  CLayer layer("a");
  layer.SetFrameCount(10 * kKeys);
  for (int k = 0; k < kKeys; ++k) {
    const std::int32_t y = LineY(k);
    layer.SetKeyFrame(10 * k, {CBezierPath::FromPoints({{20, y}, {60, y}, {140, y}, {180, y}})});
  }
  CAnimation animation;
  animation.AppendLayer(layer);
  return animation;
}

struct Canvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  Canvas() {
    doc.NewDocumentFrom(SevenKeys());
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(200, 150);
    view.show();
    doc.SetEditCell(0, 10 * kEditedKey);
    doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
  }
  ~Canvas() { doc.RemoveView(&view); }

  QImage Shown() {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.OnDraw(painter);
    return image;
  }
};

OnionSkinSettings Settings(int before, int after, int farthest, QRgb beforeColour = kPrevious,
                           QRgb afterColour = kNext) {
  return OnionSkinSettings{before, after, beforeColour, afterColour, farthest};
}

}  // namespace

class TestOnionSkin : public QObject {
  Q_OBJECT

 private slots:
  void opacityFadesEvenlyToTheFarthest_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("farthest");
    QTest::addColumn<int>("opacity");
    QTest::newRow("one each way: opaque") << 1 << 1 << 40 << 100;
    QTest::newRow("nearest of five") << 1 << 5 << 40 << 100;
    QTest::newRow("second of five") << 2 << 5 << 40 << 85;
    QTest::newRow("farthest of five") << 5 << 5 << 40 << 40;
    QTest::newRow("farthest at 0") << 3 << 3 << 0 << 0;
    QTest::newRow("middle of three at 0") << 2 << 3 << 0 << 50;
    QTest::newRow("a third of the way, rounded") << 2 << 4 << 0 << 67;
    QTest::newRow("two thirds of the way, rounded") << 3 << 4 << 0 << 33;
    QTest::newRow("no fade") << 4 << 5 << 100 << 100;
    QTest::newRow("past the count: the farthest's") << 7 << 5 << 40 << 40;
  }

  void opacityFadesEvenlyToTheFarthest() {
    QFETCH(int, distance);
    QFETCH(int, count);
    QFETCH(int, farthest);
    QFETCH(int, opacity);
    QCOMPARE(OnionSkinSettings::OpacityAt(distance, count, farthest), opacity);
  }

  void overPaperMixesWithWhite_data() {
    QTest::addColumn<QRgb>("colour");
    QTest::addColumn<int>("opacity");
    QTest::addColumn<QRgb>("expected");
    QTest::newRow("opaque: the colour itself") << kNext << 100 << kNext;
    QTest::newRow("transparent: white") << kNext << 0 << kWhite;
    QTest::newRow("black at half, rounded") << kBlack << 50 << QRgb{0xFF7F7F7F};
    QTest::newRow("light red at 40") << kPrevious << 40 << QRgb{0xFFFFD9D9};
    QTest::newRow("blue at 25") << QRgb{0xFF0000FF} << 25 << QRgb{0xFFBFBFFF};
  }

  void overPaperMixesWithWhite() {
    QFETCH(QRgb, colour);
    QFETCH(int, opacity);
    QFETCH(QRgb, expected);
    QCOMPARE(OnionSkinSettings::OverPaper(colour, opacity), expected);
  }

  void normalizedKeepsSettingsInRange_data() {
    QTest::addColumn<OnionSkinSettings>("read");
    QTest::addColumn<OnionSkinSettings>("normal");
    QTest::newRow("defaults stay") << OnionSkinSettings{} << OnionSkinSettings{};
    QTest::newRow("counts clamped") << Settings(-1, 9, 40) << Settings(0, 5, 40);
    QTest::newRow("opacity above 100") << Settings(2, 2, 150) << Settings(2, 2, 100);
    QTest::newRow("opacity below 0") << Settings(2, 2, -5) << Settings(2, 2, 0);
    QTest::newRow("translucent colours made opaque")
        << Settings(1, 1, 40, 0x80FF0000, 0x0000FF00) << Settings(1, 1, 40, 0xFFFF0000, 0xFF00FF00);
  }

  void normalizedKeepsSettingsInRange() {
    QFETCH(OnionSkinSettings, read);
    QFETCH(OnionSkinSettings, normal);
    QCOMPARE(read.Normalized(), normal);
  }

  // The defaults show what the onion skin always showed: one keyframe each
  // way in the fixed tints.
  void defaultsShowOneKeyFrameEachWay() {
    const OnionSkinSettings defaults;
    QCOMPARE(defaults.TintAt(Side::Before, 1), kPrevious);
    QCOMPARE(defaults.TintAt(Side::After, 1), kNext);
  }

  // The colour on each keyframe's line, top (frame 0) to bottom (frame 60),
  // with the edited frame 30 in the middle. The view is painted first with
  // the defaults, so a kept backdrop of the old look would show.
  void countsAndFadeOnTheCanvas_data() {
    QTest::addColumn<OnionSkinSettings>("settings");
    QTest::addColumn<QList<QRgb>>("lines");
    const auto over = &OnionSkinSettings::OverPaper;
    QTest::newRow("defaults") << OnionSkinSettings{}
                              << QList<QRgb>{kWhite, kWhite, kPrevious, kBlack, kNext, kWhite, kWhite};
    QTest::newRow("none either way") << Settings(0, 0, 40)
                                     << QList<QRgb>{kWhite, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite};
    QTest::newRow("three each way, fading to 40")
        << Settings(3, 3, 40)
        << QList<QRgb>{over(kPrevious, 40), over(kPrevious, 70), kPrevious, kBlack, kNext, over(kNext, 70),
                       over(kNext, 40)};
    QTest::newRow("two before, none after")
        << Settings(2, 0, 20) << QList<QRgb>{kWhite, over(kPrevious, 20), kPrevious, kBlack, kWhite, kWhite, kWhite};
    // Five asked for, three there: they fade as the first three of five.
    QTest::newRow("five after, three there")
        << Settings(0, 5, 0) << QList<QRgb>{kWhite, kWhite, kWhite, kBlack, kNext, over(kNext, 75), over(kNext, 50)};
    QTest::newRow("no fade") << Settings(3, 3, 100)
                             << QList<QRgb>{kPrevious, kPrevious, kPrevious, kBlack, kNext, kNext, kNext};
    QTest::newRow("colours of the user's")
        << Settings(2, 1, 50, 0xFF00C000, 0xFF8000FF)
        << QList<QRgb>{kWhite, over(0xFF00C000, 50), 0xFF00C000, kBlack, 0xFF8000FF, kWhite, kWhite};
  }

  void countsAndFadeOnTheCanvas() {
    QFETCH(OnionSkinSettings, settings);
    QFETCH(QList<QRgb>, lines);
    Canvas canvas;
    canvas.view.OnViewOnionSkin();
    canvas.Shown();
    canvas.view.SetOnionSkinSettings(settings);
    const QImage shown = canvas.Shown();
    for (int k = 0; k < kKeys; ++k) QCOMPARE(shown.pixel(100, LineY(k)), lines[k]);
    // Between the lines, white.
    QCOMPARE(shown.pixel(100, LineY(0) + 10), kWhite);
  }

  // A translucent edited layer takes the styled picture; the tints are the same.
  void styledFrameShowsTheSameTints() {
    Canvas canvas;
    canvas.view.OnViewOnionSkin();
    canvas.view.SetOnionSkinSettings(Settings(3, 2, 40));
    QVERIFY(canvas.doc.SetLayerAppearance(0, LayerAppearance{true, 50}));
    QVERIFY(!canvas.view.ShowsPlainFrame());
    const QImage shown = canvas.Shown();
    const QList<QRgb> tints{OnionSkinSettings::OverPaper(kPrevious, 40), OnionSkinSettings::OverPaper(kPrevious, 70),
                            kPrevious, 0, kNext, OnionSkinSettings::OverPaper(kNext, 40), kWhite};
    for (int k = 0; k < kKeys; ++k) {
      if (k != kEditedKey) QCOMPARE(shown.pixel(100, LineY(k)), tints[k]);
    }
  }

  // Switched off, the settings show nothing.
  void settingsWithTheOnionSkinOffShowNothing() {
    Canvas canvas;
    canvas.view.SetOnionSkinSettings(Settings(3, 3, 40));
    const QImage shown = canvas.Shown();
    for (int k = 0; k < kKeys; ++k) QCOMPARE(shown.pixel(100, LineY(k)), k == kEditedKey ? kBlack : kWhite);
  }
};

QTEST_MAIN(TestOnionSkin)
#include "TestOnionSkin.moc"
