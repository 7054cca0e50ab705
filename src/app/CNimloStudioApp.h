#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "app/CAppPrompts.h"
#include "app/CAutosaver.h"
#include "app/CClipboardCommands.h"
#include "app/CFileLocations.h"
#include "app/CRecentFileList.h"
#include "app/CSwatchPalette.h"
#include "app/CUiLanguage.h"
#include "framework/CCmdTarget.h"
#include "model/CNimloStudioDoc.h"

class CCommandLineInfo;
class CMainFrame;
class CPlaybackTimer;
class CDialogPrompts;
class QSettings;
class QTextStream;

// The application: start-up from the command line, the one document and the
// one main frame, the file commands with their save prompt, the recent-file
// list in the settings, and the end of the command routing chain.
class CNimloStudioApp : public CCmdTarget {
 public:
  struct Options {
    // The questions and messages; the real dialogs when not given.
    std::unique_ptr<CAppPrompts> prompts;
    // An INI file for the settings; the user's settings when empty.
    QString settingsFile;
  };

  enum class OpenOutcome { Opened, Cancelled, Failed };

  static constexpr int kExitOk = 0;
  static constexpr int kExitFailed = 1;

  CNimloStudioApp();
  explicit CNimloStudioApp(Options options);
  ~CNimloStudioApp() override;
  CNimloStudioApp(const CNimloStudioApp&) = delete;
  CNimloStudioApp& operator=(const CNimloStudioApp&) = delete;

  // Start-up, from the arguments after the program name. True: run the event
  // loop. False: end now with ExitCode().
  bool InitInstance(const QStringList& arguments);
  // Answers the switches that only print, the usage and the version, on
  // `out`. True when the command line was one of them: the program then
  // ends with kExitOk and needs no window.
  static bool PrintInformation(const CCommandLineInfo& info, QTextStream& out);
  // Writes the recent-file list back; the process exit status.
  int ExitInstance();
  int ExitCode() const { return m_exitCode; }

  // Opens a file as the Open command does, asking first whether to save a
  // modified document.
  OpenOutcome OpenDocumentFile(const QString& path);
  // Adds an SVG file's shapes to the edited drawing as one step of the
  // history, selected; says in the status bar how many paths came and how
  // many elements were left out. A file that cannot be read changes nothing.
  void ImportFile(const QString& path);
  // Opens several files in turn, stopping when the user cancels.
  void OpenDocumentFiles(const QStringList& paths);
  // Saves to `path`, or asks for a path when it is empty.
  bool DoSave(const QString& path);
  // True when the document may be replaced or closed.
  bool SaveModified();

  void OnAppAbout();
  void OnHelpGuide();
  void OnFileNew();
  void OnFileOpen();
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileExport();
  void OnFileImport();
  void OnFilePrint();
  void OnAppExit();
  void OnEditCut();
  void OnEditCopy();
  void OnEditPaste();
  void OnUpdateEditCutOrCopy(CCmdUI* ui);
  void OnUpdateEditPaste(CCmdUI* ui);
  void OnViewAntialias();
  void OnUpdateViewAntialias(CCmdUI* ui);
  void OnViewOnionSkinSettings();
  // 表示 > 言語: the language of the next start, kept in the settings.
  template <CUiLanguage::Choice Choice>
  void OnViewLanguage() {
    ChooseLanguage(Choice);
  }
  template <CUiLanguage::Choice Choice>
  void OnUpdateViewLanguage(CCmdUI* ui) {
    ui->SetCheck(m_languageChoice == Choice ? 1 : 0);
  }
  template <int Index>
  void OnOpenRecentFile() {
    OpenRecentFile(Index);
  }
  template <int Index>
  void OnUpdateRecentFile(CCmdUI* ui) {
    ui->Enable(Index < m_recentFiles.Size());
  }

  // Runs a command through the routing chain: active view, its document,
  // frame, application.
  void ExecuteCommand(CommandId id);
  CCmdUI CommandState(CommandId id);

  CMainFrame* GetMainWnd() const { return m_mainFrame.get(); }
  CNimloStudioDoc& GetDocument() { return m_document; }
  const CRecentFileList& RecentFiles() const { return m_recentFiles; }
  // The swatch pane's colours, read with the settings and written back at the end.
  CSwatchPalette& Swatches() { return m_swatches; }
  CClipboardCommands& Clipboard() { return *m_clipboard; }
  // Null until the main window exists.
  CPlaybackTimer* PlaybackTimer() const { return m_playbackTimer.get(); }
  // Null until the main window exists.
  CAutosaver* Autosaver() const { return m_autosaver.get(); }

 protected:
  std::span<const CommandEntry> GetCommandMap() const override;

 private:
  std::unique_ptr<QSettings> OpenSettings() const;
  CFileLocations::Known KnownLocations() const;
  void RememberFolderOf(const QString& path);
  // In the main window's status bar, when there is one.
  void ShowStatusMessage(const QString& message);
  bool ProcessShellCommand(const QStringList& arguments);
  // Prints the file without a window; false, with one line on standard
  // error, when it cannot.
  bool PrintFromCommandLine(const QString& path, const QString& printerName);
  void CreateMainFrame();
  // Offers the autosaves of programs that ended without saving, and does
  // what the user answers.
  void OfferRecovery();
  // Opens the first readable one of the orphans as an unsaved drawing;
  // `animations` holds what each orphan's file held, if it could be read.
  void RestoreAutosave(const std::vector<CAutosaveFolder::Entry>& orphans,
                       std::vector<std::optional<CAnimation>>& animations);
  // The document's autosave is of no more use: it was saved or closed.
  void RemoveAutosave();
  // Gives the canvas the smoothing chosen.
  void ApplyAntialias();
  // Gives the canvas the onion skin's settings.
  void ApplyOnionSkinSettings();
  void ChooseLanguage(CUiLanguage::Choice choice);
  void StartNewDocument();
  void OpenRecentFile(int index);
  void AddToRecentFiles(const QString& path);
  void DocumentChanged();
  QString DocumentTitle() const;
  // The document's name and whether it has unsaved changes, in the title bar.
  void ShowTitle();
  QStringList RecentFileMenuTexts() const;

  std::unique_ptr<CAppPrompts> m_prompts;
  CDialogPrompts* m_dialogPrompts = nullptr;
  QString m_settingsFile;
  // Seconds between autosaves, from the settings; 0 when turned off.
  int m_autosaveInterval = CAutosaver::kDefaultIntervalSeconds;
  CRecentFileList m_recentFiles;
  CSwatchPalette m_swatches;
  // The folder last opened from or saved to, kept in the settings.
  QString m_lastFolder;
  // Styled curves smoothed on the canvas, kept in the settings; off at first.
  bool m_antialias = false;
  // How the canvas's onion skin shows, kept in the settings.
  OnionSkinSettings m_onionSkin;
  CUiLanguage::Choice m_languageChoice = CUiLanguage::Choice::System;
  // The settings are written back only when they were read: a start that
  // ended before reading them must not empty them.
  bool m_settingsRead = false;
  CNimloStudioDoc m_document;
  std::unique_ptr<CMainFrame> m_mainFrame;
  std::unique_ptr<CClipboardCommands> m_clipboard;
  std::unique_ptr<CPlaybackTimer> m_playbackTimer;
  std::unique_ptr<CAutosaver> m_autosaver;
  int m_exitCode = kExitOk;
};
