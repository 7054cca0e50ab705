/*
 * Runs a drawing program around one document. InitInstance answers the print-only switches, reads
 * the settings, then lets ProcessShellCommand print without a window or build the main frame, and
 * finally offers leftover autosaves. From then on the frame's callbacks lead into ExecuteCommand
 * and CommandState, whose routing chain ends at this object's command map. Opening, recovering or
 * starting a drawing replaces the content of m_document and ends in DocumentChanged, which brings
 * the timer, views and title into line. Settings are held in members while the program runs and,
 * if they were read, go back in ExitInstance, except the language, which is stored when chosen.
 */
#include "app/CNimloStudioApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSettings>
#include <QTextStream>
#include <algorithm>
#include <array>

#include "app/CAutosaveFolder.h"
#include "app/CCommandLineInfo.h"
#include "app/CDesktopRegistration.h"
#include "app/CDocumentFiles.h"
#include "app/CDrawingPrinter.h"
#include "app/CExportCommand.h"
#include "app/CMainFrame.h"
#include "app/CPlaybackTimer.h"
#include "app/CSettingsHome.h"
#include "app/CStringTable.h"
#include "app/CommandTable.h"
#include "app/GuideFiles.h"
#include "app/LocalFileNames.h"
#include "app/OnionSkinStore.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/CanvasStyle.h"
#include "export/CAnimationFrames.h"
#include "framework/CCmdRouter.h"
#include "framework/CView.h"
#include "import/CSvgReader.h"
#include "model/CAnimationFile.h"
#include "model/CSelectionEdits.h"

namespace {

// The folder last opened from or saved to.
const QString kLastFolderKey = QStringLiteral("Settings/LastFolder");
// Whether the canvas smooths styled curves.
const QString kAntialiasKey = QStringLiteral("Settings/Antialias");
// Seconds between autosaves; 0 turns them off.
const QString kAutosaveIntervalKey = QStringLiteral("autosave/intervalSeconds");

// The shown layers as the printer takes them; they point into `shown`.
std::vector<styled_painting::PictureLayer> PrintedLayers(const std::vector<frame_queries::ShownLayer>& shown) {
  // The layers refer to the caller's vector, so that vector must stay alive until printing is
  // done; passing a temporary whose result is kept would leave them dangling.
  std::vector<styled_painting::PictureLayer> layers;
  layers.reserve(shown.size());
  for (const frame_queries::ShownLayer& layer : shown) layers.push_back({layer.paths, layer.opacity});
  return layers;
}

// Qt::endl flushes as well as ending the line, so the message is out even if the process ends
// right afterwards.
void ReportToConsole(const QString& message) { QTextStream(stderr) << message << Qt::endl; }

// The title is the file's name, which may hold bytes that are not UTF-8.
QString TitleFromStd(const std::string& title) {
  // The document model keeps names as raw bytes in a std::string; they become a file name first
  // and then a text fit for display, which need not lead back to the file.
  return local_file_names::ForDisplay(local_file_names::FromBytes(QByteArray::fromStdString(title)));
}

// Unlike a title, a path is not passed through ForDisplay, because the result is used to open,
// save and compare files.
QString PathFromStd(const std::string& path) { return local_file_names::FromBytes(QByteArray::fromStdString(path)); }

}  // namespace

// Empty options select the real dialogs and the user's own settings.
CNimloStudioApp::CNimloStudioApp() : CNimloStudioApp(Options{}) {}

CNimloStudioApp::CNimloStudioApp(Options options)
    : m_prompts(std::move(options.prompts)),
      m_settingsFile(std::move(options.settingsFile)),
      m_recentFiles(command_table::kMaxRecentFiles) {
  // m_dialogPrompts stays null when the caller supplied its own prompts. It is a second,
  // non-owning pointer to the object in m_prompts, kept so that CreateMainFrame can give the
  // dialogs a parent.
  if (!m_prompts) {
    auto dialogs = std::make_unique<CDialogPrompts>();
    m_dialogPrompts = dialogs.get();
    m_prompts = std::move(dialogs);
  }
  // Set before any drawing is started or opened, so that the first document already has the
  // prefix.
  m_document.SetLayerNamePrefix(CStringTable::Load(IDS_LAYER_NAME_PREFIX).toStdString());
  // The clipboard commands work on m_document, which is declared before m_clipboard and so is
  // destroyed after it. Their messages may come before there is a window, since ShowStatusMessage
  // checks for one.
  m_clipboard = std::make_unique<CClipboardCommands>(m_document,
                                                     [this](const QString& message) { ShowStatusMessage(message); });
}

// The listener captures this and reads m_mainFrame through ShowTitle. Members are destroyed in
// reverse order, the frame before the document, so the listener is taken off while everything
// still exists.
CNimloStudioApp::~CNimloStudioApp() {
  RemoveAutosave();
  m_document.SetModifiedListener({});
}

