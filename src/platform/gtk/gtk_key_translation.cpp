// GDK: key and mouse events translated into window messages (see
// gtk_key_translation.h).
#include "platform/gtk/gtk_key_translation.h"

#include <gdk/gdkkeysyms.h>

#include "platform/types.h"

namespace zorvel::gtk {
namespace {

constexpr std::uint32_t kWmLButtonDblClk = 0x0203;
constexpr std::uint32_t kWmLButtonUp = 0x0202;
constexpr std::uint16_t kVkApps = 0x5D;
constexpr std::uint16_t kVkF1 = 0x70;

}  // namespace

std::uint16_t VirtualKeyOf(guint keyval) {
  if (keyval >= GDK_KEY_a && keyval <= GDK_KEY_z) {
    return static_cast<std::uint16_t>('A' + (keyval - GDK_KEY_a));
  }
  if (keyval >= GDK_KEY_A && keyval <= GDK_KEY_Z) {
    return static_cast<std::uint16_t>('A' + (keyval - GDK_KEY_A));
  }
  if (keyval >= GDK_KEY_0 && keyval <= GDK_KEY_9) {
    return static_cast<std::uint16_t>('0' + (keyval - GDK_KEY_0));
  }
  if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) {
    return static_cast<std::uint16_t>(kVkF1 + (keyval - GDK_KEY_F1));
  }
  switch (keyval) {
    case GDK_KEY_BackSpace: return 0x08;
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab: return 0x09;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter: return 0x0D;
    case GDK_KEY_Escape: return 0x1B;
    case GDK_KEY_space: return 0x20;
    case GDK_KEY_Insert:
    case GDK_KEY_KP_Insert: return 0x2D;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete: return 0x2E;
    case GDK_KEY_Menu: return kVkApps;
    default: return 0;
  }
}

KeyModifiers ModifiersOf(guint state) {
  KeyModifiers m;
  m.ctrl = (state & GDK_CONTROL_MASK) != 0;
  m.shift = (state & GDK_SHIFT_MASK) != 0;
  m.alt = (state & GDK_MOD1_MASK) != 0;
  return m;
}

InputMessage KeyDownMessage(const GdkEventKey& event) {
  InputMessage message;
  message.message = ModifiersOf(event.state).alt ? kWmSysKeyDown : kWmKeyDown;
  message.wParam = VirtualKeyOf(event.keyval);
  // Repeat count 1 and the hardware scan code, as a key-down carries them.
  message.lParam = 1 | (static_cast<std::intptr_t>(event.hardware_keycode & 0xFF) << 16);
  return message;
}

bool IsContextMenuKey(const GdkEventKey& event) {
  if (event.keyval == GDK_KEY_Menu) return true;
  const KeyModifiers m = ModifiersOf(event.state);
  return event.keyval == GDK_KEY_F10 && m.shift && !m.ctrl && !m.alt;
}

std::optional<InputMessage> MouseMessage(const GdkEventButton& event) {
  InputMessage message;
  message.lParam = (static_cast<std::intptr_t>(event.y) << 16) |
                   (static_cast<std::intptr_t>(event.x) & 0xFFFF);
  const bool press = event.type == GDK_BUTTON_PRESS;
  // GDK reports a double click as a second press followed by
  // GDK_2BUTTON_PRESS; a triple click adds GDK_3BUTTON_PRESS.  Each of the
  // extra press events stands for the double-click message.
  const bool multiPress = event.type == GDK_2BUTTON_PRESS || event.type == GDK_3BUTTON_PRESS;
  const bool release = event.type == GDK_BUTTON_RELEASE;
  if (event.button == GDK_BUTTON_SECONDARY) {
    if (press) message.message = kWmRButtonDown;
    else if (multiPress) message.message = kWmRButtonDblClk;
    else if (release) message.message = kWmRButtonUp;
    else return std::nullopt;
    return message;
  }
  if (event.button == GDK_BUTTON_PRIMARY) {
    if (press) message.message = kWmLButtonDown;
    else if (multiPress) message.message = kWmLButtonDblClk;
    else if (release) message.message = kWmLButtonUp;
    else return std::nullopt;
    return message;
  }
  return std::nullopt;
}

}  // namespace zorvel::gtk
