#pragma once

#include <QString>

#include "framework/StringIds.h"

// Every text the program shows, looked up by id. Command strings carry the
// status-bar prompt before the first line feed and the tooltip after it.
class CStringTable {
 public:
  // The text of the id; empty when the table has none.
  static QString Load(StringId id);
  // The part of a command string before the first line feed (all of it when
  // there is none).
  static QString Prompt(StringId id);
  // The part after the first line feed; empty when there is none.
  static QString Tip(StringId id);
  // Field `index` of the line-feed separated document template string.
  static QString TemplateField(int index);
};

// Fields of the document template string IDR_MAINFRAME.
inline constexpr int kTemplateWindowTitle = 0;
inline constexpr int kTemplateDocName = 1;
inline constexpr int kTemplateFileNewName = 2;
inline constexpr int kTemplateFilterName = 3;
inline constexpr int kTemplateFilterExt = 4;
inline constexpr int kTemplateRegFileTypeId = 5;
inline constexpr int kTemplateRegFileTypeName = 6;
