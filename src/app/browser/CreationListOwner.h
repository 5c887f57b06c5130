#pragma once
// The screen that shows a list of creation cells: the menu's detail panel for the browser's cells, the AR
// screen for its list. A tapped cell hands itself to its owner, and a cell that goes tells it, so the
// cells know nothing of the screens that list them.
#include "engine/Component.h"

class CreationCellButton;

namespace app {

class CreationListOwner : public engine::Component {
  public:
    // The cell was tapped: show or load its creation.
    virtual void CreationClicked(CreationCellButton& cell) = 0;
    // The cell is being destroyed; forget it if it is held.
    virtual void CellGone(CreationCellButton& cell) { (void)cell; }
};

}  // namespace app
