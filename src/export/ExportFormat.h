#pragma once

#include <QString>

#include <optional>
#include <span>
#include <string_view>

#include "framework/StringIds.h"

// The kinds of file export writes.
enum class ExportFormat { Svg, Png, PngSequence, Pdf, Gif, Mp4, WebM };

// How the exporter makes a format's files.
enum class ExportWriter { Svg, Png, PngSequence, Pdf, Movie };

// What export knows of one format. The exporter, the command line and the
// export dialog read these rows and nothing else, so a format is one row
// (and, for a new kind of file, one writer).
struct ExportFormatRow {
  ExportFormat format;
  // The file name extension, without the dot, in lower case.
  std::string_view suffix;
  // A file name with the suffix asks for this format (a .png name means one
  // picture, not a sequence).
  bool namedBySuffix;
  // The dialog's name of the format.
  StringId label;
  ExportWriter writer;
  // Holds a single frame.
  bool singleFrame;
  // Made of pixels, so a scale applies.
  bool raster;
  // What the movie encoder is told after its input, for the movies it makes.
  std::span<const std::string_view> encoderArguments;
};

namespace export_format {

// Every format's row, in the order a list of choices shows them.
std::span<const ExportFormatRow> Rows();
const ExportFormatRow& Row(ExportFormat format);

// Every format, in the order a list of choices shows them.
std::span<const ExportFormat> All();

QString Suffix(ExportFormat format);
// The format a file name asks for by its extension (any case). Nothing for
// an extension export does not know.
std::optional<ExportFormat> FromFileName(const QString& fileName);

bool IsSingleFrame(ExportFormat format);
bool IsRaster(ExportFormat format);
// Formats made by the external encoder.
bool IsMovie(ExportFormat format);

}  // namespace export_format
