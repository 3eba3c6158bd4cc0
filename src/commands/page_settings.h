// The page settings block of a menu page: <!--ZORVEL ... /ZORVEL-->.
#pragma once

#include <functional>

#include "app/app_state.h"
#include "text/text.h"

namespace zorvel {

struct PageSettings {
  bool bBlockFound = false;
  Text strQuoteSubstitute;  // empty: no change
  bool bTopMost = false;    // false: no change
};

PageSettings ReadPageSettings(TextView source);

// The menu view's document-complete handling.  The first completed document
// whose source (from `getSource`, empty when there is none) is longer than
// 200 characters is examined once per run: its block sets the quote
// substitute and the topmost option.  True when it was examined, and the
// main frame is then to be placed on m_rcWindow in the band m_bTopMost
// chooses; false when nothing was done.
bool ApplyPageSettings(ZorvelState& state, const std::function<Text()>& getSource);

}  // namespace zorvel
