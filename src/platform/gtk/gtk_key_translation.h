// GDK: translates the key and mouse events the window receives into the
// window messages the menu view's input filter and the frame's accelerator
// table speak.
#pragma once

#include <gdk/gdk.h>

#include <cstdint>
#include <optional>

#include "platform/browser_view.h"

namespace zorvel::gtk {

// Virtual-key code of a key symbol (letters as their upper-case ASCII), or 0
// for keys that no table of the program uses.
std::uint16_t VirtualKeyOf(guint keyval);

// A key press as WM_KEYDOWN, or WM_SYSKEYDOWN when Alt is held.
InputMessage KeyDownMessage(const GdkEventKey& event);

// The modifiers an accelerator looks at.
struct KeyModifiers {
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
};
KeyModifiers ModifiersOf(guint state);

// The key that opens a context menu from the keyboard: the Menu key, or
// Shift+F10.
bool IsContextMenuKey(const GdkEventKey& event);

// A mouse button event as the window message it stands for; nullopt for
// events the filter has no message for (other buttons, scrolling).
std::optional<InputMessage> MouseMessage(const GdkEventButton& event);

}  // namespace zorvel::gtk
