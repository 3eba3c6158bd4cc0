// Putting the main frame back on the saved rectangle, in the stacking band
// the topmost option chooses.  Used on every focus gain of the frame and
// once the first menu page's settings have been read.
#pragma once

#include "app/app_state.h"
#include "platform/frame_window.h"

namespace zorvel {

void PlaceFrame(IFrameWindow& frame, const ZorvelState& state);

}  // namespace zorvel
