#pragma once

#include <cstddef>
#include <vector>

#include "model/PathStyle.h"

class QSettings;

// The colours of the swatch pane, kept with the settings: a default set at
// first, then what the user added and removed.
class CSwatchPalette {
 public:
  static constexpr std::size_t kMaxColours = 96;

  // The default set.
  CSwatchPalette();
  static std::vector<Rgba> DefaultColours();

  const std::vector<Rgba>& Colours() const { return m_colours; }
  // Appends a colour; false when it is there already or the palette is full.
  bool Add(Rgba colour);
  // False for an index outside the palette.
  bool Remove(std::size_t index);

  // The settings' list, or the default set where they hold none; entries
  // that are no colour are left out, and those beyond the limit.
  void Read(const QSettings& settings);
  void Write(QSettings& settings) const;

 private:
  std::vector<Rgba> m_colours;
};
