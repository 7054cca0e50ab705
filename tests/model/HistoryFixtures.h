/*
 * Takes snapshots of a document's drawing, so that a test can compare the state before and after
 * undo or redo. StateOf copies the data out, so later edits leave a snapshot unchanged.
 * COMPARE_STATE checks two snapshots and shows both through Describe when they differ.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

#include "model/CNimloStudioDoc.h"

// What undo and redo must give back exactly: every path's points, style and
// selection, and the current path index.
namespace history_fixtures {

struct DrawingState {
  std::vector<std::vector<CPoint>> points;
  std::vector<PathStyle> styles;
  std::vector<std::vector<std::int32_t>> selections;
  std::int32_t currentPath = -1;

  // Order counts: the same paths, or the same selected indices, in another order make two states
  // unequal.
  bool operator==(const DrawingState&) const = default;
};

inline DrawingState StateOf(const CNimloStudioDoc& doc) {
  DrawingState state;
  for (const CBezierPath& path : doc.m_paths) {
    state.points.push_back(path.m_points);
    state.styles.push_back(path.m_style);
    state.selections.push_back(path.m_selected);
  }
  state.currentPath = doc.m_currentPath;
  return state;
}

inline QByteArray Describe(const DrawingState& state) {
  QString text = QStringLiteral("current %1;").arg(state.currentPath);
  // One index serves all three vectors, so they must be equally long, as StateOf builds them.
  for (std::size_t i = 0; i < state.points.size(); ++i) {
    text += QStringLiteral(" [");
    for (const CPoint p : state.points[i]) text += QStringLiteral("(%1,%2)").arg(p.x).arg(p.y);
    const PathStyle& style = state.styles[i];
    text += QStringLiteral(" style %1,%2,%3,%4 w%5 fill %6%7")
                .arg(style.stroke.r)
                .arg(style.stroke.g)
                .arg(style.stroke.b)
                .arg(style.stroke.a)
                .arg(style.widthMilli)
                .arg(style.fill ? style.fill->r : -1)
                .arg(style.closed ? QStringLiteral(" closed") : QString());
    text += QStringLiteral(" sel");
    for (const std::int32_t s : state.selections[i]) text += QStringLiteral(" %1").arg(s);
    text += QStringLiteral("]");
  }
  return text.toUtf8();
}

}  // namespace history_fixtures

// A macro, because a failing QVERIFY2 returns from the function it stands in, which has to be the
// test. Each argument is expanded twice, so pass stored states.
#define COMPARE_STATE(actual, expected)                                                              \
  QVERIFY2((actual) == (expected), (QByteArray("\n   actual: ") + history_fixtures::Describe(actual) + \
                                    "\n expected: " + history_fixtures::Describe(expected))          \
                                       .constData())
