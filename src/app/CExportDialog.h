#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

#include <utility>

#include "export/ExportRequest.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSettings;
class QSpinBox;

// The export dialog: the file name, its kind (chosen in a list or by the
// name's extension), which frames (the one shown or a range; a single-frame
// kind takes the shown one), the scale of raster kinds and whether styled
// curves are smoothed (on at first; not for SVG, which a viewer smooths).
// Movie kinds are greyed with the reason when there is no encoder. A saved
// drawing exports beside its file; an untitled one into the folder used
// last. The choices are kept in the settings for the next time; until one
// is kept, kinds of several frames take the whole animation. The size of
// the picture written shows under the scale.
class CExportDialog : public QDialog {
  Q_OBJECT

 public:
  // What is exported: the frames, the picture's size before scaling (none:
  // not shown) and the drawing's folder (empty while it is untitled).
  struct Frames {
    Frames(int frameCount = 1, int shownFrame = 0, QSize size = {}, QString folder = {})
        : count(frameCount), shown(shownFrame), pictureSize(size), drawingFolder(std::move(folder)) {}
    int count;
    int shown;
    QSize pictureSize;
    QString drawingFolder;
  };

  CExportDialog(Frames frames, bool encoderAvailable, const QString& proposedName, QSettings& settings,
                QWidget* parent = nullptr);

  // The request as chosen; the picture size is the caller's.
  ExportRequest Request() const;

  ExportFormat Format() const;
  void SetFormat(ExportFormat format);
  QLineEdit* FileNameEdit() const { return m_fileName; }
  QComboBox* FormatList() const { return m_format; }
  QLabel* EncoderNote() const { return m_encoderNote; }
  QRadioButton* RangeButton() const { return m_range; }
  QSpinBox* FirstFrameBox() const { return m_first; }
  QSpinBox* LastFrameBox() const { return m_last; }
  QDoubleSpinBox* ScaleBox() const { return m_scale; }
  QCheckBox* AntialiasBox() const { return m_antialias; }
  QPushButton* ExportButton() const { return m_ok; }
  QLabel* SizeNote() const { return m_sizeNote; }

  // Keeps the folder and choices in the settings.
  void accept() override;

 private:
  void Browse();
  void FileNameEdited(const QString& text);
  void FormatChosen();
  void UpdateState();
  void UpdateSize();
  void Restore(const QString& proposedName);
  bool IsAvailable(ExportFormat format) const;

  Frames m_frames;
  bool m_encoderAvailable;
  QSettings& m_settings;
  QLineEdit* m_fileName = nullptr;
  QComboBox* m_format = nullptr;
  QLabel* m_encoderNote = nullptr;
  QRadioButton* m_shown = nullptr;
  QRadioButton* m_range = nullptr;
  QSpinBox* m_first = nullptr;
  QSpinBox* m_last = nullptr;
  QDoubleSpinBox* m_scale = nullptr;
  QLabel* m_sizeNote = nullptr;
  QCheckBox* m_antialias = nullptr;
  QPushButton* m_ok = nullptr;
};
