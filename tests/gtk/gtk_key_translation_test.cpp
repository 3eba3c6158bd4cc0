#include "platform/gtk/gtk_key_translation.h"

#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>

#include "platform/types.h"
#include "res/accelerators.h"

namespace zorvel::gtk {
namespace {

GdkEventKey Key(guint keyval, guint state) {
  GdkEventKey event{};
  event.type = GDK_KEY_PRESS;
  event.keyval = keyval;
  event.state = state;
  return event;
}

GdkEventButton Button(GdkEventType type, guint button) {
  GdkEventButton event{};
  event.type = type;
  event.button = button;
  return event;
}

TEST(KeyTranslation, KeysOfTheAcceleratorTableMapOntoItsCommands) {
  struct Case {
    guint keyval;
    guint state;
    unsigned command;
  };
  const Case cases[] = {
      {GDK_KEY_n, GDK_CONTROL_MASK, res::kIdFileNew},
      {GDK_KEY_O, GDK_CONTROL_MASK | GDK_LOCK_MASK, res::kIdFileOpen},
      {GDK_KEY_z, GDK_CONTROL_MASK, res::kIdEditUndo},
      {GDK_KEY_BackSpace, GDK_MOD1_MASK, res::kIdEditUndo},
      {GDK_KEY_Delete, GDK_SHIFT_MASK, res::kIdEditCut},
      {GDK_KEY_KP_Insert, GDK_CONTROL_MASK, res::kIdEditCopy},
      {GDK_KEY_Insert, GDK_SHIFT_MASK, res::kIdEditPaste},
      {GDK_KEY_F6, GDK_SHIFT_MASK, res::kIdPrevPane},
      {GDK_KEY_n, 0, 0},
      {GDK_KEY_n, GDK_CONTROL_MASK | GDK_SHIFT_MASK, 0},
  };
  for (const Case& c : cases) {
    const GdkEventKey event = Key(c.keyval, c.state);
    const KeyModifiers m = ModifiersOf(event.state);
    const InputMessage message = KeyDownMessage(event);
    EXPECT_EQ(message.message, m.alt ? kWmSysKeyDown : kWmKeyDown);
    EXPECT_EQ(res::AcceleratorCommand(static_cast<std::uint16_t>(message.wParam), m.ctrl, m.shift,
                                      m.alt),
              c.command)
        << gdk_keyval_name(c.keyval) << " state " << c.state;
  }
}

TEST(KeyTranslation, ContextMenuKeys) {
  EXPECT_TRUE(IsContextMenuKey(Key(GDK_KEY_Menu, 0)));
  EXPECT_TRUE(IsContextMenuKey(Key(GDK_KEY_F10, GDK_SHIFT_MASK)));
  EXPECT_FALSE(IsContextMenuKey(Key(GDK_KEY_F10, 0)));
  EXPECT_FALSE(IsContextMenuKey(Key(GDK_KEY_F10, GDK_SHIFT_MASK | GDK_CONTROL_MASK)));
}

TEST(KeyTranslation, EveryPressOfTheRightButtonIsADownOrDoubleClickAndTheReleaseAnUp) {
  EXPECT_EQ(MouseMessage(Button(GDK_BUTTON_PRESS, 3))->message, kWmRButtonDown);
  EXPECT_EQ(MouseMessage(Button(GDK_2BUTTON_PRESS, 3))->message, kWmRButtonDblClk);
  EXPECT_EQ(MouseMessage(Button(GDK_3BUTTON_PRESS, 3))->message, kWmRButtonDblClk);
  EXPECT_EQ(MouseMessage(Button(GDK_BUTTON_RELEASE, 3))->message, kWmRButtonUp);
  EXPECT_EQ(MouseMessage(Button(GDK_BUTTON_PRESS, 1))->message, kWmLButtonDown);
  EXPECT_FALSE(MouseMessage(Button(GDK_BUTTON_PRESS, 2)).has_value());
}

}  // namespace
}  // namespace zorvel::gtk
