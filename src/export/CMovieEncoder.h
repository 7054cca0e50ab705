#pragma once

#include <QImage>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

#include "export/ExportFormat.h"
#include "model/FrameRate.h"

// A movie made by the ffmpeg program: frames of one size go to its standard
// input as raw 32-bit pixels and it writes the file. The encoder runs as a
// separate process, so a failure of it is reported, never a crash here.
class CMovieEncoder {
 public:
  // The encoder program found on the search path, or empty when there is none.
  static QString FindProgram();

  // The encoder's arguments for frames of `size` pixels at `rate`, written to outputPath as `format`. Odd sides are
  // padded with white to even ones, which the common pixel layout of H.264 and VP9 needs.
  static QStringList Arguments(ExportFormat format, QSize size, FrameRate rate, const QString& outputPath);

  // Called now and then while the encoder is waited for, so the caller can
  // keep its window alive; answering false stops the encoder.
  using Waiting = std::function<bool()>;
  // How long a single wait for the encoder lasts before Waiting is called.
  static constexpr int kWaitSliceMs = 50;

  CMovieEncoder(QString program, QStringList arguments);
  ~CMovieEncoder();
  CMovieEncoder(const CMovieEncoder&) = delete;
  CMovieEncoder& operator=(const CMovieEncoder&) = delete;

  bool Start();
  // The frame must have the size given to Arguments and 32 bits per pixel.
  // False when the encoder failed or the waiting was stopped.
  bool WriteFrame(const QImage& frame, const Waiting& waiting = {});
  // Ends the input and waits for the encoder; true when it succeeded.
  bool Finish(const Waiting& waiting = {});
  // Stops the encoder at once; its output is left to the caller to remove.
  void Abort();

  // What went wrong, in the encoder's own words where it gave any.
  QString ErrorText() const { return m_error; }
  // Whether Waiting answered false, which stopped the encoder.
  bool WasStopped() const { return m_stopped; }

 private:
  void FailWith(const QString& fallback);
  // Asks the caller whether to go on; stops the encoder when not.
  bool KeepWaiting(const Waiting& waiting);

  QString m_program;
  QStringList m_arguments;
  QProcess m_process;
  QString m_error;
  bool m_stopped = false;
};