// Each caller gets its own settings object and owns it; none is kept in the application between
// uses. The file given in the options takes precedence over the user's settings.
std::unique_ptr<QSettings> CNimloStudioApp::OpenSettings() const {
  if (!m_settingsFile.isEmpty()) return std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
  return CSettingsHome::Open();
}

// The order matters: CreateMainFrame, reached through ProcessShellCommand, uses the recent files,
// swatches, smoothing, onion skin and autosave interval, so the settings have to be read before
// it. On false, m_exitCode is the status to end with.
bool CNimloStudioApp::InitInstance(const QStringList& arguments) {
  // Help and the version touch neither the settings nor the desktop.
  QTextStream out(stdout);
  const CCommandLineInfo info = CCommandLineInfo::Parse(arguments);
  if (PrintInformation(info, out)) {
    m_exitCode = kExitOk;
    return false;
  }
  {
    // The inner block destroys the settings object before the command line is acted on; later
    // steps work from the members.
    const std::unique_ptr<QSettings> settings = OpenSettings();
    m_recentFiles.ReadList(*settings);
    m_swatches.Read(*settings);
    m_lastFolder = settings->value(kLastFolderKey).toString();
    m_antialias = settings->value(kAntialiasKey, false).toBool();
    m_onionSkin = onion_skin_store::Read(*settings);
    m_languageChoice = CUiLanguage::ReadChoice(*settings);
    // A missing key gives the default interval. Text that is not a number converts to 0, which
    // means no autosaves.
    m_autosaveInterval = settings->value(kAutosaveIntervalKey, CAutosaver::kDefaultIntervalSeconds).toInt();
    m_settingsRead = true;
  }
  // Registration failures are ignored: the program works without them.
  CDesktopRegistration::ForCurrentUser(QCoreApplication::applicationFilePath()).Register();
  // True comes back just from the cases that called CreateMainFrame, so m_mainFrame can be used
  // below without a check.
  if (!ProcessShellCommand(arguments)) return false;
  m_mainFrame->show();
  m_mainFrame->raise();
  m_mainFrame->activateWindow();
  // Only a plain start asks: a file named on the command line is what the
  // user came for, and the autosaves wait for the next plain start.
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
      // Comes after the window is shown and a new drawing is in place, because restoring replaces
      // that drawing and reports in the status bar.
      OfferRecovery();
      break;
    default:
      break;
  }
  return true;
}

// Static and limited to its two arguments, so it works without an application object. For any
// other command it writes nothing and returns false.
bool CNimloStudioApp::PrintInformation(const CCommandLineInfo& info, QTextStream& out) {
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppHelp:
      out << CCommandLineInfo::Usage();
      break;
    case CCommandLineInfo::AppVersion:
      out << CStringTable::TemplateField(kTemplateWindowTitle) << '\n';
      break;
    default:
      return false;
  }
  // Pushes the text out of the stream's buffer now, whatever the caller does with the stream
  // afterwards.
  out.flush();
  return true;
}

// The autosave goes even when the settings were never read, as after a print-only switch. The
// language and the autosave interval are not written here: ChooseLanguage stores the first itself,
// and the second is not changed after reading.
int CNimloStudioApp::ExitInstance() {
  RemoveAutosave();
  if (!m_settingsRead) return m_exitCode;
  const std::unique_ptr<QSettings> settings = OpenSettings();
  m_recentFiles.WriteList(*settings);
  m_swatches.Write(*settings);
  if (m_lastFolder.isEmpty()) {
    // With the key removed, the next start reads an empty string, the same state as now.
    settings->remove(kLastFolderKey);
  } else {
    settings->setValue(kLastFolderKey, m_lastFolder);
  }
  settings->setValue(kAntialiasKey, m_antialias);
  onion_skin_store::Write(*settings, m_onionSkin);
  settings->sync();
  return m_exitCode;
}

// The document's path is empty for a drawing that has never been saved; the last folder and the
// documents folder are passed along as further places to choose from.
CFileLocations::Known CNimloStudioApp::KnownLocations() const {
  return {PathFromStd(m_document.GetPathName()), m_lastFolder, CFileLocations::DocumentsFolder()};
}

void CNimloStudioApp::RememberFolderOf(const QString& path) { m_lastFolder = CFileLocations::FolderOf(path); }

