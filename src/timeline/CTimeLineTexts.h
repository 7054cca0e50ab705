#pragma once

#include <QString>
#include <array>

// The texts the timeline shows or names itself with. Kept in one table so
// that the program-wide string table can take them over as they are.
enum class TimeLineTextId {
  WindowName,
  Layer1,
  Layer2,
  Layer3,
  Layer4,
  Layer5,
};

class CTimeLineTexts {
 public:
  static QString Get(TimeLineTextId id);

  // The layers a new timeline starts with, top row first.
  static constexpr std::array kStartingLayers{TimeLineTextId::Layer5, TimeLineTextId::Layer4,
                                              TimeLineTextId::Layer3, TimeLineTextId::Layer2,
                                              TimeLineTextId::Layer1};
};
