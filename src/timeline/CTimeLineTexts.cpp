/*
 * Finds the entry for an identifier by scanning a small constant table and converts its UTF-8
 * bytes to a new QString; an identifier without an entry gives a null string.
 */
#include "timeline/CTimeLineTexts.h"

#include <utility>

namespace {
struct TextEntry {
  TimeLineTextId id;
  const char* text;  // UTF-8
};

constexpr std::array kTexts{
    TextEntry{TimeLineTextId::WindowName, "TimeLine"},
    TextEntry{TimeLineTextId::Layer1, "レイヤー1"},
    TextEntry{TimeLineTextId::Layer2, "レイヤー2"},
    TextEntry{TimeLineTextId::Layer3, "レイヤー3"},
    TextEntry{TimeLineTextId::Layer4, "レイヤー4"},
    TextEntry{TimeLineTextId::Layer5, "レイヤー5"},
};
}  // namespace

QString CTimeLineTexts::Get(TimeLineTextId id) {
  for (const TextEntry& entry : kTexts) {
    if (entry.id == id) return QString::fromUtf8(entry.text);
  }
  return {};
}
