// GTK3 + Pango: dialog templates shown as modal GtkDialogs (see gtk_dialogs.h).
#include "platform/gtk/gtk_dialogs.h"

#include <cstring>
#include <map>
#include <vector>

#include "platform/gtk/gtk_app_icon.h"

namespace zorvel::gtk {
namespace {

// The average character width and the height of the dialog's font: a
// dialog unit is a quarter of the one across and an eighth of the other.
struct BaseUnits {
  double x = 6.0;
  double y = 13.0;
};

BaseUnits MeasureBaseUnits(GtkWidget* widget) {
  BaseUnits units;
  PangoLayout* layout = gtk_widget_create_pango_layout(
      widget, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int width = 0, height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  if (width > 0) units.x = (width / 26.0 + 1.0) / 2.0;
  if (height > 0) units.y = height;
  return units;
}

// UTF-16 code units of UTF-8 text: characters beyond the Basic Multilingual
// Plane count twice, as the limit is in UTF-16 code units.
long Utf16Length(const char* utf8, long bytes) {
  long units = 0;
  const char* end = bytes < 0 ? nullptr : utf8 + bytes;
  for (const char* p = utf8; *p != '\0' && (end == nullptr || p < end); p = g_utf8_next_char(p)) {
    units += g_utf8_get_char(p) > 0xFFFF ? 2 : 1;
  }
  return units;
}

// An edit field's input limit: text typed or pasted beyond it is cut.
void OnLimitedInsert(GtkEditable* editable, const gchar* text, gint length, gint* position,
                     gpointer limitPointer) {
  const long limit = GPOINTER_TO_INT(limitPointer);
  gchar* current = gtk_editable_get_chars(editable, 0, -1);
  const long used = Utf16Length(current, -1);
  g_free(current);
  const long room = limit - used;
  const long wanted = Utf16Length(text, length);
  if (wanted <= room) return;
  // Keep as many whole characters of the insertion as fit.
  g_signal_stop_emission_by_name(editable, "insert-text");
  const char* end = text + (length < 0 ? static_cast<gint>(strlen(text)) : length);
  const char* cut = text;
  long units = 0;
  while (cut < end) {
    const long next = units + (g_utf8_get_char(cut) > 0xFFFF ? 2 : 1);
    if (next > room) break;
    units = next;
    cut = g_utf8_next_char(cut);
  }
  if (cut == text) {
    gtk_widget_error_bell(GTK_WIDGET(editable));
    return;
  }
  g_signal_handlers_block_by_func(editable, reinterpret_cast<gpointer>(OnLimitedInsert),
                                  limitPointer);
  gtk_editable_insert_text(editable, text, static_cast<gint>(cut - text), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<gpointer>(OnLimitedInsert),
                                    limitPointer);
}

class GtkDialogControls : public IDialogControls {
 public:
  void Add(int id, GtkWidget* widget) {
    if (id != -1) widgets_[id] = widget;
  }

  Text GetItemText(int controlId) override {
    GtkWidget* widget = Find(controlId);
    if (widget == nullptr) return {};
    if (GTK_IS_ENTRY(widget)) return FromUtf8(gtk_entry_get_text(GTK_ENTRY(widget)));
    if (GTK_IS_LABEL(widget)) return FromUtf8(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_BUTTON(widget)) {
      const char* label = gtk_button_get_label(GTK_BUTTON(widget));
      return FromUtf8(label != nullptr ? label : "");
    }
    return {};
  }

  void SetItemText(int controlId, TextView text) override {
    GtkWidget* widget = Find(controlId);
    if (widget == nullptr) return;
    const std::string utf8 = ToUtf8(text);
    if (GTK_IS_ENTRY(widget)) {
      gtk_entry_set_text(GTK_ENTRY(widget), utf8.c_str());
    } else if (GTK_IS_LABEL(widget)) {
      gtk_label_set_text(GTK_LABEL(widget), utf8.c_str());
    } else if (GTK_IS_BUTTON(widget)) {
      gtk_button_set_label(GTK_BUTTON(widget), utf8.c_str());
    }
  }

  void LimitText(int controlId, int maxChars) override {
    GtkWidget* widget = Find(controlId);
    if (widget == nullptr || !GTK_IS_ENTRY(widget)) return;
    g_signal_connect(widget, "insert-text", G_CALLBACK(OnLimitedInsert),
                     GINT_TO_POINTER(maxChars));
  }

 private:
  GtkWidget* Find(int id) {
    auto it = widgets_.find(id);
    return it == widgets_.end() ? nullptr : it->second;
  }

  std::map<int, GtkWidget*> widgets_;
};

GtkWidget* MakeControl(const DialogControl& control) {
  const std::string text = ToUtf8(control.text);
  switch (control.kind) {
    case DialogControlKind::kDefPushButton:
    case DialogControlKind::kPushButton:
      return gtk_button_new_with_label(text.c_str());
    case DialogControlKind::kEdit: {
      GtkWidget* entry = gtk_entry_new();
      gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
      gtk_entry_set_text(GTK_ENTRY(entry), text.c_str());
      return entry;
    }
    case DialogControlKind::kStatic: {
      GtkWidget* label = gtk_label_new(text.c_str());
      gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label), 0.0f);
      return label;
    }
    case DialogControlKind::kIcon: {
      GdkPixbuf* pixbuf = LoadAppIcon(32);
      GtkWidget* image = pixbuf != nullptr ? gtk_image_new_from_pixbuf(pixbuf)
                                           : gtk_image_new_from_icon_name("zorvel", GTK_ICON_SIZE_DND);
      if (pixbuf != nullptr) g_object_unref(pixbuf);
      return image;
    }
  }
  return gtk_label_new("");
}

bool IsTabStop(const DialogControl& control) {
  constexpr std::uint32_t kWsTabStop = 0x00010000;
  return (control.style & kWsTabStop) != 0;
}

}  // namespace

