// The page settings block of a menu page: <!--ZORVEL ... /ZORVEL-->.
#pragma once

#include "text/text.h"

namespace zorvel {

struct PageSettings {
  bool bBlockFound = false;
  Text strQuoteSubstitute;  // empty: no change
  bool bTopMost = false;    // false: no change
};

PageSettings ReadPageSettings(TextView source);

}  // namespace zorvel
