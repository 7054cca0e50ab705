#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

// The frame's pane sizes as numbers: the ideal sizes the splitters get at
// creation and on qualifying resizes, and how a splitter turns ideal sizes
// into actual ones. No widgets here.
namespace pane_layout {

// How the frame's size changed, as the resize rule tells the cases apart.
enum class SizeType { Restored, Minimized, Maximized, MaxShow, MaxHide };

// Ideal sizes in pixels. The last pane of each splitter takes what is left,
// so its ideal size matters only while it is not the last.
struct Ideals {
  int mainColumn0 = 0;
  std::array<int, 3> centerRows{};
  std::array<int, 4> propertyRows{};
};

inline constexpr int kRightColumnWidth = 300;
inline constexpr int kTimelineHeight = 150;
inline constexpr int kLowerPaneHeight = 150;
inline constexpr int kCanvasHeightReserve = 300;
inline constexpr int kResizeCanvasReserve = 350;
inline constexpr int kResizeLowerPaneHeight = 200;
inline constexpr int kCreationPaneWidth = 200;
inline constexpr int kMinimumResizeExtent = 400;
inline constexpr int kPropertyRowNumerator = 10;
inline constexpr int kPropertyRowDenominator = 45;

// Ideal sizes at creation, from the frame's client size before the bars exist.
Ideals CreationIdeals(int width, int height);

// The resize rule. Nothing for a client size of 400 or less in either
// direction, for minimising and the other non-size notifications, and for the
// first restored notification that passes the size test, which sets
// `firstRestoreSeen`. Otherwise the ideal sizes to re-apply.
std::optional<Ideals> ResizeIdeals(SizeType type, int cx, int cy, bool& firstRestoreSeen);

// Actual pane sizes for a splitter of `available` pixels (handles excluded):
// each pane but the last gets its ideal size while space remains, never less
// than zero; the last gets whatever is left.
std::vector<int> FitPaneSizes(std::span<const int> ideals, int available);

}  // namespace pane_layout
