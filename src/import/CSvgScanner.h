#pragma once

#include <QStringView>

#include <cstddef>

// A cursor over the number lists of SVG attributes (path data, points,
// transforms, view boxes): numbers in SVG's grammar, separated by blanks and
// at most one comma. Every number read is finite; text that is no number,
// or one beyond the range of a double, is refused rather than guessed at.
class CSvgScanner {
 public:
  explicit CSvgScanner(QStringView text) : m_text(text) {}

  void SkipBlanks();
  // Blanks, at most one comma, blanks.
  void SkipSeparator();
  // True when only blanks are left.
  bool AtEnd();
  // The next character, or a null character at the end; no blanks skipped.
  QChar Peek() const { return m_pos < static_cast<std::size_t>(m_text.size()) ? m_text[m_pos] : QChar(); }
  void Advance() { ++m_pos; }
  // Whether a number starts at the cursor (after blanks).
  bool AtNumber();

  // A number after blanks; false, with the cursor unmoved, when none is there.
  bool ReadNumber(double& value);
  // An arc's flag: a single 0 or 1, which may run straight into what follows.
  bool ReadFlag(bool& flag);
  // An identifier of letters after blanks (a transform's name, a unit).
  QStringView ReadWord();
  // What is left, from the cursor on.
  QStringView Rest() const { return m_text.mid(static_cast<qsizetype>(m_pos)); }

 private:
  QStringView m_text;
  std::size_t m_pos = 0;
};
