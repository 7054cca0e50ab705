#pragma once

#include <QString>

#include <filesystem>
#include <span>

#include "canvas/picture/StyledPainting.h"
#include "model/CBezierPath.h"
#include "model/Stage.h"

class QPrinter;

// Puts the drawing on paper: the stage's part of the canvas picture without
// handles or marquee, on the stage's background, as large as the printable
// area allows with its aspect kept, one page; the shown layers at their
// opacity, styled curves smoothed. What lies outside the stage is cut off,
// as an export cuts it.
class CDrawingPrinter {
 public:
  struct Result {
    bool ok = false;
    QString reason;
  };

  // On the printer of that name, or on the default printer when the name is
  // empty; `jobName` names the job in the print queue.
  static Result PrintOn(const QString& printerName, const QString& jobName,
                        std::span<const styled_painting::PictureLayer> layers, const Stage& stage = {});
  // On a printer already set up, for example by the print dialog. Ok once the
  // page has been handed to the print system. Printing to a PDF file writes
  // it as an export writes its files: under a temporary name until complete,
  // and never over the drawing's own file (drawing; empty for none) nor over
  // anything but a regular file that may be written.
  static Result Print(QPrinter& printer, std::span<const styled_painting::PictureLayer> layers,
                      const std::filesystem::path& drawing = {}, const Stage& stage = {});
  // One opaque layer of these paths.
  static Result Print(QPrinter& printer, std::span<const CBezierPath> paths, const std::filesystem::path& drawing = {},
                      const Stage& stage = {});
};
