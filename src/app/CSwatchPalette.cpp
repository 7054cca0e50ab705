/*
 * Keeps an ordered list of distinct colours, at most kMaxColours long, and stores it in the
 * settings as a list of colour names. Add guards both limits for the user's additions and for Read
 * alike. A colour is addressed by its position, which is also its place in the stored list.
 */
#include "app/CSwatchPalette.h"

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <array>

#include "app/RgbaColours.h"

namespace {

const QString kColoursKey = QStringLiteral("Swatches/Colours");

// Greys and a brown, then the hues in full, darker and lighter: four rows of six.
constexpr std::array kDefaultColours{
    Rgba{0, 0, 0, 255},       Rgba{64, 64, 64, 255},    Rgba{128, 128, 128, 255}, Rgba{192, 192, 192, 255},
    Rgba{255, 255, 255, 255}, Rgba{128, 64, 0, 255},    Rgba{255, 0, 0, 255},     Rgba{255, 128, 0, 255},
    Rgba{255, 255, 0, 255},   Rgba{0, 192, 0, 255},     Rgba{0, 128, 255, 255},   Rgba{128, 0, 255, 255},
    Rgba{128, 0, 0, 255},     Rgba{128, 128, 0, 255},   Rgba{0, 96, 0, 255},      Rgba{0, 128, 128, 255},
    Rgba{0, 0, 128, 255},     Rgba{64, 0, 128, 255},    Rgba{255, 160, 160, 255}, Rgba{255, 208, 160, 255},
    Rgba{255, 255, 176, 255}, Rgba{176, 240, 176, 255}, Rgba{160, 208, 255, 255}, Rgba{224, 176, 255, 255},
};

}  // namespace

CSwatchPalette::CSwatchPalette() : m_colours(DefaultColours()) {}

std::vector<Rgba> CSwatchPalette::DefaultColours() { return {kDefaultColours.begin(), kDefaultColours.end()}; }

bool CSwatchPalette::Add(Rgba colour) {
  if (m_colours.size() >= kMaxColours || std::find(m_colours.begin(), m_colours.end(), colour) != m_colours.end()) {
    return false;
  }
  m_colours.push_back(colour);
  return true;
}

bool CSwatchPalette::Remove(std::size_t index) {
  if (index >= m_colours.size()) return false;
  // Later colours move down by one, so an index a caller kept may now name another colour or none.
  m_colours.erase(m_colours.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

void CSwatchPalette::Read(const QSettings& settings) {
  // The key is tested, not the length of the list: a stored list without a usable entry gives an
  // empty palette, not the default set.
  if (!settings.contains(kColoursKey)) {
    m_colours = DefaultColours();
    return;
  }
  m_colours.clear();
  for (const QString& text : settings.value(kColoursKey).toStringList()) {
    // Going through Add also drops repeats, keeping the first.
    if (const std::optional<Rgba> colour = rgba_colours::Parse(text)) Add(*colour);
  }
}

void CSwatchPalette::Write(QSettings& settings) const {
  QStringList texts;
  for (const Rgba colour : m_colours) texts.append(rgba_colours::Name(colour));
  settings.setValue(kColoursKey, texts);
}
