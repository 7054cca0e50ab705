#pragma once

#include <QString>

#include "export/ExportRequest.h"

// The user's words for an export that did not happen.
namespace export_messages {

// Why it failed; frameCount is the drawing's, for the range it may take.
QString Reason(const ExportResult& result, int frameCount);
// The whole message: which file, and why (or that it was cancelled).
QString Message(const QString& path, const ExportResult& result, int frameCount);

}  // namespace export_messages
