#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

#include "export/ExportRequest.h"

// The files an export writes, and whether it may write them. Asked before
// anything is written, for the command line and the export dialog alike
// (through CExporter::Check) and for printing to a PDF file, and again just
// before the finished files take their names.
namespace export_outputs {

// Every file the request writes, in frame order: its one file, or one per
// frame of an image sequence.
QStringList Names(const ExportRequest& request);

// Whether an export may put a file under name: never onto the drawing it
// exports (the same file once links are followed), and only where there is
// nothing yet or a regular file that may be written. drawing may be empty.
ExportResult Check(const QString& name, const std::filesystem::path& drawing);

// Check for every name of the request; the first that fails.
ExportResult CheckAll(const ExportRequest& request);

}  // namespace export_outputs
