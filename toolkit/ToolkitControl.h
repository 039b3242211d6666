#pragma once
// A stage control that also takes the input a skinned window has beyond the
// stage's own dispatch: double clicks and the mouse wheel. The list box is one;
// plain buttons need neither and stay StageControls.

#include "skin/StageControl.h"

namespace orvela {

class ToolkitControl : public StageControl {
public:
    // A double click on the control, in window coordinates minus the input offset.
    virtual void OnDoubleClick(int x, int y);
    // The wheel turned over the control; delta > 0 away from the user, in notches.
    virtual void OnWheel(int delta);
};

} // namespace orvela
