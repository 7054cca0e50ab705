#include <QApplication>
#include <QTextStream>

#include "app/ApplicationStartup.h"
#include "app/CCommandLineInfo.h"
#include "app/CExportCommandLine.h"
#include "app/CNimloStudioApp.h"
#include "app/CSettingsHome.h"
#include "app/CUiLanguage.h"
#include "app/LocalFileNames.h"

namespace {

// Printing shows no window, so it needs no display: the file manager's print
// action must work where no display can be opened.
bool PrintsWithoutWindow(const CCommandLineInfo& info) {
  return info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

bool OnlyPrints(const CCommandLineInfo& info) {
  return info.m_nShellCommand == CCommandLineInfo::AppHelp || info.m_nShellCommand == CCommandLineInfo::AppVersion;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Read before the toolkit starts, as the bytes they are; the toolkit sees none of them.
  const QStringList arguments = local_file_names::Arguments(argc, argv);
  const CCommandLineInfo info = CCommandLineInfo::Parse(arguments);
  // Help and the version are answered before the toolkit's windowing starts,
  // since it needs a display that a terminal may not have; the core
  // application alone carries the translations.
  if (OnlyPrints(info)) {
    int coreArgc = 1;
    QCoreApplication core(coreArgc, argv);
    CSettingsHome::NameApplication();
    CUiLanguage::InstallForUser(core);
    QTextStream out(stdout);
    CNimloStudioApp::PrintInformation(info, out);
    return CNimloStudioApp::kExitOk;
  }
  if (CExportCommandLine::IsRequested(argc, argv)) return CExportCommandLine::Main(argc, argv);
  if (PrintsWithoutWindow(info)) qputenv("QT_QPA_PLATFORM", "offscreen");
  int toolkitArgc = argc;
  const auto qtApp = application_startup::Start(toolkitArgc, argv[0], CNimloStudioApp::kExitFailed);
  CSettingsHome::NameApplication();
  CUiLanguage::InstallForUser(*qtApp);
  CNimloStudioApp app;
  if (!app.InitInstance(arguments)) return app.ExitInstance();
  const int loopStatus = QApplication::exec();
  const int exitStatus = app.ExitInstance();
  return loopStatus != 0 ? loopStatus : exitStatus;
}
