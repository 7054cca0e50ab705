#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "framework/StringIds.h"

// Every text the program shows, looked up by id. Command strings carry the
// status-bar prompt before the first line feed and the tooltip after it.
// The table holds the Japanese texts; Load passes them through the
// application's translators, so another language comes from its catalogue
// (translations/*.ts) and Japanese is shown when no catalogue is installed.
class CStringTable {
 public:
  // A row's Japanese text as translators see it, and what tells it apart from
  // another row of the same text but another meaning (null for most rows).
  struct Source {
    constexpr Source(const char* sourceText, const char* sourceDisambiguation = nullptr)
        : text(sourceText), disambiguation(sourceDisambiguation) {}
    const char* text;
    const char* disambiguation;
  };

  // The text of the id in the installed language; empty when the table has none.
  static QString Load(StringId id);
  // The row of the id, untranslated.
  static std::optional<Source> SourceOf(StringId id);
  // Every id of the table, in its order.
  static std::vector<StringId> Ids();
  // The translation context of every row.
  static const char* Context();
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