// Returns true when a window was made and the event loop should run. The cases that return false
// set m_exitCode first, apart from the fallback at the end.
bool CNimloStudioApp::ProcessShellCommand(const QStringList& arguments) {
  const CCommandLineInfo info = CCommandLineInfo::Parse(arguments);
  switch (info.m_nShellCommand) {
    case CCommandLineInfo::AppRegister:
      CDesktopRegistration::ForCurrentUser(QCoreApplication::applicationFilePath()).Register();
      m_exitCode = kExitOk;
      return false;
    case CCommandLineInfo::AppUnregister:
      CDesktopRegistration::ForCurrentUser(QCoreApplication::applicationFilePath()).Unregister();
      m_exitCode = kExitOk;
      return false;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo:
      // Printing from the desktop's menu shows no window, so nothing may ask
      // a question: every failure is one line on standard error.
      m_exitCode = PrintFromCommandLine(info.m_strFileName, info.m_strPrinterName) ? kExitOk : kExitFailed;
      return false;
    case CCommandLineInfo::FileOpen:
      // The frame and an empty drawing come first, so the opened file replaces a complete document
      // and its views, title and recent-file menu are there to be updated.
      CreateMainFrame();
      StartNewDocument();
      // OpenDocumentFile has already shown the reason for a failure, so what is left is the exit
      // status.
      if (OpenDocumentFile(info.m_strFileName) != OpenOutcome::Opened) {
        m_exitCode = kExitFailed;
        return false;
      }
      return true;
    case CCommandLineInfo::AppHelp:
    case CCommandLineInfo::AppVersion:
      // Answered by InitInstance, without a window.
      m_exitCode = kExitOk;
      return false;
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
    case CCommandLineInfo::FileNothing:
      // Nothing here answers DDE or embedding requests; they start as a
      // plain start does.
      CreateMainFrame();
      StartNewDocument();
      return true;
  }
  // A command not listed above opens no window and leaves m_exitCode as it was.
  return false;
}

