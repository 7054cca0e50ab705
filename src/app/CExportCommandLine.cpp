/*
 * Runs an export from the program's arguments alone, from reading them to the exit status.
 * IsRequested looks at the raw arguments to tell whether this way applies; Main then makes an
 * offscreen application and calls Run. Run parses the arguments, loads the animation, fills an
 * ExportRequest and gives it to CExporter. Names of written files go to the output stream and
 * messages to the error stream, so a script can read the list by itself. Mistakes in the arguments
 * end with kExitUsage, trouble with reading or writing with kExitFailed.
 */
#include "app/CExportCommandLine.h"

#include <QGuiApplication>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/CDocumentFiles.h"
#include "app/CSettingsHome.h"
#include "app/CStringTable.h"
#include "app/CUiLanguage.h"
#include "app/ExportMessages.h"
#include "app/LocalFileNames.h"
#include "export/CAnimationFrames.h"
#include "export/CExporter.h"
#include "model/CAnimationFile.h"

namespace {

const QString kExportSwitch = QStringLiteral("--export");
const QString kFramesSwitch = QStringLiteral("--frames");
const QString kScaleSwitch = QStringLiteral("--scale");
const QString kAntialiasSwitch = QStringLiteral("--antialias");
const QString kSizeSwitch = QStringLiteral("--size");
const QString kOn = QStringLiteral("on");
const QString kOff = QStringLiteral("off");
const QString kEndOfSwitches = QStringLiteral("--");

// More digits than any side a stage may have.
constexpr qsizetype kMaxSideDigits = 5;

// Only two dashes make a switch: a drawing called -a.nmlf is still taken as a file name.
bool IsSwitch(const QString& argument) { return argument.startsWith(QLatin1String("--")); }

int Fail(QTextStream& err, const QString& message, int status) {
  err << message << Qt::endl;
  return status;
}

}  // namespace

// Works on the bytes of argv, so it can be asked before any Qt object exists. It does not tell
// switches from their values: for "--scale --export" it answers true, and Parse then refuses the
// scale.
bool CExportCommandLine::IsRequested(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // After "--" every argument is a file name, even one called --export.
    if (std::strcmp(argv[i], "--") == 0) return false;
    if (std::strcmp(argv[i], "--export") == 0) return true;
  }
  return false;
}

int CExportCommandLine::Main(int argc, char** argv) {
  // File names keep their bytes, UTF-8 or not.
  const QStringList arguments = local_file_names::Arguments(argc, argv);
  // Painting needs a platform, and exporting needs no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt gets no arguments to interpret: they are all ours.
  int qtArgc = 1;
  // The application keeps a reference to qtArgc, so that variable has to be declared before it and
  // outlive it.
  QGuiApplication app(qtArgc, argv);
  CSettingsHome::NameApplication();
  CUiLanguage::InstallForUser(app);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return Run(arguments, out, err);
}

// Walks the arguments once, and a switch with a value moves the index past that value. The list
// must not hold the program name, since the loop starts at 0 and would take it for the drawing.
// Switches and the drawing may come in any order; the first argument that does not fit ends the
// walk.
std::optional<CExportCommandLine::Options> CExportCommandLine::Parse(const QStringList& arguments, QString& error) {
  Options options;
  bool haveOutput = false;
  bool namesOnly = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    // After "--" an argument is the drawing's name even when it looks like a switch.
    if (!namesOnly && argument == kEndOfSwitches) {
      namesOnly = true;
      continue;
    }
    if (namesOnly) {
      // There is one drawing at most, whether it stood before or after "--".
      if (!options.drawing.isEmpty() || argument.isEmpty()) {
        error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(argument);
        return std::nullopt;
      }
      options.drawing = argument;
      continue;
    }
    const bool takesValue = argument == kExportSwitch || argument == kFramesSwitch || argument == kScaleSwitch ||
                            argument == kAntialiasSwitch || argument == kSizeSwitch;
    // Checked once for the five switches with a value, so that each arguments.at(++i) below stays
    // inside the list. The value is taken as it stands, even if it looks like a switch.
    if (takesValue && i + 1 >= arguments.size()) {
      error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(argument);
      return std::nullopt;
    }
    // A second --export fails this condition and falls through to the last branch, which refuses
    // it; --frames and --size work the same way.
    if (argument == kExportSwitch && !haveOutput) {
      options.output = arguments.at(++i);
      haveOutput = !options.output.isEmpty();
      if (!haveOutput) {
        error = CStringTable::Load(IDS_EXPORT_NO_FILE_NAME);
        return std::nullopt;
      }
    } else if (argument == kFramesSwitch && !options.frames) {
      options.frames = FrameRange::Parse(arguments.at(++i));
      if (!options.frames) {
        error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(arguments.at(i));
        return std::nullopt;
      }
    } else if (argument == kScaleSwitch) {
      bool ok = false;
      // Only the form of the number is checked here; whether the scale is allowed is left to the
      // exporter. A repeated --scale is accepted and the last one counts: "--scale 2 --scale 3"
      // gives 3.
      options.scale = arguments.at(++i).toDouble(&ok);
      if (!ok) {
        error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(arguments.at(i));
        return std::nullopt;
      }
    } else if (argument == kSizeSwitch && !options.size) {
      options.size = ParseSize(arguments.at(++i));
      if (!options.size) {
        error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(arguments.at(i));
        return std::nullopt;
      }
    } else if (argument == kAntialiasSwitch) {
      const QString& value = arguments.at(++i);
      if (value != kOn && value != kOff) {
        error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(value);
        return std::nullopt;
      }
      options.antialias = value == kOn;
    } else if (!IsSwitch(argument) && options.drawing.isEmpty() && !argument.isEmpty()) {
      options.drawing = argument;
    } else {
      // An unknown or repeated switch, or a second drawing.
      error = CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(argument);
      return std::nullopt;
    }
  }
  // Both names are required, and either may be given first, so this can be told only after the
  // last argument.
  if (!haveOutput || options.drawing.isEmpty()) {
    error = CStringTable::Load(IDS_EXPORT_USAGE);
    return std::nullopt;
  }
  return options;
}

