/*
 * Parses style sheet text into flat rules and finds those that apply to an element. Add strips
 * comments, cuts the text into preludes and blocks, and stores one rule for each selector it can
 * read. Matching then returns the declaration blocks in the order they must be applied, weakest
 * first, leaving the declarations themselves unparsed.
 */
#include "import/CSvgStyleSheet.h"

#include <algorithm>

namespace {

// The text without its comments.
QString WithoutComments(QStringView css) {
  QString text;
  qsizetype at = 0;
  while (at < css.size()) {
    const qsizetype open = css.indexOf(u"/*", at);
    if (open < 0) {
      text += css.mid(at);
      break;
    }
    text += css.mid(at, open - at);
    const qsizetype close = css.indexOf(u"*/", open + 2);
    // A comment that is never closed takes the rest of the text with it.
    if (close < 0) break;
    at = close + 2;
  }
  return text;
}

bool IsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'-' || c == u'_' || c.unicode() > 0x7f; }

// Past the block that starts at `open` (a '{'), nested blocks included.
qsizetype EndOfBlock(QStringView text, qsizetype open) {
  int depth = 0;
  for (qsizetype i = open; i < text.size(); ++i) {
    if (text[i] == u'{') ++depth;
    if (text[i] == u'}' && --depth == 0) return i + 1;
  }
  return text.size();
}

}  // namespace

// An id weighs 100, each class 10 and an element name 1, so "g.a.b#c" comes to 121.
int CSvgStyleSheet::Selector::Specificity() const {
  return (id.isEmpty() ? 0 : 100) + 10 * static_cast<int>(classes.size()) + (name.isEmpty() ? 0 : 1);
}

// An empty part of the selector accepts any element. All wanted classes must be present, in any
// order: ".c.a" matches class="a b c".
bool CSvgStyleSheet::Selector::Matches(const Element& element) const {
  if (!name.isEmpty() && element.name != name) return false;
  if (!id.isEmpty() && element.id != id) return false;
  if (classes.isEmpty()) return true;
  const auto own = element.classes.split(u' ', Qt::SkipEmptyParts);
  return std::all_of(classes.begin(), classes.end(), [&own](const QString& wanted) {
    return std::find(own.begin(), own.end(), QStringView(wanted)) != own.end();
  });
}

// Reads one compound selector: a name or *, then classes and at most one id. Combinators,
// pseudo-classes and attribute tests return false, so "g rect" or "a:hover" never becomes a rule
// that matches too much.
bool CSvgStyleSheet::ParseSelector(QStringView text, Selector& selector) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  qsizetype at = 0;
  if (trimmed[0] == u'*') {
    at = 1;
  } else {
    while (at < trimmed.size() && IsNameChar(trimmed[at])) ++at;
    selector.name = trimmed.left(at).toString();
  }
  while (at < trimmed.size()) {
    const QChar kind = trimmed[at];
    if (kind != u'.' && kind != u'#') return false;
    const qsizetype start = ++at;
    while (at < trimmed.size() && IsNameChar(trimmed[at])) ++at;
    if (at == start) return false;
    const QString name = trimmed.mid(start, at - start).toString();
    if (kind == u'#') {
      if (!selector.id.isEmpty()) return false;
      selector.id = name;
    } else {
      selector.classes.append(name);
    }
  }
  return true;
}

void CSvgStyleSheet::Add(QStringView css) {
  const QString text = WithoutComments(css);
  const QStringView view(text);
  qsizetype at = 0;
  while (at < view.size()) {
    const qsizetype open = view.indexOf(u'{', at);
    if (open < 0) break;
    const QStringView prelude = view.mid(at, open - at).trimmed();
    const qsizetype end = EndOfBlock(view, open);
    at = end;
    if (prelude.startsWith(u'@')) continue;
    const QStringView block = view.mid(open + 1, std::max<qsizetype>(0, end - open - 2));
    for (const QStringView part : prelude.split(u',')) {
      Selector selector;
      // Each selector of a list stands alone: "rect, g > path" still gives a rule for rect.
      if (!ParseSelector(part, selector)) continue;
      if (m_rules.size() >= kMaxRules) return;
      // The block is copied because the text it points into is local to this call.
      m_rules.push_back(Rule{std::move(selector), block.toString(), static_cast<int>(m_rules.size())});
    }
  }
}

// The views point into the stored rules, so they must not be kept across a later Add.
std::vector<QStringView> CSvgStyleSheet::Matching(const Element& element) const {
  std::vector<const Rule*> matching;
  for (const Rule& rule : m_rules) {
    if (rule.selector.Matches(element)) matching.push_back(&rule);
  }
  // Being stable, the sort leaves rules of equal weight in document order, so the later one is
  // applied last.
  std::stable_sort(matching.begin(), matching.end(),
                   [](const Rule* a, const Rule* b) { return a->selector.Specificity() < b->selector.Specificity(); });
  std::vector<QStringView> blocks;
  blocks.reserve(matching.size());
  for (const Rule* rule : matching) blocks.emplace_back(rule->declarations);
  return blocks;
}
