/*
 * Converts file names between the bytes of the file system and the QString form used in the
 * program. FromBytes asks DecodeOne at each position and turns a byte it refuses into a single
 * code unit, which ToBytes turns back into the byte. ForDisplay gives a text for reading only; a
 * file must be opened by the name itself.
 */
#include "app/LocalFileNames.h"

#include <QDir>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

namespace local_file_names {

namespace {

// The byte is added to this base: 0xE9 is kept as U+DCE9.
constexpr char16_t kRawByteBase = 0xDC00;  // + a byte of 0x80..0xFF
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at the start of bytes, and its
// code point; 0 when the bytes there are not one.
qsizetype DecodeOne(QByteArrayView bytes, char32_t& codePoint) {
  // Reads the first byte unasked, so bytes must not be empty; the loop in FromBytes sees to that.
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  qsizetype length = 0;
  // The smallest code point that needs a sequence of this length. C0 AF would decode to 0x2F,
  // which is below 0x80 and fits in one byte, so it is refused.
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    // A continuation byte with no lead before it, or a byte from 0xF8 up, cannot start a sequence.
    return 0;
  }
  if (bytes.size() < length) return 0;
  for (qsizetype i = 1; i < length; ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (!IsContinuation(byte)) return 0;
    // Each further byte adds six bits: E3 81 82 goes from 0x3 to 0xC1 to 0x3042.
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
  if (codePoint < minimum || codePoint > kLastCodePoint) return 0;
  if (codePoint >= kSurrogateFirst && codePoint <= kSurrogateLast) return 0;
  return length;
}

bool IsRawByte(QChar c) { return c.unicode() >= kRawByteBase + 0x80 && c.unicode() <= kRawByteBase + 0xFF; }

}  // namespace

QString FromBytes(QByteArrayView bytes) {
  QString name;
  name.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t codePoint = 0;
    const qsizetype length = DecodeOne(bytes, codePoint);
    if (length == 0) {
      name.append(QChar(static_cast<char16_t>(kRawByteBase + static_cast<std::uint8_t>(bytes[0]))));
      // Only one byte is given up, so that the next gets its own try: E3 41 becomes U+DCE3
      // followed by "A".
      bytes = bytes.sliced(1);
    } else {
      name.append(QString::fromUcs4(&codePoint, 1));
      bytes = bytes.sliced(length);
    }
  }
  return name;
}

QByteArray ToBytes(const QString& name) {
  QByteArray bytes;
  bytes.reserve(name.size());
  qsizetype runStart = 0;
  // Runs of ordinary text go through the UTF-8 encoder, raw bytes as they are.
  for (qsizetype i = 0; i <= name.size(); ++i) {
    // The loop runs one step past the last character to write out the final run: "a", U+DCFF, "b"
    // gives the bytes 61 FF 62.
    if (i < name.size() && !IsRawByte(name[i])) continue;
    bytes.append(QStringView(name).sliced(runStart, i - runStart).toUtf8());
    if (i < name.size()) bytes.append(static_cast<char>(name[i].unicode() - kRawByteBase));
    runStart = i + 1;
  }
  return bytes;
}

bool HasRawBytes(const QString& name) {
  for (const QChar c : name) {
    if (IsRawByte(c)) return true;
  }
  return false;
}

QString ForDisplay(const QString& name) {
  if (!HasRawBytes(name)) return name;
  QString shown;
  for (const QChar c : name) {
    if (IsRawByte(c)) {
      const int byte = c.unicode() - kRawByteBase;
      // Raw bytes start at 0x80, so there are always two digits. Only the digits are made upper
      // case, the x stays small: \xE9.
      shown += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
    } else {
      shown += c;
    }
  }
  return shown;
}

QString Absolute(const QString& name) {
  if (name.startsWith(QLatin1Char('/'))) return QDir::cleanPath(name);
  std::string folder(4096, '\0');
  while (::getcwd(folder.data(), folder.size()) == nullptr) {
    // ERANGE means that the buffer is too short, and the call is repeated with twice the size.
    // After another error there is no folder to put in front, and the name is cleaned but stays
    // relative.
    if (errno != ERANGE) return QDir::cleanPath(name);
    folder.resize(folder.size() * 2);
  }
  folder.resize(folder.find('\0'));
  // The working folder may hold bytes that are not UTF-8 too, so it takes the same form as the
  // name before the two are joined.
  return QDir::cleanPath(FromBytes(QByteArrayView(folder.data(), static_cast<qsizetype>(folder.size()))) +
                         QLatin1Char('/') + name);
}

QStringList Arguments(int argc, const char* const* argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments.append(FromBytes(QByteArrayView(argv[i])));
  return arguments;
}

}  // namespace local_file_names