std::optional<QSize> CExportCommandLine::ParseSize(const QString& text) {
  // Empty parts are kept so that a missing side is noticed: "640x" gives "640" and "", which the
  // loop refuses, and "1x2x3" gives three parts.
  const QStringList sides = text.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
  if (sides.size() != 2) return std::nullopt;
  int values[2] = {};
  for (int i = 0; i < 2; ++i) {
    // Digits only: no sign, blank or fraction, which toInt would let through.
    const QString& side = sides.at(i);
    // The limit on digits also keeps toInt from overflowing, as the largest number to reach it is
    // 99999.
    if (side.isEmpty() || side.size() > kMaxSideDigits ||
        !std::all_of(side.begin(), side.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
      return std::nullopt;
    values[i] = side.toInt();
    if (!Stage::IsValidSide(values[i])) return std::nullopt;
  }
  return QSize(values[0], values[1]);
}

// The checks run from cheap to costly: arguments, output name and format come before the drawing
// is loaded, and the frame range before the exporter starts. Each failure returns at once with its
// message and status.
int CExportCommandLine::Run(const QStringList& arguments, QTextStream& out, QTextStream& err) {
  QString error;
  const std::optional<Options> options = Parse(arguments, error);
  if (!options) return Fail(err, error + QLatin1Char('\n') + CStringTable::Load(IDS_EXPORT_USAGE), kExitUsage);

  // The exporter names its files through the toolkit, which cannot give a
  // name bytes that are not UTF-8: such a name would be written as another.
  if (local_file_names::HasRawBytes(options->output)) {
    return Fail(err,
                CStringTable::Load(IDS_EXPORT_BAD_ARGUMENT).arg(local_file_names::ForDisplay(options->output)) +
                    QLatin1Char('\n') + CStringTable::Load(IDS_EXPORT_USAGE),
                kExitUsage);
  }
  std::optional<ExportFormat> format = export_format::FromFileName(options->output);
  if (!format) {
    return Fail(err, CStringTable::Load(IDS_EXPORT_FAILED).arg(options->output, CStringTable::Load(IDS_EXPORT_UNKNOWN_FORMAT)),
                kExitUsage);
  }

  // Either file version: a version-1 drawing reads as an animation of one frame.
  CAnimation animation;
  // The drawing is opened by its bytes, so unlike the output its name need not be UTF-8.
  const FileResult loaded = CAnimationFile::Load(local_file_names::ToBytes(options->drawing).toStdString(), animation);
  if (!loaded.Ok()) {
    return Fail(err,
                CStringTable::Load(IDS_FAILED_TO_OPEN)
                    .arg(local_file_names::ForDisplay(options->drawing), CDocumentFiles::Reason(loaded)),
                kExitFailed);
  }
  // A file opens on its first frame, so that is the one shown.
  const CAnimationFrames frames(std::move(animation), 0);

  ExportRequest request;
  request.path = options->output;
  request.scale = options->scale;
  request.antialias = options->antialias;
  request.drawing = local_file_names::ToBytes(options->drawing).toStdString();
  // The default depends on the format as read from the extension, so it is chosen before a PNG can
  // turn into a sequence below. Ranges include both ends: an animation of 10 frames gives 0 to 9.
  if (options->frames) {
    request.frames = *options->frames;
  } else if (export_format::IsSingleFrame(*format)) {
    request.frames = FrameRange{frames.ShownFrame(), frames.ShownFrame()};
  } else {
    request.frames = FrameRange{0, frames.FrameCount() - 1};
  }
  // Refused before the picture is measured over every frame.
  if (!request.frames.FitsIn(frames.FrameCount())) {
    return Fail(err,
                export_messages::Message(options->output, ExportResult::Failure(ExportError::BadRange),
                                         frames.FrameCount()),
                kExitUsage);
  }
  // The animation was moved into frames above, so the stage is read from there and no longer from
  // the local variable.
  const Stage& stage = frames.Animation().GetStage();
  request.pictureSize = options->size.value_or(QSize(stage.width, stage.height));
  // "--export a.png --frames 2-5" asks for four frames and becomes a sequence, while "--frames
  // 2-2" stays a single PNG.
  if (*format == ExportFormat::Png && request.frames.Count() > 1) format = ExportFormat::PngSequence;
  request.format = *format;

  const CExporter exporter(frames);
  const ExportResult result = exporter.Run(request);
  if (!result.Ok()) {
    // Naming the drawing as the output is a mistake in the arguments too.
    const bool askedWrongly = result.error == ExportError::BadRange || result.error == ExportError::SingleFrameOnly ||
                              result.error == ExportError::BadScale || result.error == ExportError::EmptyPicture ||
                              result.error == ExportError::PictureTooLarge ||
                              result.error == ExportError::OutputIsDrawing;
    return Fail(err, export_messages::Message(options->output, result, frames.FrameCount()),
                askedWrongly ? kExitUsage : kExitFailed);
  }
  for (const QString& file : result.files) out << file << Qt::endl;
  return kExitOk;
}
