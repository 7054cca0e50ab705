#include <QApplication>

#include "app/ApplicationStartup.h"
#include "app/CNimloStudioApp.h"
#include "app/LocalFileNames.h"

int main(int argc, char* argv[]) {
  // Read before the toolkit starts, as the bytes they are; the toolkit sees none of them.
  const QStringList arguments = local_file_names::Arguments(argc, argv);
  int toolkitArgc = argc;
  const auto qtApp = application_startup::Start(toolkitArgc, argv[0], CNimloStudioApp::kExitFailed);
  CNimloStudioApp app;
  if (!app.InitInstance(arguments)) return app.ExitInstance();
  const int loopStatus = QApplication::exec();
  const int exitStatus = app.ExitInstance();
  return loopStatus != 0 ? loopStatus : exitStatus;
}
