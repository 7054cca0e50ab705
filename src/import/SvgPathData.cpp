/*
 * Reads path data one command at a time and builds subpaths of cubic segments from it. Parse takes
 * each command letter and calls DrawCommand for as long as numbers follow; DrawCommand reads one
 * set of arguments and passes the result to CPathBuilder, which holds the pen, the open subpath
 * and the point a closepath returns to. Finished subpaths and the lowered budget stay in local
 * copies until the whole text has been read, so a failure changes neither of the caller's.
 */
#include "import/SvgPathData.h"

#include "import/CSvgScanner.h"
#include "import/SvgArc.h"

namespace svg_path_data {
namespace {

bool IsCommand(QChar c) { return QStringView(u"MmLlHhVvCcSsQqTtAaZz").contains(c); }

// The pen's state between commands.
class CPathBuilder {
 public:
  CPathBuilder(Budget& budget, std::vector<Subpath>& subpaths) : m_budget(budget), m_subpaths(subpaths) {}

  QPointF Current() const { return m_current; }
  QPointF Start() const { return m_start; }
  bool HasSubpath() const { return m_open; }

  void MoveTo(QPointF point) {
    Finish();
    m_points = {point};
    m_open = true;
    m_current = m_start = point;
  }
  // A drawing command after a closepath starts again where the closed subpath began.
  void EnsureOpen() {
    if (!m_open) MoveTo(m_start);
  }
  void CubicTo(QPointF c1, QPointF c2, QPointF end) {
    m_points.insert(m_points.end(), {c1, c2, end});
    m_current = end;
  }
  void LineTo(QPointF end) { CubicTo(m_current, end, end); }
  void ArcTo(const svg_arc::Arc& arc, QPointF end, double scale) {
    svg_arc::AppendArc(m_points, m_current, arc, end, scale);
    // An arc between equal ends adds no points, so a subpath holding nothing else still has one
    // point and Finish drops it.
    m_current = end;
  }
  void Close() {
    // Set before Finish, which stores the flag in the subpath and then resets it. The pen goes
    // back to the start first, so a relative command after the closepath is measured from there.
    m_closed = true;
    m_current = m_start;
    Finish();
  }
  // Whether the open subpath is still within the budget.
  bool WithinBudget(Result& result) const {
    // Finish has already taken earlier subpaths off m_budget.points, so the open one is compared
    // with what remains: after a subpath of 7 points from a budget of 10, a single line's 4 points
    // no longer fit.
    const auto count = static_cast<std::int64_t>(m_points.size());
    if (count > m_budget.pointsPerSubpath) {
      result = {Outcome::TooManyPoints, count};
      return false;
    }
    if (count > m_budget.points) {
      result = {Outcome::TooManyPoints, count};
      return false;
    }
    return true;
  }
  void Finish() {
    if (m_open && m_points.size() > 1) {
      m_budget.points -= static_cast<std::int64_t>(m_points.size());
      m_subpaths.push_back(Subpath{std::move(m_points), m_closed});
    }
    // The vector may just have been moved from; clearing it gives it a known empty state before it
    // is used again.
    m_points.clear();
    m_open = false;
    m_closed = false;
  }

