#pragma once

#include <QApplication>

#include <memory>

// Starting the toolkit for the program. The toolkit gets nothing of the
// command line but the program's name, so that every argument is ours (a
// switch or a file name); the platform and display still come from
// QT_QPA_PLATFORM and DISPLAY. When no display can be opened, the toolkit
// would abort the process; instead one line says so and the process ends
// with `failureStatus`.
namespace application_startup {

// argc is set to 1 and must outlive the application, as the toolkit asks.
std::unique_ptr<QApplication> Start(int& argc, char* programName, int failureStatus);

}  // namespace application_startup
