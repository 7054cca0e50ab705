#include "export/ExportFormat.h"

#include <QFileInfo>

#include <array>

namespace export_format {
namespace {

constexpr std::array kAll{ExportFormat::Svg, ExportFormat::Png, ExportFormat::PngSequence, ExportFormat::Pdf,
                          ExportFormat::Gif, ExportFormat::Mp4, ExportFormat::WebM};

}  // namespace

std::span<const ExportFormat> All() { return kAll; }

QString Suffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Svg:
      return QStringLiteral("svg");
    case ExportFormat::Png:
    case ExportFormat::PngSequence:
      return QStringLiteral("png");
    case ExportFormat::Pdf:
      return QStringLiteral("pdf");
    case ExportFormat::Gif:
      return QStringLiteral("gif");
    case ExportFormat::Mp4:
      return QStringLiteral("mp4");
    case ExportFormat::WebM:
      return QStringLiteral("webm");
  }
  return {};
}

std::optional<ExportFormat> FromFileName(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix.isEmpty()) return std::nullopt;
  for (ExportFormat format : kAll) {
    if (format != ExportFormat::PngSequence && Suffix(format) == suffix) return format;
  }
  return std::nullopt;
}

bool IsSingleFrame(ExportFormat format) { return format == ExportFormat::Svg || format == ExportFormat::Png; }

bool IsRaster(ExportFormat format) {
  return format != ExportFormat::Svg && format != ExportFormat::Pdf;
}

bool IsMovie(ExportFormat format) {
  return format == ExportFormat::Gif || format == ExportFormat::Mp4 || format == ExportFormat::WebM;
}

}  // namespace export_format
