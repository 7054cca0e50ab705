#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

#include "export/FrameRange.h"

class QTextStream;

// Export without a window: nimlo-draw --export OUT [--frames A-B] [--scale S] [--size WxH]
// [--antialias on|off] [--] FILE.nmlf. The file may be of any version; its
// animation gives the frames, from 0 to the last frame, the frame rate and
// the stage. The format comes from OUT's extension; a .png of several frames
// is an image sequence. Without --frames a single-frame format takes the
// shown frame (frame 0, where a file opens) and every other format all
// frames. The picture is the stage, as the export dialog writes it, or W × H
// drawing units from the origin with --size; what lies outside is cut off. Each file written is
// printed on its own line. Nothing is written when any output name is the
// drawing itself (a usage error) or stands for something other than a
// regular file that may be written (a failure).
class CExportCommandLine {
 public:
  static constexpr int kExitOk = 0;
  // The drawing could not be read or the file could not be written.
  static constexpr int kExitFailed = 1;
  // The arguments ask for something that cannot be done.
  static constexpr int kExitUsage = 2;

  struct Options {
    QString output;
    QString drawing;
    std::optional<FrameRange> frames;
    double scale = 1.0;
    // --size WxH: the picture's size instead of the stage's.
    std::optional<QSize> size;
    // --antialias on|off: styled curves smoothed, on unless asked otherwise.
    bool antialias = true;
  };

  // Whether the arguments after the program name ask for an export.
  static bool IsRequested(int argc, char** argv);
  // The whole run, before any application object exists: chooses the
  // offscreen platform, so no display is needed, and answers the exit status.
  static int Main(int argc, char** argv);
  // The export itself, with an application object already made.
  static int Run(const QStringList& arguments, QTextStream& out, QTextStream& err);

  // Nothing, with error set, for arguments that do not fit the form.
  static std::optional<Options> Parse(const QStringList& arguments, QString& error);
  // "WxH" (or "WXH"), each side a stage may have; nothing for anything else.
  static std::optional<QSize> ParseSize(const QString& text);
};
