/*
 * Paints the drawing's layers onto one page of a QPrinter and answers with success or a message to
 * show. PrintOn looks up a printer by name and passes it to Print, which sends a PDF with a file
 * name through PrintToFile and everything else straight to PrintPage. PrintToFile wraps the same
 * PrintPage in a temporary file, so paper and PDF share their scaling and page errors. The output
 * name is checked before painting and again after it, and the temporary file takes the chosen name
 * last.
 */
#include "app/CDrawingPrinter.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#ifdef NIMLO_HAVE_CUPS
#include <cups/cups.h>
#endif

#include "app/CStringTable.h"
#include "app/ExportMessages.h"
#include "canvas/picture/PrintPicture.h"
#include "export/CExportTarget.h"
#include "export/ExportOutputs.h"

namespace {

// Paper shows styled curves smoothed.
constexpr bool kPrintSmoothly = true;

CDrawingPrinter::Result Failed(const QString& reason) { return {false, reason}; }

// A PDF has no print queue to name, so messages about it name its file instead.
QString PrinterLabel(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : printer.printerName();
}

// Qt hands the finished page to CUPS when the painter ends, and does not pass
// on whether CUPS took the job; CUPS keeps that answer for the thread.
QString JobRefusal(const QPrinter& printer) {
#ifdef NIMLO_HAVE_CUPS
  // Status codes up to this one are IPP's successes. PDF output never goes through CUPS, so asking
  // then could report an error left on this thread by an earlier call.
  if (printer.outputFormat() == QPrinter::NativeFormat && cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
    return QString::fromLocal8Bit(cupsLastErrorString());
  }
#else
  Q_UNUSED(printer)
#endif
  return {};
}

CDrawingPrinter::Result PrintPage(QPrinter& printer, std::span<const styled_painting::PictureLayer> layers,
                                  const Stage& stage, const QString& label) {
  // Painting starts at the printable area's top-left corner.
  const QRectF printable(0, 0, printer.width(), printer.height());
  const QRect area(0, 0, stage.width, stage.height);
  // The target lies in the printer's device pixels, the area in drawing units; PaintPicture maps
  // one to the other.
  const QRectF target = print_picture::FitToPage(area.size(), printable);
  // Checked before the painter begins: an ended painter sends its page.
  if (target.isEmpty()) return Failed(CStringTable::Load(IDS_PRINT_NO_PRINTABLE_AREA).arg(label));
  QPainter painter;
  if (!painter.begin(&printer)) return Failed(CStringTable::Load(IDS_PRINT_CANNOT_START).arg(label));
  const Rgba& colour = stage.background;
  print_picture::PaintPicture(painter, target, area, layers, kPrintSmoothly, qRgb(colour.r, colour.g, colour.b));
  // The painter is ended here rather than by its destructor, because the result of end() is needed
  // and JobRefusal has an answer only once the page was handed over.
  if (!painter.end() || printer.printerState() == QPrinter::Error) {
    return Failed(CStringTable::Load(IDS_PRINT_CANNOT_START).arg(label));
  }
  const QString refusal = JobRefusal(printer);
  if (!refusal.isEmpty()) return Failed(CStringTable::Load(IDS_PRINT_REFUSED).arg(label, refusal));
  return {true, {}};
}

// The same words as an export's for a file the print may not write.
CDrawingPrinter::Result Refused(const ExportResult& result) { return Failed(export_messages::Reason(result, 1)); }

CDrawingPrinter::Result PrintToFile(QPrinter& printer, std::span<const styled_painting::PictureLayer> layers,
                                    const std::filesystem::path& drawing, const Stage& stage) {
  const QString file = printer.outputFileName();
  if (const ExportResult checked = export_outputs::Check(file, drawing); !checked.Ok()) return Refused(checked);
  CExportTarget target(file);
  if (!target.Create()) {
    return Refused(ExportResult::Failure(ExportError::CannotWrite, file + QStringLiteral(": ") + target.ErrorText()));
  }
  // Qt writes to the name the printer carries, so it is lent the temporary one. The label passed
  // on stays the chosen file, which is the name a message should show.
  printer.setOutputFileName(target.TemporaryPath());
  const CDrawingPrinter::Result printed = PrintPage(printer, layers, stage, file);
  // Put back before the outcome is looked at, so the caller's printer keeps its own file name
  // after a failure too.
  printer.setOutputFileName(file);
  // Leaving without Commit means the unfinished page never takes the chosen name.
  if (!printed.ok) return printed;
  // The name may have changed while the page was made.
  if (const ExportResult checked = export_outputs::Check(file, drawing); !checked.Ok()) return Refused(checked);
  if (!target.Commit()) {
    return Refused(ExportResult::Failure(ExportError::CannotReplace, file + QStringLiteral(": ") + target.ErrorText()));
  }
  return printed;
}

}  // namespace

CDrawingPrinter::Result CDrawingPrinter::PrintOn(const QString& printerName, const QString& jobName,
                                                 std::span<const styled_painting::PictureLayer> layers,
                                                 const Stage& stage) {
  const QPrinterInfo info =
      printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
  if (info.isNull()) {
    return Failed(printerName.isEmpty() ? CStringTable::Load(IDS_PRINT_NO_PRINTER)
                                        : CStringTable::Load(IDS_PRINT_UNKNOWN_PRINTER).arg(printerName));
  }
  QPrinter printer(info, QPrinter::HighResolution);
  if (!printer.isValid()) return Failed(CStringTable::Load(IDS_PRINT_UNKNOWN_PRINTER).arg(info.printerName()));
  printer.setDocName(jobName);
  // The empty path says there is no drawing file to protect, as the job goes to a printer.
  return Print(printer, layers, {}, stage);
}

CDrawingPrinter::Result CDrawingPrinter::Print(QPrinter& printer, std::span<const styled_painting::PictureLayer> layers,
                                               const std::filesystem::path& drawing, const Stage& stage) {
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
    return PrintToFile(printer, layers, drawing, stage);
  return PrintPage(printer, layers, stage, PrinterLabel(printer));
}

CDrawingPrinter::Result CDrawingPrinter::Print(QPrinter& printer, std::span<const CBezierPath> paths,
                                               const std::filesystem::path& drawing, const Stage& stage) {
  // The layer and the span over it live on this stack frame, which is enough because the page is
  // painted before Print returns.
  const styled_painting::PictureLayer layer{paths};
  return Print(printer, std::span(&layer, 1), drawing, stage);
}