 private:
  Budget& m_budget;
  std::vector<Subpath>& m_subpaths;
  std::vector<QPointF> m_points;
  QPointF m_current;
  QPointF m_start;
  bool m_open = false;
  bool m_closed = false;
};

bool ReadPoint(CSvgScanner& scanner, QPointF& point) {
  double x = 0.0;
  double y = 0.0;
  if (!scanner.ReadNumber(x)) return false;
  scanner.SkipSeparator();
  if (!scanner.ReadNumber(y)) return false;
  point = QPointF(x, y);
  return true;
}

// One command's arguments (one repeat of them), drawn onto the builder.
// `lastControl` is the control point a following smooth command reflects.
bool DrawCommand(CSvgScanner& scanner, QChar command, CPathBuilder& path, QPointF& lastControl, QChar& lastCommand,
                 double scale) {
  const bool relative = command.isLower();
  // Taken once per set of arguments, so all points of a relative curve are measured from where the
  // pen stood before it, not from one another. For absolute commands it is zero and adding it
  // changes nothing.
  const QPointF origin = relative ? path.Current() : QPointF();
  const QChar upper = command.toUpper();
  const QChar previous = lastCommand.toUpper();
  const auto read = [&](QPointF& point) {
    if (!ReadPoint(scanner, point)) return false;
    point += origin;
    scanner.SkipSeparator();
    return true;
  };
  // Curves with a control point replace this below. What other commands store is not reflected, as
  // S and T look at the previous command first.
  QPointF control = path.Current();
  switch (upper.unicode()) {
    case u'M': {
      QPointF point;
      if (!read(point)) return false;
      path.MoveTo(point);
      break;
    }
    case u'L': {
      QPointF point;
      if (!read(point)) return false;
      path.LineTo(point);
      break;
    }
    case u'H':
    case u'V': {
      double value = 0.0;
      if (!scanner.ReadNumber(value)) return false;
      scanner.SkipSeparator();
      QPointF point = path.Current();
      if (upper == u'H') point.setX(value + origin.x());
      if (upper == u'V') point.setY(value + origin.y());
      path.LineTo(point);
      break;
    }
    case u'C': {
      QPointF c1, c2, end;
      if (!read(c1) || !read(c2) || !read(end)) return false;
      path.CubicTo(c1, c2, end);
      control = c2;
      break;
    }
    case u'S': {
      QPointF c2, end;
      if (!read(c2) || !read(end)) return false;
      // Mirrors the last control point through the pen, only after a cubic command: with the pen
      // at (10, 0) and the last control at (8, 3), c1 is (12, -3). After anything else c1 is the
      // pen itself.
      const QPointF c1 = previous == u'C' || previous == u'S' ? 2 * path.Current() - lastControl : path.Current();
      path.CubicTo(c1, c2, end);
      control = c2;
      break;
    }
    case u'Q':
    case u'T': {
      QPointF q, end;
      if (upper == u'Q') {
        if (!read(q) || !read(end)) return false;
      } else {
        if (!read(end)) return false;
        q = previous == u'Q' || previous == u'T' ? 2 * path.Current() - lastControl : path.Current();
      }
      const QPointF start = path.Current();
      // Each cubic control lies two thirds of the way from its end to q. From (0, 0) through q (3,
      // 3) to (6, 0) they are (2, 2) and (4, 2).
      path.CubicTo(start + 2.0 / 3.0 * (q - start), end + 2.0 / 3.0 * (q - end), end);
      // Keeps the quadratic's own control rather than a cubic one, since that is what a following
      // T reflects.
      control = q;
      break;
    }
    case u'A': {
      svg_arc::Arc arc;
      QPointF end;
      if (!scanner.ReadNumber(arc.rx)) return false;
      scanner.SkipSeparator();
      if (!scanner.ReadNumber(arc.ry)) return false;
      scanner.SkipSeparator();
      if (!scanner.ReadNumber(arc.rotationDegrees)) return false;
      scanner.SkipSeparator();
      // SVG lets flags run together with what follows: 0110 here means the flags 0 and 1 and then
      // an x of 10, which reading plain numbers would merge into one.
      if (!scanner.ReadFlag(arc.largeArc)) return false;
      scanner.SkipSeparator();
      if (!scanner.ReadFlag(arc.sweep)) return false;
      scanner.SkipSeparator();
      if (!read(end)) return false;
      path.ArcTo(arc, end, scale);
      break;
    }
    default:
      return false;
  }
  lastControl = control;
  lastCommand = command;
  return true;
}

}  // namespace

Result Parse(QStringView data, double scale, Budget& budget, std::vector<Subpath>& subpaths) {
  std::vector<Subpath> read;
  Budget left = budget;
  CPathBuilder path(left, read);
  CSvgScanner scanner(data);
  Result result;
  QChar lastCommand;
  QPointF lastControl;
  bool first = true;
  while (!scanner.AtEnd()) {
    const QChar command = scanner.Peek();
    // Data has to open with a move, as there is no pen position before it.
    if (!IsCommand(command) || (first && command.toUpper() != u'M')) return {Outcome::Malformed, 0};
    first = false;
    scanner.Advance();
    scanner.SkipBlanks();
    if (command.toUpper() == u'Z') {
      path.Close();
      // Closepath takes no arguments and skips DrawCommand, so it is recorded here; otherwise an S
      // after it would reflect a control point of the closed subpath.
      lastCommand = command;
      continue;
    }
    // Repeats of a move are lines, relative as the move was.
    QChar repeat = command;
    // The body runs before the test, so a command letter without arguments reaches DrawCommand and
    // is malformed.
    do {
      if (repeat.toUpper() != u'M') path.EnsureOpen();
      if (!DrawCommand(scanner, repeat, path, lastControl, lastCommand, scale)) return {Outcome::Malformed, 0};
      if (!path.WithinBudget(result)) return result;
      // "m 1 1 2 0" at the start thus moves to (1, 1) and draws a line to (3, 1).
      if (repeat == u'M') repeat = u'L';
      if (repeat == u'm') repeat = u'l';
    } while (scanner.AtNumber());
  }
  path.Finish();
  budget = left;
  subpaths.insert(subpaths.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
  return result;
}

}  // namespace svg_path_data
