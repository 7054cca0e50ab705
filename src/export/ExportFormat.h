#pragma once

#include <QString>

#include <optional>
#include <span>

// The kinds of file export writes.
enum class ExportFormat { Svg, Png, PngSequence, Pdf, Gif, Mp4, WebM };

namespace export_format {

// Every format, in the order a list of choices shows them.
std::span<const ExportFormat> All();

// The file name extension, without the dot, in lower case.
QString Suffix(ExportFormat format);
// The format a file name asks for by its extension (any case); a .png name
// means one picture. Nothing for an extension export does not know.
std::optional<ExportFormat> FromFileName(const QString& fileName);

// Formats that hold a single frame.
bool IsSingleFrame(ExportFormat format);
// Formats made of pixels, to which a scale applies.
bool IsRaster(ExportFormat format);
// Formats made by the external encoder.
bool IsMovie(ExportFormat format);

}  // namespace export_format
