#pragma once

#include <cstdint>
#include <string>

#include "framework/CTimeLineSource.h"
#include "framework/TimeLineEdit.h"

class CView;

// What the timeline may ask of and tell a document: the cells to show, the
// cell the tools edit, and a click on a layer's flag. The document side
// implements it, so the timeline drives the document without depending on
// the model.
class CTimeLineDocument {
 public:
  // The update hint after the layers, the frames or the edited cell changed:
  // views showing a cell take the edited cell from the document.
  static constexpr long kHintCellsChanged = 2;

  virtual ~CTimeLineDocument() = default;

  virtual const CTimeLineSource& TimeLine() const = 0;
  // The layer and frame the tools edit.
  virtual std::int32_t EditLayer() const = 0;
  virtual std::int32_t EditFrame() const = 0;
  // Moves the edited cell; the caller updates the views.
  virtual void SetEditCell(std::int32_t layer, std::int32_t frame) = 0;
  // Sets a layer's flag as a step of the document's history and updates
  // every view but sender; false when the layer does not exist or already
  // has that flag.
  virtual bool SetLayerFlag(std::int32_t layer, bool flag, CView* sender) = 0;
  // Shows or hides a layer as one step of the history, as SetLayerFlag sets
  // a flag. A document without hidden layers answers false.
  virtual bool SetLayerVisible(std::int32_t /*layer*/, bool /*visible*/, CView* /*sender*/) { return false; }

  // Whether the edit can act on the cell (for a layer edit, on its layer).
  // A document without timeline edits answers false.
  virtual bool CanEditTimeLine(TimeLineEdit, std::int32_t /*layer*/, std::int32_t /*frame*/) const { return false; }
  // Runs the edit on the cell as one step of the document's history; the
  // edited cell then follows it and every view is updated. False, with
  // nothing changed, when it cannot act.
  virtual bool EditTimeLine(TimeLineEdit, std::int32_t /*layer*/, std::int32_t /*frame*/) { return false; }
  // Moves a layer's keyframe, with its drawing, to another frame of that
  // layer that has none, as one step; the edited cell follows it. False,
  // with nothing changed, on a locked layer or where there is no keyframe
  // to move or the frame is taken.
  virtual bool MoveKeyFrame(std::int32_t /*layer*/, std::int32_t /*from*/, std::int32_t /*to*/) { return false; }
  // Renames a layer as one step; false, with nothing changed, for a name
  // that is invalid or unchanged. Names are UTF-8.
  virtual bool RenameLayer(std::int32_t /*layer*/, const std::string& /*name*/) { return false; }

 protected:
  CTimeLineDocument() = default;
  CTimeLineDocument(const CTimeLineDocument&) = default;
  CTimeLineDocument& operator=(const CTimeLineDocument&) = default;
};
