#pragma once

#include <QString>

// Where the open and save dialogs start, from what is known about the
// document and the folder last used; free of any window.
class CFileLocations {
 public:
  struct Known {
    QString documentPath;   // the document's file; empty while it is untitled
    QString lastFolder;     // last opened from or saved to; may be empty or gone
    QString defaultFolder;  // when nothing better is known
  };

  // The file Save As proposes: the document's own file, or `untitledName`
  // in the folder last used (the default folder when that is unknown or gone).
  // A name or folder with bytes that are not UTF-8 cannot be shown by the
  // dialog, so the name is then proposed as shown in titles, in its own
  // folder when that can be shown and in the start folder otherwise.
  static QString SaveAsProposal(const Known& known, const QString& untitledName);
  // The folder Open starts in: the document's own, else the one last used,
  // else the default folder.
  static QString OpenFolder(const Known& known);
  // The user's documents folder, or the home folder when there is none.
  static QString DocumentsFolder();
  // The folder a file lies in, to remember as the last one used.
  static QString FolderOf(const QString& path);
};
