#include "export/CMovieEncoder.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace {

// Long enough for a slow encoder on a busy machine to take one frame or to
// finish a large movie; a hung encoder is stopped after it.
constexpr int kStartTimeoutMs = 30'000;
constexpr int kWriteTimeoutMs = 120'000;
constexpr int kFinishTimeoutMs = 600'000;
// Only the end of the encoder's messages says why it failed.
constexpr int kMessageTail = 600;

// What the format's row tells the encoder after its input.
QStringList CodecArguments(ExportFormat format) {
  QStringList arguments;
  for (const std::string_view argument : export_format::Row(format).encoderArguments) {
    arguments.append(QString::fromLatin1(argument.data(), static_cast<qsizetype>(argument.size())));
  }
  return arguments;
}

}  // namespace

QString CMovieEncoder::FindProgram() { return QStandardPaths::findExecutable(QStringLiteral("ffmpeg")); }

QStringList CMovieEncoder::Arguments(ExportFormat format, QSize size, FrameRate rate, const QString& outputPath) {
  QStringList arguments{QStringLiteral("-hide_banner"),
                        QStringLiteral("-nostdin"),
                        QStringLiteral("-loglevel"),
                        QStringLiteral("error"),
                        QStringLiteral("-f"),
                        QStringLiteral("rawvideo"),
                        // The bytes of a 32-bit image in memory on a little-endian machine.
                        QStringLiteral("-pix_fmt"),
                        QStringLiteral("bgra"),
                        QStringLiteral("-s"),
                        QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
                        QStringLiteral("-framerate"),
                        // A fraction, so that 24000/1001 reaches the file exactly.
                        QString::fromStdString(rate.FractionText()),
                        QStringLiteral("-i"),
                        QStringLiteral("pipe:0")};
  arguments += CodecArguments(format);
  arguments += {QStringLiteral("-y"), outputPath};
  return arguments;
}

CMovieEncoder::CMovieEncoder(QString program, QStringList arguments)
    : m_program(std::move(program)), m_arguments(std::move(arguments)) {
  m_process.setProcessChannelMode(QProcess::SeparateChannels);
  m_process.setStandardOutputFile(QProcess::nullDevice());
}

CMovieEncoder::~CMovieEncoder() {
  if (m_process.state() != QProcess::NotRunning) Abort();
}

void CMovieEncoder::FailWith(const QString& fallback) {
  QString said = QString::fromLocal8Bit(m_process.readAllStandardError()).trimmed();
  if (said.size() > kMessageTail) said = said.right(kMessageTail);
  m_error = said.isEmpty() ? fallback : said;
}

bool CMovieEncoder::Start() {
  m_process.start(m_program, m_arguments);
  if (!m_process.waitForStarted(kStartTimeoutMs)) {
    m_error = m_process.errorString();
    return false;
  }
  return true;
}

bool CMovieEncoder::KeepWaiting(const Waiting& waiting) {
  if (!waiting || waiting()) return true;
  m_stopped = true;
  Abort();
  return false;
}

bool CMovieEncoder::WriteFrame(const QImage& frame, const Waiting& waiting) {
  const auto* bits = reinterpret_cast<const char*>(frame.constBits());
  if (m_process.write(bits, frame.sizeInBytes()) != frame.sizeInBytes()) {
    FailWith(m_process.errorString());
    return false;
  }
  // One frame at a time, so memory stays flat and a dead encoder is noticed.
  // The waits are short, so the caller is asked often; the time limit counts
  // from the last bytes the encoder took.
  QElapsedTimer idle;
  idle.start();
  while (m_process.bytesToWrite() > 0) {
    if (m_process.waitForBytesWritten(kWaitSliceMs)) {
      idle.restart();
    } else if (m_process.state() == QProcess::NotRunning || m_process.error() != QProcess::Timedout ||
               idle.hasExpired(kWriteTimeoutMs)) {
      m_process.waitForFinished(kStartTimeoutMs);
      FailWith(m_process.errorString());
      return false;
    }
    if (!KeepWaiting(waiting)) return false;
  }
  return true;
}

bool CMovieEncoder::Finish(const Waiting& waiting) {
  m_process.closeWriteChannel();
  QElapsedTimer waited;
  waited.start();
  while (m_process.state() != QProcess::NotRunning) {
    if (m_process.waitForFinished(kWaitSliceMs)) break;
    if (m_process.state() == QProcess::NotRunning) break;
    if (waited.hasExpired(kFinishTimeoutMs)) {
      FailWith(m_process.errorString());
      Abort();
      return false;
    }
    if (!KeepWaiting(waiting)) return false;
  }
  if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0) {
    FailWith(QStringLiteral("exit status %1").arg(m_process.exitCode()));
    return false;
  }
  return true;
}

void CMovieEncoder::Abort() {
  m_process.kill();
  m_process.waitForFinished(kStartTimeoutMs);
}
