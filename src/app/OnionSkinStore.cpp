/*
 * Keeps the onion skin settings in QSettings, one key for each field. Read replaces a missing or
 * unusable value by the default of that field alone, so one bad entry does not cost the others.
 * Both directions pass through Normalized(), so neither the caller nor the store gets values that
 * have not been through it.
 */
#include "app/OnionSkinStore.h"

#include <QColor>
#include <QSettings>
#include <QString>

namespace onion_skin_store {

namespace {

// Saved settings are found by these texts; after a change to one, its stored value is no longer
// read and the default takes its place.
const QString kBeforeKey = QStringLiteral("OnionSkin/Before");
const QString kAfterKey = QStringLiteral("OnionSkin/After");
const QString kBeforeColourKey = QStringLiteral("OnionSkin/BeforeColour");
const QString kAfterColourKey = QStringLiteral("OnionSkin/AfterColour");
const QString kFarthestKey = QStringLiteral("OnionSkin/FarthestOpacity");

std::int32_t ReadNumber(const QSettings& settings, const QString& key, std::int32_t fallback) {
  bool ok = false;
  const int value = settings.value(key).toInt(&ok);
  // A missing key gives an invalid QVariant, whose toInt clears ok just as text that is no number
  // does, so both end in the fallback.
  return ok ? value : fallback;
}

// Only #rrggbb: a name or another form would read differently elsewhere.
QRgb ReadColour(const QSettings& settings, const QString& key, QRgb fallback) {
  const QString text = settings.value(key).toString();
  constexpr qsizetype kHexLength = 7;
  // Seven characters are the # and six digits, so "red" and "#f00" both give the fallback.
  if (text.size() != kHexLength || !text.startsWith(QLatin1Char('#'))) return fallback;
  const QColor colour = QColor::fromString(text);
  // The length test lets "#12345z" through; QColor finds it invalid, and the fallback is used.
  return colour.isValid() ? colour.rgb() : fallback;
}

// HexRgb writes # and six digits without the alpha, which is the one form that ReadColour accepts.
QString ColourText(QRgb colour) { return QColor::fromRgb(colour).name(QColor::HexRgb); }

}  // namespace

OnionSkinSettings Read(const QSettings& settings) {
  const OnionSkinSettings defaults;
  OnionSkinSettings read;
  read.before = ReadNumber(settings, kBeforeKey, defaults.before);
  read.after = ReadNumber(settings, kAfterKey, defaults.after);
  read.beforeColour = ReadColour(settings, kBeforeColourKey, defaults.beforeColour);
  read.afterColour = ReadColour(settings, kAfterColourKey, defaults.afterColour);
  read.farthestOpacity = ReadNumber(settings, kFarthestKey, defaults.farthestOpacity);
  // Normalized only once all the fields are in, as the stored numbers have so far been checked for
  // being numbers and not for their range.
  return read.Normalized();
}

void Write(QSettings& settings, const OnionSkinSettings& onionSkin) {
  const OnionSkinSettings normal = onionSkin.Normalized();
  settings.setValue(kBeforeKey, normal.before);
  settings.setValue(kAfterKey, normal.after);
  settings.setValue(kBeforeColourKey, ColourText(normal.beforeColour));
  settings.setValue(kAfterColourKey, ColourText(normal.afterColour));
  settings.setValue(kFarthestKey, normal.farthestOpacity);
}

}  // namespace onion_skin_store
