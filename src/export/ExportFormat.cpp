/*
 * Keeps what export knows of its formats in one compile-time table and answers questions about a
 * format from its row. Lookups by format go through Row, while a file name is matched against the
 * suffixes in table order. The table and the argument arrays it points to are constants, so the
 * spans and references handed out stay valid for the whole run.
 */
#include "export/ExportFormat.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace export_format {
namespace {

// Rounds each side up to an even number, so 641x480 becomes 642x480 and even sides stay as they
// are; yuv420p stores colour at half size both ways.
constexpr std::string_view kPadToEven = "pad=ceil(iw/2)*2:ceil(ih/2)*2:color=white,format=yuv420p";
// A palette made from the frames themselves, without dithering: the picture
// is black on white, so two colours come through exactly.
constexpr std::string_view kGifPalette = "split[a][b];[a]palettegen=stats_mode=full[p];[b][p]paletteuse=dither=none";

constexpr std::array<std::string_view, 4> kGifArguments{"-filter_complex", kGifPalette, "-f", "gif"};
constexpr std::array<std::string_view, 8> kMp4Arguments{"-vf",  kPadToEven, "-c:v", "libx264",
                                                        "-crf", "18",       "-f",   "mp4"};
// A bit rate of 0 makes libvpx-vp9 hold the constant quality that -crf sets.
constexpr std::array<std::string_view, 16> kWebMArguments{
    "-vf",       kPadToEven, "-c:v",      "libvpx-vp9", "-b:v",    "0", "-crf", "31",
    "-deadline", "good",     "-cpu-used", "4",          "-row-mt", "1", "-f",   "webm"};

using W = ExportWriter;
// The row order is also the order of All, and the first row is Row's fallback, so moving rows can
// change both.
constexpr std::array kRows = std::to_array<ExportFormatRow>({
    {ExportFormat::Svg, "svg", true, IDS_EXPORT_FORMAT_SVG, W::Svg, true, false, {}},
    {ExportFormat::Png, "png", true, IDS_EXPORT_FORMAT_PNG, W::Png, true, true, {}},
    {ExportFormat::PngSequence, "png", false, IDS_EXPORT_FORMAT_PNG_SEQUENCE, W::PngSequence, false, true, {}},
    {ExportFormat::Pdf, "pdf", true, IDS_EXPORT_FORMAT_PDF, W::Pdf, false, false, {}},
    {ExportFormat::Gif, "gif", true, IDS_EXPORT_FORMAT_GIF, W::Movie, false, true, kGifArguments},
    {ExportFormat::Mp4, "mp4", true, IDS_EXPORT_FORMAT_MP4, W::Movie, false, true, kMp4Arguments},
    {ExportFormat::WebM, "webm", true, IDS_EXPORT_FORMAT_WEBM, W::Movie, false, true, kWebMArguments},
});

constexpr std::array<ExportFormat, kRows.size()> FormatsOf(const decltype(kRows)& rows) {
  std::array<ExportFormat, kRows.size()> formats{};
  for (std::size_t i = 0; i < rows.size(); ++i) formats[i] = rows[i].format;
  return formats;
}
constexpr std::array kAll = FormatsOf(kRows);

QString ToQString(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::span<const ExportFormatRow> Rows() { return kRows; }

const ExportFormatRow& Row(ExportFormat format) {
  const auto row =
      std::find_if(kRows.begin(), kRows.end(), [format](const ExportFormatRow& r) { return r.format == format; });
  // Every enumerator has its row (tests check it); the first row stands in
  // for a value outside the enumeration.
  return row != kRows.end() ? *row : kRows.front();
}

std::span<const ExportFormat> All() { return kAll; }

QString Suffix(ExportFormat format) { return ToQString(Row(format).suffix); }

std::optional<ExportFormat> FromFileName(const QString& fileName) {
  // Only the part after the last dot counts, in any case, so "walk.v2.PNG" gives "png".
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix.isEmpty()) return std::nullopt;
  for (const ExportFormatRow& row : kRows) {
    // Two rows share the suffix png; namedBySuffix is false for the sequence, so a .png name
    // yields Png wherever the rows stand.
    if (row.namedBySuffix && ToQString(row.suffix) == suffix) return row.format;
  }
  return std::nullopt;
}

bool IsSingleFrame(ExportFormat format) { return Row(format).singleFrame; }
bool IsRaster(ExportFormat format) { return Row(format).raster; }
bool IsMovie(ExportFormat format) { return Row(format).writer == ExportWriter::Movie; }

}  // namespace export_format
