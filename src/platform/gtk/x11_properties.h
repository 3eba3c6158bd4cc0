// Xlib: reading window properties of other X clients.  Every function reads
// nothing (returns empty) when the window or property is missing or has
// another type; callers hold an XErrorTrap, since the window may be gone.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace zorvel::x11 {

// A format-32 property of type `type` (AnyPropertyType for any), as the
// 32-bit values Xlib hands over in longs.
std::vector<unsigned long> ReadProperty32(Display* display, Window window, Atom property,
                                          Atom type);
// Whether the window has the property with this type (even an empty one).
bool HasProperty(Display* display, Window window, Atom property, Atom type);
// A format-8 property of type `type`; empty optional when it is absent.
std::optional<std::string> ReadProperty8(Display* display, Window window, Atom property,
                                         Atom type);

// The window's title: _NET_WM_NAME (UTF-8) when set and not empty, otherwise
// WM_NAME in whichever encoding it was stored (STRING is Latin-1, UTF8_STRING,
// COMPOUND_TEXT).  Empty when the window has neither.
Text ReadWindowTitle(Display* display, Window window, Atom netWmName, Atom utf8String);

// The client window of a top-level window (ICCCM, as xprop and xwininfo find
// it): the window itself or the nearest descendant that carries WM_STATE,
// which a reparenting window manager hides inside its frame; the window
// itself when none does (no window manager sets WM_STATE).
Window FindClientWindow(Display* display, Window topLevel, Atom wmState);

}  // namespace zorvel::x11
