#include "ui/frame_placement.h"

namespace zorvel {

void PlaceFrame(IFrameWindow& frame, const ZorvelState& state) {
  // Without the option the frame goes to the top of the ordinary windows,
  // never explicitly out of the topmost band.
  frame.SetWindowPos(state.m_bTopMost ? ZOrderBand::kTopMost : ZOrderBand::kTop, state.m_rcWindow);
}

}  // namespace zorvel
