#include <QApplication>

#include "app/CExportCommandLine.h"
#include "app/CNimloStudioApp.h"

int main(int argc, char* argv[]) {
  if (CExportCommandLine::IsRequested(argc, argv)) return CExportCommandLine::Main(argc, argv);
  QApplication qtApp(argc, argv);
  CNimloStudioApp app;
  if (!app.InitInstance(QCoreApplication::arguments().mid(1))) return app.ExitInstance();
  const int loopStatus = QApplication::exec();
  const int exitStatus = app.ExitInstance();
  return loopStatus != 0 ? loopStatus : exitStatus;
}
