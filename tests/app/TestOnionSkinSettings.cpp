// The onion skin's settings dialog and how the settings are kept.
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "app/COnionSkinDialog.h"
#include "app/OnionSkinStore.h"

// Qt Test passes data columns through QVariant, so the type is made known to the meta-type system,
// and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(OnionSkinSettings)

namespace {

using Side = OnionSkinSettings::Side;
using Values = QList<QPair<QString, QVariant>>;

// In order: keyframes before, keyframes after, the two colours, and the farthest opacity. The
// numbers lie within the boxes' ranges, so no clamping can change them on the way through the
// dialog or the store.
const OnionSkinSettings kCustom{4, 2, 0xFF00C000, 0xFF8000FF, 15};

}  // namespace

class TestOnionSkinSettings : public QObject {
  Q_OBJECT

 private slots:
  void dialogStartsFromTheSettings() {
    COnionSkinDialog dialog(kCustom);
    QCOMPARE(dialog.BeforeBox()->value(), 4);
    QCOMPARE(dialog.AfterBox()->value(), 2);
    QCOMPARE(dialog.FarthestBox()->value(), 15);
    QCOMPARE(dialog.Settings(), kCustom);
    // Pixel (8, 8) is near the middle of the 16 by 16 icon, so a border round the swatch would not
    // affect the result.
    QCOMPARE(dialog.ColourButton(Side::Before)->icon().pixmap(16, 16).toImage().pixel(8, 8), QRgb{0xFF00C000});
  }

  // The boxes hold 0 to 5 keyframes and 0 to 100 per cent.
  void dialogGivesWhatWasEntered() {
    COnionSkinDialog dialog(OnionSkinSettings{});
    // Nine is beyond the box's maximum, and a spin box clamps what it is given, hence the 5
    // expected below.
    dialog.BeforeBox()->setValue(9);
    dialog.AfterBox()->setValue(0);
    dialog.FarthestBox()->setValue(70);
    dialog.SetColour(Side::After, 0xFF102030);
    // The colour before was never set, so it must still be the default after the other one
    // changes.
    const OnionSkinSettings expected{5, 0, canvas_style::kOnionPrevious, 0xFF102030, 70};
    QCOMPARE(dialog.Settings(), expected);
    QCOMPARE(dialog.ColourButton(Side::After)->icon().pixmap(16, 16).toImage().pixel(8, 8), QRgb{0xFF102030});
  }

  void storeKeepsWhatIsWritten_data() {
    QTest::addColumn<OnionSkinSettings>("settings");
    QTest::newRow("defaults") << OnionSkinSettings{};
    QTest::newRow("custom") << kCustom;
    // Zeros must come back as zeros and not be taken for missing values.
    QTest::newRow("extremes") << OnionSkinSettings{0, 5, 0xFF000000, 0xFFFFFFFF, 0};
  }

  void storeKeepsWhatIsWritten() {
    QFETCH(OnionSkinSettings, settings);
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
      // The block ends the writer's life first: its destructor flushes pending changes to the file
      // before the reader opens it.
      QSettings written(file, QSettings::IniFormat);
      onion_skin_store::Write(written, settings);
    }
    const QSettings read(file, QSettings::IniFormat);
    QCOMPARE(onion_skin_store::Read(read), settings);
  }

  // Settings edited by hand or by another version: what cannot be read is
  // the default, a number out of range the nearest in range.
  void storeReadsBadValuesSafely_data() {
    // A row lists just the keys it stores, and the settings it leaves out are expected at their
    // defaults.
    QTest::addColumn<Values>("values");
    QTest::addColumn<OnionSkinSettings>("expected");
    const OnionSkinSettings defaults;
    QTest::newRow("nothing stored") << Values{} << defaults;
    QTest::newRow("count not a number") << Values{{"OnionSkin/Before", "many"}} << defaults;
    OnionSkinSettings clamped = defaults;
    clamped.before = 5;
    clamped.after = 0;
    // 12 comes down to 5 and -3 goes up to 0.
    QTest::newRow("counts out of range") << Values{{"OnionSkin/Before", 12}, {"OnionSkin/After", -3}} << clamped;
    OnionSkinSettings faint = defaults;
    faint.farthestOpacity = 100;
    QTest::newRow("opacity out of range") << Values{{"OnionSkin/FarthestOpacity", 400}} << faint;
    QTest::newRow("colour by name") << Values{{"OnionSkin/BeforeColour", "red"}} << defaults;
    QTest::newRow("colour too short") << Values{{"OnionSkin/AfterColour", "#12345"}} << defaults;
    // This has the right length, so the wrong digit alone must cause the default.
    QTest::newRow("colour not hex") << Values{{"OnionSkin/AfterColour", "#12345g"}} << defaults;
    OnionSkinSettings green = defaults;
    // The stored text has no alpha, and the colour read is opaque: "#00ff00" gives 0xFF00FF00.
    green.beforeColour = 0xFF00FF00;
    QTest::newRow("colour read") << Values{{"OnionSkin/BeforeColour", "#00ff00"}} << green;
  }

  void storeReadsBadValuesSafely() {
    QFETCH(Values, values);
    QFETCH(OnionSkinSettings, expected);
    QTemporaryDir dir;
    const QString file = dir.filePath("settings.ini");
    {
      QSettings written(file, QSettings::IniFormat);
      // The raw values go in under their keys without the store's Write, which takes whole
      // settings and so could not store a word for a count.
      for (const auto& [key, value] : values) written.setValue(key, value);
    }
    const QSettings read(file, QSettings::IniFormat);
    QCOMPARE(onion_skin_store::Read(read), expected);
  }
};

QTEST_MAIN(TestOnionSkinSettings)
#include "TestOnionSkinSettings.moc"
