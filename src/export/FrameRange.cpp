/*
 * Reads a frame range from text and builds the file names of an image sequence. Parse checks only
 * the form, so "9-3" parses and a caller still needs FitsIn for order and limits.
 */
#include "export/FrameRange.h"

#include <QFileInfo>
#include <QRegularExpression>

std::optional<FrameRange> FrameRange::Parse(const QString& text) {
  // Nine digits at most, so toInt cannot overflow a 32-bit int.
  static const QRegularExpression pattern(QStringLiteral("^([0-9]{1,9})(?:-([0-9]{1,9}))?$"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  FrameRange range;
  range.first = match.captured(1).toInt();
  range.last = match.hasCaptured(2) ? match.captured(2).toInt() : range.first;
  return range;
}

QString SequenceFileName(const QString& chosenPath, int frame, const FrameRange& range) {
  const int digits = static_cast<int>(QString::number(range.last).size());
  const QString number = QStringLiteral("%1").arg(frame, digits, 10, QLatin1Char('0'));
  const QFileInfo info(chosenPath);
  const QString suffix = info.suffix();
  // The extra one is the dot: "a.b.png" loses four characters and keeps "a.b".
  QString name = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
  name += QLatin1Char('_');
  name += number;
  if (!suffix.isEmpty()) name += QLatin1Char('.') + suffix;
  // Only the file name changes; the folder stays as it was written.
  const qsizetype slash = chosenPath.lastIndexOf(QLatin1Char('/'));
  // Without a slash lastIndexOf gives -1, so left(0) adds no folder.
  return chosenPath.left(slash + 1) + name;
}
