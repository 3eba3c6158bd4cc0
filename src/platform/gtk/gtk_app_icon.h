// GdkPixbuf: the program's icon, built into the program so that windows and
// the About box show it also where it is not installed.
#pragma once

#include <gdk-pixbuf/gdk-pixbuf.h>

namespace zorvel::gtk {

// The icon at `size` × `size` pixels (a new reference), or null when it
// cannot be rendered.
GdkPixbuf* LoadAppIcon(int size);

}  // namespace zorvel::gtk
