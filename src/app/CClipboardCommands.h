#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "model/CBezierPath.h"

class CNimloStudioDoc;
class QMimeData;

// Cut, copy and paste of whole paths through the system clipboard. Copies
// carry the paths with their styles twice: as our own type (the .nmlf text
// of those paths), which another Nimlo Draw pastes, and as SVG for other
// drawing programs. Paste takes our own type, or else SVG (as another
// program copies it, or as text that is a whole SVG document), or else text
// that is a whole .nmlf drawing; pasted paths keep their styles. A command
// that takes or gives nothing says why in the status bar, and a paste of
// SVG says how many elements it left out.
class CClipboardCommands {
 public:
  static constexpr char kPathsMimeType[] = "application/x-nimlodraw-paths";
  static constexpr char kSvgMimeType[] = "image/svg+xml";
  // Each paste of the same clipboard contents lands this much further right
  // and down from the copy.
  static constexpr int kPasteOffset = 10;

  // What the clipboard holds for a paste: the paths, or why there are none.
  struct Contents {
    std::vector<CBezierPath> paths;
    QString problem;
    // Elements of SVG that paths cannot hold.
    std::int64_t leftOut = 0;
    bool Ok() const { return problem.isEmpty(); }
  };

  // showMessage tells the user why a command took or gave nothing.
  CClipboardCommands(CNimloStudioDoc& doc, std::function<void(const QString&)> showMessage);
  ~CClipboardCommands();
  CClipboardCommands(const CClipboardCommands&) = delete;
  CClipboardCommands& operator=(const CClipboardCommands&) = delete;

  // The clipboard data for the paths, or why they cannot be written as a
  // drawing.
  struct Data {
    std::unique_ptr<QMimeData> mime;
    QString problem;
  };
  static Data MimeDataFor(const std::vector<CBezierPath>& paths);
  static Contents Read(const QMimeData* data);

  bool CanCutOrCopy() const;
  // Whether the clipboard holds anything at all, as found when its contents
  // last changed. Contents that are not paths still offer paste, which then
  // says why it took nothing: a greyed command could not tell the user.
  bool CanPaste() const { return m_canPaste; }

  void Copy();
  void Cut();
  void Paste();

 private:
  void ClipboardChanged();

  CNimloStudioDoc& m_doc;
  std::function<void(const QString&)> m_showMessage;
  QObject m_context;
  bool m_canPaste = false;
  // Pastes since the clipboard last changed.
  int m_pasteCount = 0;
};