// Loads into m_document without asking about unsaved changes, which suits a start where nothing
// has been drawn yet. Each failure goes through the report lambda and returns its false.
bool CNimloStudioApp::PrintFromCommandLine(const QString& path, const QString& printerName) {
  // An empty name is kept empty, since making it absolute would turn it into the working folder
  // and hide that no file was given.
  const QString absolute = path.isEmpty() ? QString() : local_file_names::Absolute(path);
  // Returns false so that a failing step can report and leave in one statement. The two-argument
  // arg fills both places in one pass, so a file called a%2 keeps its %2 instead of having the
  // reason put there. Line breaks become spaces to keep the message on one line.
  const auto report = [&absolute](StringId id, const QString& reason) {
    const QString shown = local_file_names::ForDisplay(absolute);
    ReportToConsole(CStringTable::Load(id).arg(shown, reason).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    return false;
  };
  if (absolute.isEmpty()) return report(IDS_FAILED_TO_OPEN, CStringTable::Load(IDS_FILE_NOT_FOUND));
  const CDocumentFiles::Result opened = CDocumentFiles::Open(m_document, absolute);
  if (!opened.ok) return report(IDS_FAILED_TO_OPEN, opened.reason);
  const QString jobName = local_file_names::ForDisplay(QFileInfo(absolute).fileName());
  // Kept in a named variable because the printed layers point into it while PrintOn runs.
  const std::vector<frame_queries::ShownLayer> shown = m_document.LayersShown();
  const CDrawingPrinter::Result printed =
      CDrawingPrinter::PrintOn(printerName, jobName, PrintedLayers(shown), m_document.GetStage());
  if (!printed.ok) return report(IDS_PRINT_FAILED, printed.reason);
  return true;
}

// Must run before anything that shows the window, and after the settings are read. The frame comes
// first because the later steps hand it, or the canvases attached to the document, their initial
// state.
void CNimloStudioApp::CreateMainFrame() {
  FrameCallbacks callbacks;
  // The callbacks capture this without owning it; that holds because the application owns the
  // frame, which therefore goes first.
  callbacks.execute = [this](CommandId id) { ExecuteCommand(id); };
  callbacks.update = [this](CommandId id) { return CommandState(id); };
  callbacks.canClose = [this] { return SaveModified(); };
  callbacks.openFiles = [this](const QStringList& paths) { OpenDocumentFiles(paths); };
  m_mainFrame = std::make_unique<CMainFrame>(m_document, std::move(callbacks), m_swatches);
  // The flag passed in is ignored because ShowTitle asks the document itself.
  m_document.SetModifiedListener([this](bool) { ShowTitle(); });
  m_playbackTimer = std::make_unique<CPlaybackTimer>(m_document);
  m_mainFrame->SetRecentFiles(RecentFileMenuTexts());
  // Null when the prompts came from the options; those get no parent.
  if (m_dialogPrompts != nullptr) m_dialogPrompts->SetParent(m_mainFrame.get());
  ApplyAntialias();
  ApplyOnionSkinSettings();
  // A failed autosave appears in the status bar, so it does not interrupt drawing with a dialog.
  const auto report = [this](const FileResult& failure) {
    ShowStatusMessage(CStringTable::Load(IDS_AUTOSAVE_FAILED).arg(CDocumentFiles::Reason(failure)));
  };
  m_autosaver = std::make_unique<CAutosaver>(m_document, CAutosaveFolder(CAutosaveFolder::DefaultFolder()),
                                             ProcessIdentity::Current(), report);
  m_autosaver->SetInterval(m_autosaveInterval);
}

// The autosaver is made in CreateMainFrame, so it is null when the program prints from the command
// line or ends early; the call then does nothing.
void CNimloStudioApp::RemoveAutosave() {
  if (m_autosaver) m_autosaver->Remove();
}

// Builds two lists in step with the orphans: index i in offers and animations belongs to
// orphans[i]. RestoreAutosave relies on that to get from a readable animation back to its file and
// title.
void CNimloStudioApp::OfferRecovery() {
  if (!m_autosaver) return;
  const std::vector<CAutosaveFolder::Entry> orphans =
      m_autosaver->Folder().FindOrphans(m_autosaver->Self(), ProcessIdentity::StartTimeOf);
  if (orphans.empty()) return;
  std::vector<std::optional<CAnimation>> animations;
  std::vector<RecoveryOffer> offers;
  for (const CAutosaveFolder::Entry& orphan : orphans) {
    CAnimation animation;
    // A drawing that cannot be read is still offered, with an empty picture and no animation, so
    // that the user can see and discard it.
    const bool read = CAnimationFile::Load(CAutosaveFolder::NativePath(orphan.drawingPath), animation).Ok();
    // The thumbnail has to be drawn before the next line moves the animation away.
    offers.push_back({orphan.title, orphan.written, read ? RecoveryOffer::Thumbnail(animation) : QImage()});
    animations.push_back(read ? std::optional<CAnimation>(std::move(animation)) : std::nullopt);
  }
  // Later leaves the files as they are, for a following plain start to find. Discard removes every
  // orphan, the unreadable ones too. Restore takes one and leaves the others.
  switch (m_prompts->OfferRecovery(offers)) {
    case RecoveryAnswer::Later:
      return;
    case RecoveryAnswer::Discard:
      for (const CAutosaveFolder::Entry& orphan : orphans) {
        CAutosaveFolder::Remove(orphan.drawingPath, orphan.ownerPath);
      }
      return;
    case RecoveryAnswer::Restore:
      RestoreAutosave(orphans, animations);
      return;
  }
}

void CNimloStudioApp::RestoreAutosave(const std::vector<CAutosaveFolder::Entry>& orphans,
                                      std::vector<std::optional<CAnimation>>& animations) {
  // Picks the first entry that holds a value. With three orphans of which the first is unreadable,
  // index becomes 1. If none is readable, index equals the size, and the test below stops at its
  // first half before orphans[index] is touched.
  const auto readable = std::find_if(animations.begin(), animations.end(),
                                     [](const std::optional<CAnimation>& animation) { return animation.has_value(); });
  const auto index = static_cast<std::size_t>(readable - animations.begin());
  // Another program starting at the same time may have taken it first.
  if (readable == animations.end() || !m_autosaver->Folder().Claim(orphans[index], m_autosaver->Self())) {
    // Malformed stands for no readable drawing at all, NotFound for a readable one that could not
    // be claimed. In both cases the current document is untouched.
    const FileResult reason = readable == animations.end() ? FileResult::Failure(FileError::Malformed)
                                                           : FileResult::Failure(FileError::NotFound);
    m_prompts->ShowError(CStringTable::Load(IDS_RECOVERY_FAILED).arg(CDocumentFiles::Reason(reason)));
    return;
  }
  QString title = orphans[index].title;
  const QString extension = CStringTable::TemplateField(kTemplateFilterExt);
  // Takes the file extension off, whatever its case, but never leaves an empty title: if the
  // extension were .ext, Cat.EXT would become Cat and .ext would stay.
  if (title.endsWith(extension, Qt::CaseInsensitive) && title.size() > extension.size()) title.chop(extension.size());
  // The first star gives the optional, the second its animation, which is moved out, so the entry
  // must not be used again.
  m_document.NewDocumentFrom(std::move(**readable));
  m_document.SetTitle(local_file_names::ToBytes(title).toStdString());
  // The recovered drawing exists in no file the user saved, so it counts as modified and
  // SaveModified asks before it is replaced or closed.
  m_document.SetModifiedFlag(true);
  DocumentChanged();
  // The claimed drawing now carries this program's name; its owner file
  // follows at once, so that a crash right away loses nothing. With
  // autosave off, no owner file would ever name it: it goes.
  if (!m_autosaver->Tick()) m_autosaver->Remove();
  QString message = CStringTable::Load(IDS_RECOVERED).arg(title);
  // One orphan was claimed, the others remain, including unreadable ones that were skipped: three
  // found leaves two to mention, a single one leaves nothing to add.
  const auto kept = static_cast<qint64>(orphans.size()) - 1;
  if (kept > 0) message += QLatin1Char(' ') + CStringTable::Load(IDS_RECOVERY_KEPT).arg(kept);
  ShowStatusMessage(message);
}

void CNimloStudioApp::ApplyAntialias() {
  for (CView* view : m_document.GetViews()) {
    // The document may have other kinds of views; the cast passes over them.
    if (auto* canvas = dynamic_cast<CNimloStudioView*>(view)) canvas->SetAntialias(m_antialias);
  }
}

void CNimloStudioApp::OnViewAntialias() {
  // Changes the member and the canvases; the settings get it in ExitInstance.
  m_antialias = !m_antialias;
  ApplyAntialias();
}

void CNimloStudioApp::OnUpdateViewAntialias(CCmdUI* ui) { ui->SetCheck(m_antialias ? 1 : 0); }

void CNimloStudioApp::ApplyOnionSkinSettings() {
  for (CView* view : m_document.GetViews()) {
    if (auto* canvas = dynamic_cast<CNimloStudioView*>(view)) canvas->SetOnionSkinSettings(m_onionSkin);
  }
}

void CNimloStudioApp::OnViewOnionSkinSettings() {
  const std::optional<OnionSkinSettings> chosen = m_prompts->AskOnionSkinSettings(m_onionSkin);
  if (!chosen) return;
  // Normalized once here, so that the canvas, the next dialog and the stored settings all work
  // from the same values.
  m_onionSkin = chosen->Normalized();
  ApplyOnionSkinSettings();
}

void CNimloStudioApp::ChooseLanguage(CUiLanguage::Choice choice) {
  // Choosing the current language again writes nothing and shows no message.
  if (choice == m_languageChoice) return;
  m_languageChoice = choice;
  // Kept at once rather than at the end, so that the next start has it even
  // when this one does not end normally.
  const std::unique_ptr<QSettings> settings = OpenSettings();
  CUiLanguage::WriteChoice(*settings, choice);
  settings->sync();
  ShowStatusMessage(CStringTable::Load(IDS_LANGUAGE_NEXT_START));
}

QStringList CNimloStudioApp::RecentFileMenuTexts() const {
  QStringList texts;
  // The position in this list is the Index of OnOpenRecentFile, so the texts must keep the order
  // of m_recentFiles.
  for (int i = 0; i < m_recentFiles.Size(); ++i) texts.append(m_recentFiles.MenuText(i));
  return texts;
}

QString CNimloStudioApp::DocumentTitle() const { return TitleFromStd(m_document.GetTitle()); }

void CNimloStudioApp::ShowTitle() {
  if (m_mainFrame) m_mainFrame->SetDocumentTitle(DocumentTitle(), m_document.IsModified());
}

// To be called after the document's content was replaced. The timer follows the new document's
// playback state first, then each view starts afresh, then the title and the command states are
// refreshed. Without a frame the last two are skipped.
void CNimloStudioApp::DocumentChanged() {
  if (m_playbackTimer) m_playbackTimer->Sync();
  for (CView* view : m_document.GetViews()) view->OnInitialUpdate();
  if (m_mainFrame) {
    ShowTitle();
    m_mainFrame->UpdateCommandUI();
  }
}

// Does not ask about unsaved changes; OnFileNew calls SaveModified first, and at start-up there
// are none. If the document refuses, its title and autosave stay.
void CNimloStudioApp::StartNewDocument() {
  if (!m_document.OnNewDocument()) return;
  RemoveAutosave();
  m_document.SetTitle(CStringTable::Load(IDS_UNTITLED).toStdString());
  DocumentChanged();
}

bool CNimloStudioApp::SaveModified() {
  // The leading colons pick the free function; without them the name would mean this member. The
  // first lambda asks the user, the second saves, and DoSave asks for a name when the document has
  // no path yet.
  return ::SaveModified(
      m_document.IsModified(), [this] { return m_prompts->AskToSave(DocumentTitle()); },
      [this] { return DoSave(PathFromStd(m_document.GetPathName())); });
}

// Everything that can stop the opening comes before the autosave, recent list and folder are
// touched, so a cancelled or failed open leaves those as they were apart from what saving the old
// drawing changed.
CNimloStudioApp::OpenOutcome CNimloStudioApp::OpenDocumentFile(const QString& path) {
  // An empty name would stand for the working folder.
  if (path.isEmpty()) {
    m_prompts->ShowError(CStringTable::Load(IDS_FAILED_TO_OPEN).arg(path, CStringTable::Load(IDS_FILE_NOT_FOUND)));
    return OpenOutcome::Failed;
  }
  // Made absolute so that it can be compared with the document's path, which DoSave also stores in
  // absolute form. When they match, the drawing stays as it is, unsaved edits included.
  const QString absolute = local_file_names::Absolute(path);
  // The file already open is not read again.
  if (!m_document.GetPathName().empty() && absolute == PathFromStd(m_document.GetPathName())) return OpenOutcome::Opened;
  // Has to come before Open, which loads into the same document.
  if (!SaveModified()) return OpenOutcome::Cancelled;
  const CDocumentFiles::Result result = CDocumentFiles::Open(m_document, absolute);
  if (!result.ok) {
    m_prompts->ShowError(
        CStringTable::Load(IDS_FAILED_TO_OPEN).arg(local_file_names::ForDisplay(absolute), result.reason));
    return OpenOutcome::Failed;
  }
  if (result.untitled) m_document.SetTitle(CStringTable::Load(IDS_UNTITLED).toStdString());
  // The autosave belonged to the drawing just replaced, and it is dropped only now that the new
  // one has loaded.
  RemoveAutosave();
  AddToRecentFiles(absolute);
  RememberFolderOf(absolute);
  DocumentChanged();
  if (result.leftOut > 0) ShowStatusMessage(CStringTable::Load(IDS_LEFT_OUT).arg(result.leftOut));
  return OpenOutcome::Opened;
}

void CNimloStudioApp::ImportFile(const QString& path) {
  const QString absolute = local_file_names::Absolute(path);
  const QString shown = local_file_names::ForDisplay(absolute);
  SvgDrawing drawing;
  const SvgResult read = CSvgReader::Load(local_file_names::ToBytes(absolute).toStdString(), drawing);
  if (!read.Ok()) {
    m_prompts->ShowError(CStringTable::Load(IDS_FAILED_TO_IMPORT).arg(shown, CDocumentFiles::Reason(read)));
    return;
  }
  // The folder is remembered once the file has been read, even if the paste then adds nothing.
  RememberFolderOf(absolute);
  std::vector<CBezierPath> paths = drawing.AllPaths();
  // Counted before the paths are moved into Paste.
  const auto count = static_cast<qint64>(paths.size());
  QString message;
  // The first two results set a message and go on to the common end, where the left-out count is
  // added. The other two have told the user already and return.
  switch (CSelectionEdits::Paste(m_document, std::move(paths), 0)) {
    case CSelectionEdits::PasteResult::Pasted:
      message = CStringTable::Load(IDS_IMPORTED).arg(count);
      break;
    case CSelectionEdits::PasteResult::NothingToPaste:
      message = CStringTable::Load(IDS_IMPORT_NOTHING).arg(shown);
      break;
    case CSelectionEdits::PasteResult::TooManyPaths: {
      const QString reason = CStringTable::Load(IDS_PASTE_TOO_MANY_PATHS).arg(CDrawingFormat::kMaxPaths);
      m_prompts->ShowError(CStringTable::Load(IDS_FAILED_TO_IMPORT).arg(shown, reason));
      return;
    }
    case CSelectionEdits::PasteResult::LayerLocked:
      ShowStatusMessage(CStringTable::Load(IDS_LAYER_LOCKED));
      return;
  }
  // Follows either message, so a file with no usable shapes can still say how many elements were
  // left out.
  if (drawing.leftOut > 0) message += QLatin1Char(' ') + CStringTable::Load(IDS_LEFT_OUT).arg(drawing.leftOut);
  ShowStatusMessage(message);
  if (m_mainFrame) m_mainFrame->UpdateCommandUI();
}

void CNimloStudioApp::ShowStatusMessage(const QString& message) {
  if (m_mainFrame) m_mainFrame->ShowStatusMessage(message);
}

void CNimloStudioApp::OpenDocumentFiles(const QStringList& paths) {
  for (const QString& path : paths) {
    // A file that fails does not stop the rest: if the first of two cannot be read, its error is
    // shown and the second is opened. There is one document, so the last file opened is the one
    // that stays.
    if (OpenDocumentFile(path) == OpenOutcome::Cancelled) return;
  }
}

// Returns true once the file is written. False covers both a cancelled choice and a failed write,
// and SaveModified passes it on, so that an unsaved drawing is not replaced.
bool CNimloStudioApp::DoSave(const QString& path) {
  QString target = path;
  if (target.isEmpty()) {
    const QString untitledName = DocumentTitle() + CStringTable::TemplateField(kTemplateFilterExt);
    target = m_prompts->ChooseFileToSave(CFileLocations::SaveAsProposal(KnownLocations(), untitledName));
    if (target.isEmpty()) return false;
    // The extension is added when the name has none of its own: cat gets it, while cat.v2 is left
    // alone because v2 counts as its suffix.
    if (QFileInfo(target).suffix().isEmpty()) target += CStringTable::TemplateField(kTemplateFilterExt);
  }
  target = local_file_names::Absolute(target);
  const CDocumentFiles::Result result = CDocumentFiles::Save(m_document, target);
  if (!result.ok) {
    m_prompts->ShowError(
        CStringTable::Load(IDS_FAILED_TO_SAVE).arg(local_file_names::ForDisplay(target), result.reason));
    return false;
  }
  // Waits for the successful write; until then the autosave may hold the only copy of the changes.
  RemoveAutosave();
  AddToRecentFiles(target);
  RememberFolderOf(target);
  // The name and modified mark may have changed but the drawing has not, so the title is enough
  // and the views are not reset.
  ShowTitle();
  return true;
}

void CNimloStudioApp::AddToRecentFiles(const QString& path) {
  m_recentFiles.Add(path);
  if (m_mainFrame) m_mainFrame->SetRecentFiles(RecentFileMenuTexts());
}

void CNimloStudioApp::OpenRecentFile(int index) {
  const QString path = m_recentFiles.At(index);
  if (path.isEmpty()) return;
  // An entry that no longer opens leaves the list; a cancelled one stays.
  if (OpenDocumentFile(path) == OpenOutcome::Failed) {
    m_recentFiles.Remove(index);
    if (m_mainFrame) m_mainFrame->SetRecentFiles(RecentFileMenuTexts());
  }
}

void CNimloStudioApp::OnAppAbout() { m_prompts->ShowAbout(); }

void CNimloStudioApp::OnHelpGuide() {
  const QString guide = guide_files::Find(CStringTable::Load(IDS_GUIDE_FILE_NAME), guide_files::Folders());
  if (guide.isEmpty())
    ShowStatusMessage(CStringTable::Load(IDS_GUIDE_MISSING));
  else if (!m_prompts->OpenWithDesktop(guide))
    ShowStatusMessage(CStringTable::Load(IDS_GUIDE_NOT_OPENED).arg(guide));
}

void CNimloStudioApp::OnFileNew() {
  if (!SaveModified()) return;
  StartNewDocument();
}

void CNimloStudioApp::OnFileOpen() {
  const QString path = m_prompts->ChooseFileToOpen(CFileLocations::OpenFolder(KnownLocations()));
  // The question about unsaved changes comes inside OpenDocumentFile, so cancelling the file
  // dialog ends the command without it.
  if (!path.isEmpty()) OpenDocumentFile(path);
}

void CNimloStudioApp::OnFileImport() {
  const QString path = m_prompts->ChooseFileToImport(CFileLocations::OpenFolder(KnownLocations()));
  if (!path.isEmpty()) ImportFile(path);
}

void CNimloStudioApp::OnFileSave() { DoSave(PathFromStd(m_document.GetPathName())); }
// The empty path makes DoSave ask for a name even when the document already has one.
void CNimloStudioApp::OnFileSaveAs() { DoSave(QString()); }

void CNimloStudioApp::OnFilePrint() {
  QPrinter printer(QPrinter::HighResolution);
  // Set before the dialog, so that the printer already carries the job name when the user sees it.
  printer.setDocName(DocumentTitle());
  if (!m_prompts->ChoosePrinter(printer)) return;
  // Must outlive the Print call, since the converted layers point into it.
  const std::vector<frame_queries::ShownLayer> shown = m_document.LayersShown();
  const CDrawingPrinter::Result printed =
      CDrawingPrinter::Print(printer, PrintedLayers(shown), m_document.GetPathName(), m_document.GetStage());
  if (!printed.ok) m_prompts->ShowError(CStringTable::Load(IDS_PRINT_FAILED).arg(DocumentTitle(), printed.reason));
}

void CNimloStudioApp::OnFileExport() {
  // The frames are a copy: the document is only read, and whatever the
  // window does while the export runs cannot change what is written.
  const CAnimationFrames frames(m_document.GetAnimation(), m_document.EditFrame());
  // The stage, whatever the window's size, so that the command line writes the same picture.
  const Stage& stage = m_document.GetStage();
  // In the stage's own units, so resizing or zooming the window has no effect on the exported
  // picture.
  const QSize size(stage.width, stage.height);
  const std::unique_ptr<QSettings> settings = OpenSettings();
  // Needs the main window, which the message lambda uses without a check. The frames and settings
  // are passed from locals that live until Run returns.
  CExportCommand(frames, size, m_document.GetPathName(), *m_prompts, *settings, m_mainFrame.get(),
                 [this](const QString& message) { m_mainFrame->ShowStatusMessage(message); })
      .Run(DocumentTitle());
}

void CNimloStudioApp::OnAppExit() {
  // Closing the frame instead of quitting the event loop leaves room for its canClose callback,
  // which leads to SaveModified.
  if (m_mainFrame) m_mainFrame->close();
}

void CNimloStudioApp::OnEditCut() { m_clipboard->Cut(); }
void CNimloStudioApp::OnEditCopy() { m_clipboard->Copy(); }
void CNimloStudioApp::OnEditPaste() { m_clipboard->Paste(); }
// Cut and Copy share this handler because both need the same thing to act on.
void CNimloStudioApp::OnUpdateEditCutOrCopy(CCmdUI* ui) { ui->Enable(m_clipboard->CanCutOrCopy()); }
void CNimloStudioApp::OnUpdateEditPaste(CCmdUI* ui) { ui->Enable(m_clipboard->CanPaste()); }

// The chain runs from the most specific target to the application, so a view can handle a command
// before the others. A view without a document of its own falls back to m_document. Without a
// frame the first and third places are null.
void CNimloStudioApp::ExecuteCommand(CommandId id) {
  CView* view = m_mainFrame ? m_mainFrame->GetActiveView() : nullptr;
  CDocument* document = view != nullptr && view->GetDocument() != nullptr ? view->GetDocument() : &m_document;
  const std::array<CCmdTarget*, 4> chain{view, document, m_mainFrame.get(), this};
  CCmdRouter::Execute(chain, id);
  // Any command may have started or stopped playback.
  if (m_playbackTimer) m_playbackTimer->Sync();
}

// Builds the same chain as ExecuteCommand; the two must stay alike, or a menu item could show the
// state of one target and run another.
CCmdUI CNimloStudioApp::CommandState(CommandId id) {
  CView* view = m_mainFrame ? m_mainFrame->GetActiveView() : nullptr;
  CDocument* document = view != nullptr && view->GetDocument() != nullptr ? view->GetDocument() : &m_document;
  const std::array<CCmdTarget*, 4> chain{view, document, m_mainFrame.get(), this};
  return CCmdRouter::Update(chain, id);
}

std::span<const CommandEntry> CNimloStudioApp::GetCommandMap() const {
  using A = CNimloStudioApp;
  // Static, because the returned span only points at the entries and has to stay valid after the
  // call.
  static constexpr std::array map{
      OnCommand<ID_APP_ABOUT, &A::OnAppAbout>(),
      OnCommand<ID_HELP_GUIDE, &A::OnHelpGuide>(),
      OnCommand<ID_FILE_NEW, &A::OnFileNew>(),
      OnCommand<ID_FILE_OPEN, &A::OnFileOpen>(),
      OnCommand<ID_FILE_SAVE, &A::OnFileSave>(),
      OnCommand<ID_FILE_SAVE_AS, &A::OnFileSaveAs>(),
      OnCommand<ID_FILE_EXPORT, &A::OnFileExport>(),
      OnCommand<ID_FILE_IMPORT, &A::OnFileImport>(),
      OnCommand<ID_APP_EXIT, &A::OnAppExit>(),
      OnCommand<ID_FILE_PRINT, &A::OnFilePrint>(),
      OnCommand<ID_EDIT_CUT, &A::OnEditCut, &A::OnUpdateEditCutOrCopy>(),
      OnCommand<ID_EDIT_COPY, &A::OnEditCopy, &A::OnUpdateEditCutOrCopy>(),
      OnCommand<ID_EDIT_PASTE, &A::OnEditPaste, &A::OnUpdateEditPaste>(),
      OnCommand<ID_VIEW_ANTIALIAS, &A::OnViewAntialias, &A::OnUpdateViewAntialias>(),
      OnCommand<ID_VIEW_ONION_SKIN_SETTINGS, &A::OnViewOnionSkinSettings>(),
      OnCommand<ID_VIEW_LANGUAGE_JAPANESE, &A::OnViewLanguage<CUiLanguage::Choice::Japanese>,
                &A::OnUpdateViewLanguage<CUiLanguage::Choice::Japanese>>(),
      OnCommand<ID_VIEW_LANGUAGE_ENGLISH, &A::OnViewLanguage<CUiLanguage::Choice::English>,
                &A::OnUpdateViewLanguage<CUiLanguage::Choice::English>>(),
      OnCommand<ID_VIEW_LANGUAGE_SYSTEM, &A::OnViewLanguage<CUiLanguage::Choice::System>,
                &A::OnUpdateViewLanguage<CUiLanguage::Choice::System>>(),
      OnCommand<ID_FILE_MRU_FILE1 + 0, &A::OnOpenRecentFile<0>, &A::OnUpdateRecentFile<0>>(),
      OnCommand<ID_FILE_MRU_FILE1 + 1, &A::OnOpenRecentFile<1>, &A::OnUpdateRecentFile<1>>(),
      OnCommand<ID_FILE_MRU_FILE1 + 2, &A::OnOpenRecentFile<2>, &A::OnUpdateRecentFile<2>>(),
      OnCommand<ID_FILE_MRU_FILE1 + 3, &A::OnOpenRecentFile<3>, &A::OnUpdateRecentFile<3>>(),
  };
  // The recent-file entries cover indexes 0 to 3 on consecutive command numbers. The list's limit
  // is kMaxRecentFiles, so raising that calls for more entries here.
  return map;
}
