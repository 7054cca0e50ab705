#pragma once

// The settings of one scroll bar of a view whose content has a fixed extent.
struct ScrollRange {
  int maximum = 0;     // 0 when the whole extent fits, and no bar is shown
  int pageStep = 0;    // one viewport
  int singleStep = 1;  // one line: a hundredth of the extent, at least a pixel

  friend constexpr bool operator==(const ScrollRange&, const ScrollRange&) = default;

  static ScrollRange For(int extent, int viewportLength);
};
