// Decoding of the percent escapes that menu links carry their markers in.
#pragma once

#include "text/text.h"

namespace zorvel {

// Replaces the 33 upper-case escapes of the printable ASCII characters that
// are neither letters nor digits (%20 ... %7E), row by row in ascending
// order.  Every other escape stays as it is.
Text PercentDecode(TextView text);

}  // namespace zorvel
