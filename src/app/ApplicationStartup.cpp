#include "app/ApplicationStartup.h"

#include <QByteArray>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CUiLanguage.h"

namespace application_startup {

namespace {

// One message the toolkit gave while starting, kept to be passed on once it
// is clear that the start succeeded. The context's texts are the toolkit's
// own constants, so their pointers stay valid.
struct HeldMessage {
  QtMsgType type;
  int line;
  const char* file;
  const char* function;
  const char* category;
  QString text;
};

// The toolkit's message handler is a plain function with no room for state,
// so what it holds during the start lives here.
struct StartLog {
  QtMessageHandler previous = nullptr;
  int failureStatus = EXIT_FAILURE;
  QByteArray failureLine;
  std::vector<HeldMessage> held;
};

StartLog& Log() {
  static StartLog log;
  return log;
}

// The toolkit reports a platform it cannot start as a fatal message and
// aborts after it; the messages before it only explain the same failure.
void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    const QByteArray& line = Log().failureLine;
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
    std::_Exit(Log().failureStatus);
  }
  Log().held.push_back({type, context.line, context.file, context.function, context.category, text});
}

void PassOnHeldMessages() {
  StartLog& log = Log();
  qInstallMessageHandler(log.previous);
  for (const HeldMessage& m : log.held) {
    const QMessageLogContext context(m.file, m.line, m.function, m.category);
    if (log.previous != nullptr) {
      log.previous(m.type, context, m.text);
    } else {
      std::fprintf(stderr, "%s\n", m.text.toLocal8Bit().constData());
    }
  }
  log.held.clear();
}

}  // namespace

std::unique_ptr<QApplication> Start(int& argc, char* programName, int failureStatus) {
  // The toolkit keeps the pointers, so the list lives as long as the process.
  static char* arguments[] = {programName, nullptr};
  argc = 1;
  Log().failureStatus = failureStatus;
  // Made now: the application that would carry the translators is what fails.
  Log().failureLine = (CUiLanguage::LoadWithoutApplication(IDS_NO_DISPLAY) + QLatin1Char('\n')).toLocal8Bit();
  Log().previous = qInstallMessageHandler(HoldStartMessage);
  auto application = std::make_unique<QApplication>(argc, arguments);
  PassOnHeldMessages();
  return application;
}

}  // namespace application_startup
