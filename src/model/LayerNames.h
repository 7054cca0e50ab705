#pragma once

#include <cstdint>
#include <string_view>

// The names the model gives layers: "レイヤーN". The model keeps them here,
// in this one place, because it cannot use the timeline's own text table
// (CTimeLineTexts, which names the control's starting rows the same way).
namespace layer_names {

inline constexpr std::string_view kPrefix = "レイヤー";
// A new document starts with "レイヤー5" in the top row down to "レイヤー1".
inline constexpr std::int32_t kStartingLayerCount = 5;

}  // namespace layer_names
