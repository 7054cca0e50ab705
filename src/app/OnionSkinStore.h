#pragma once

#include "canvas/picture/OnionSkinSettings.h"

class QSettings;

// The onion skin's settings in the program's settings: counts and opacity
// as numbers, colours as #rrggbb. What cannot be read falls back to the
// default, and numbers out of range are brought within it.
namespace onion_skin_store {

OnionSkinSettings Read(const QSettings& settings);
void Write(QSettings& settings, const OnionSkinSettings& onionSkin);

}  // namespace onion_skin_store
