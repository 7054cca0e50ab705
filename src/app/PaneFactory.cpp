#include "app/PaneFactory.h"

#include "app/CPlaceholderPane.h"
#include "app/CStringTable.h"
#include "canvas/CNimloStudioView.h"

namespace pane_factory {

ViewPane CreateTimeLinePane(QWidget* parent) {
  auto* pane = new CPlaceholderPane(CStringTable::Load(IDS_TIMELINE_PLACEHOLDER), parent);
  return {pane, pane};
}

ViewPane CreateCanvasPane(QWidget* parent) {
  auto* pane = new CNimloStudioView(parent);
  return {pane, pane};
}

}  // namespace pane_factory
