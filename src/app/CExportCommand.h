#pragma once

#include <QSize>
#include <QString>

class CAppPrompts;
class CFrameSource;
class QSettings;
class QWidget;

// File > Export: asks with the export dialog, writes with a progress dialog
// that can cancel, and tells the user when the export failed or was
// cancelled. Only reads the frames; the drawing is never changed. Once the
// progress dialog is up it blocks the parent window, which keeps repainting,
// up to the end of the export (a movie's encoder finishing included).
class CExportCommand {
 public:
  // An export that takes longer than this shows its progress.
  static constexpr int kProgressDelayMs = 400;

  CExportCommand(const CFrameSource& frames, QSize pictureSize, CAppPrompts& prompts, QSettings& settings,
                 QWidget* parent);

  // proposedName: the file name to start from, without folder or extension.
  void Run(const QString& proposedName);

 private:
  const CFrameSource& m_frames;
  QSize m_pictureSize;
  CAppPrompts& m_prompts;
  QSettings& m_settings;
  QWidget* m_parent;
};