int GtkDialogRunner::DoModal(const DialogTemplate& dialog, IDialogEvents& events) {
  GtkWidget* window = gtk_dialog_new();
  gtk_window_set_title(GTK_WINDOW(window), ToUtf8(dialog.caption).c_str());
  gtk_window_set_modal(GTK_WINDOW(window), TRUE);
  gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
  gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER_ON_PARENT);
  if (owner_ != nullptr) gtk_window_set_transient_for(GTK_WINDOW(window), owner_);

  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(window));
  gtk_container_set_border_width(GTK_CONTAINER(area), 0);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_box_pack_start(GTK_BOX(area), fixed, TRUE, TRUE, 0);
  const BaseUnits units = MeasureBaseUnits(window);
  auto px = [](int du, double base, int per) { return static_cast<int>(du * base / per + 0.5); };
  gtk_widget_set_size_request(fixed, px(dialog.width, units.x, 4), px(dialog.height, units.y, 8));

  GtkDialogControls controls;
  GList* focusChain = nullptr;
  GtkWidget* firstTabStop = nullptr;
  for (const DialogControl& control : dialog.controls) {
    GtkWidget* widget = MakeControl(control);
    gtk_widget_set_size_request(widget, px(control.width, units.x, 4), px(control.height, units.y, 8));
    gtk_fixed_put(GTK_FIXED(fixed), widget, px(control.x, units.x, 4), px(control.y, units.y, 8));
    controls.Add(control.id, widget);
    if (control.kind == DialogControlKind::kDefPushButton ||
        control.kind == DialogControlKind::kPushButton) {
      // Buttons end the dialog with their id: OK asks the dialog first.
      const int response = control.id == kIdOk ? GTK_RESPONSE_OK
                           : control.id == kIdCancel ? GTK_RESPONSE_CANCEL
                                                     : control.id;
      g_object_set_data(G_OBJECT(widget), "zorvel-response", GINT_TO_POINTER(response));
      g_signal_connect(widget, "clicked", G_CALLBACK(+[](GtkButton* button, gpointer dlg) {
                         gtk_dialog_response(GTK_DIALOG(dlg),
                                             GPOINTER_TO_INT(g_object_get_data(
                                                 G_OBJECT(button), "zorvel-response")));
                       }),
                       window);
    }
    if (control.kind == DialogControlKind::kDefPushButton) {
      gtk_widget_set_can_default(widget, TRUE);
      gtk_window_set_default(GTK_WINDOW(window), widget);
    }
    if (IsTabStop(control)) {
      focusChain = g_list_append(focusChain, widget);
      if (firstTabStop == nullptr) firstTabStop = widget;
    }
  }
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  gtk_container_set_focus_chain(GTK_CONTAINER(fixed), focusChain);
  G_GNUC_END_IGNORE_DEPRECATIONS
  g_list_free(focusChain);

  events.OnInitDialog(controls);
  gtk_widget_show_all(window);
  if (firstTabStop != nullptr) gtk_widget_grab_focus(firstTabStop);

  int result = kIdCancel;
  for (;;) {
    const int response = gtk_dialog_run(GTK_DIALOG(window));
    if (response == GTK_RESPONSE_OK) {
      // A refused exchange has shown its message; the dialog stays open.
      if (!events.OnOK(controls)) continue;
      result = kIdOk;
    }
    // Cancel, Escape and the close box end the dialog without an exchange.
    break;
  }
  gtk_widget_destroy(window);
  return result;
}

}  // namespace zorvel::gtk
