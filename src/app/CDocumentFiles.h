#pragma once

#include <QString>

#include "model/FileResult.h"

class CNimloStudioDoc;

// Reading and writing the document's file, with a reason the user can read
// when it fails. On failure the document is left exactly as it was.
class CDocumentFiles {
 public:
  struct Result {
    bool ok = false;
    QString reason;
  };

  static Result Open(CNimloStudioDoc& document, const QString& path);
  static Result Save(CNimloStudioDoc& document, const QString& path);

  // The user's words for why a file operation failed.
  static QString Reason(const FileResult& result);
};
