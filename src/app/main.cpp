#include <QApplication>

#include "app/CCommandLineInfo.h"
#include "app/CNimloStudioApp.h"

namespace {

// Printing shows no window, so it needs no display: the file manager's print
// action must work where no display can be opened.
bool PrintsWithoutWindow(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));
  const CCommandLineInfo::ShellCommand command = CCommandLineInfo::Parse(arguments).m_nShellCommand;
  return command == CCommandLineInfo::FilePrint || command == CCommandLineInfo::FilePrintTo;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (PrintsWithoutWindow(argc, argv)) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication qtApp(argc, argv);
  CNimloStudioApp app;
  if (!app.InitInstance(QCoreApplication::arguments().mid(1))) return app.ExitInstance();
  const int loopStatus = QApplication::exec();
  const int exitStatus = app.ExitInstance();
  return loopStatus != 0 ? loopStatus : exitStatus;
}
