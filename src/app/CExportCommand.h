#pragma once

#include <QSize>
#include <QString>

#include <filesystem>
#include <functional>
#include <optional>

#include "export/ExportRequest.h"

class CAppPrompts;
class CExportDialog;
class CExporter;
class CFrameSource;
class QSettings;
class QWidget;

// File > Export: asks with the export dialog, writes with a progress dialog
// that can cancel, and tells the user when the export failed or was
// cancelled. A name the export may not write (the drawing's own file, a
// folder, a pipe...) is refused before anything is written and the dialog
// comes back to choose another. Only reads the frames; the drawing is never
// changed. Once the
// progress dialog is up it blocks the parent window, which keeps repainting,
// up to the end of the export (a movie's encoder finishing included). A
// finished export says where its file went.
class CExportCommand {
 public:
  // An export that takes longer than this shows its progress.
  static constexpr int kProgressDelayMs = 400;

  // drawing: the document's file, as the file system names it; empty when
  // it was never saved.
  CExportCommand(const CFrameSource& frames, QSize pictureSize, std::filesystem::path drawing, CAppPrompts& prompts,
                 QSettings& settings, QWidget* parent, std::function<void(const QString&)> showMessage = {});

  // proposedName: the file name to start from, without folder or extension.
  void Run(const QString& proposedName);

 private:
  // The dialog's request, once one passes the exporter's check; nothing
  // when the dialog is cancelled.
  std::optional<ExportRequest> Ask(const CExporter& exporter, CExportDialog& dialog);
  void Write(const CExporter& exporter, const ExportRequest& request);

  const CFrameSource& m_frames;
  QSize m_pictureSize;
  std::filesystem::path m_drawing;
  CAppPrompts& m_prompts;
  QSettings& m_settings;
  QWidget* m_parent;
  std::function<void(const QString&)> m_showMessage;
};
