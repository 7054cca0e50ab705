/*
 * Appends one line per call to the file the environment names, opening and closing it each time,
 * so each line is written out before the call returns.
 */
#include "canvas/PaintLog.h"

#include <QRect>
#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <memory>

namespace paint_log {

void Append(const QRect& area) {
  if (qEnvironmentVariableIsEmpty("NIMLO_PAINT_LOG")) return;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(std::fopen(qgetenv("NIMLO_PAINT_LOG").constData(), "a"),
                                                            &std::fclose);
  // A file that cannot be opened just loses the line; the paint goes on.
  if (!log) return;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::fprintf(log.get(), "%lld %d %d %d %d\n",
               static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), area.x(),
               area.y(), area.width(), area.height());
}

}  // namespace paint_log
