#pragma once

#include <QString>

#include <cstdint>

#include "import/SvgResult.h"
#include "model/FileResult.h"

class CNimloStudioDoc;

// Reading and writing the document's file, with a reason the user can read
// when it fails. On failure the document is left exactly as it was.
class CDocumentFiles {
 public:
  struct Result {
    bool ok = false;
    QString reason;
    // An SVG file opens as a new untitled document, less what it held that
    // a drawing cannot.
    bool untitled = false;
    std::int64_t leftOut = 0;
  };

  // A drawing file, or an SVG file by its name's suffix.
  static Result Open(CNimloStudioDoc& document, const QString& path);
  static bool IsSvgName(const QString& path);
  static Result Save(CNimloStudioDoc& document, const QString& path);

  // The user's words for why a file operation failed.
  static QString Reason(const FileResult& result);
  static QString Reason(const SvgResult& result);
};
