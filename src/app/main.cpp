#include <QApplication>
#include <QTextStream>

#include "app/CCommandLineInfo.h"
#include "app/CExportCommandLine.h"
#include "app/CNimloStudioApp.h"
#include "app/CToolkitTranslations.h"

namespace {

QStringList ArgumentsOf(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  return arguments;
}

// Printing shows no window, so it needs no display: the file manager's print
// action must work where no display can be opened.
bool PrintsWithoutWindow(const CCommandLineInfo& info) {
  return info.m_nShellCommand == CCommandLineInfo::FilePrint || info.m_nShellCommand == CCommandLineInfo::FilePrintTo;
}

}  // namespace

int main(int argc, char* argv[]) {
  const CCommandLineInfo info = CCommandLineInfo::Parse(ArgumentsOf(argc, argv));
  // Help and the version are answered before the toolkit starts, since it
  // needs a display that a terminal may not have.
  {
    QTextStream out(stdout);
    if (CNimloStudioApp::PrintInformation(info, out)) return CNimloStudioApp::kExitOk;
  }
  if (CExportCommandLine::IsRequested(argc, argv)) return CExportCommandLine::Main(argc, argv);
  if (PrintsWithoutWindow(info)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  CToolkitTranslations::Install(qtApp);
  CNimloStudioApp app;
  if (!app.InitInstance(QCoreApplication::arguments().mid(1))) return app.ExitInstance();
  const int loopStatus = QApplication::exec();
  const int exitStatus = app.ExitInstance();
  return loopStatus != 0 ? loopStatus : exitStatus;
}
