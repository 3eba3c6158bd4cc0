#include "app/app_state.h"

namespace zorvel {

WindowHandle g_hwndCad = 0;

}  // namespace zorvel
