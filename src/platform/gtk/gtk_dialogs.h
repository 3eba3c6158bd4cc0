// GTK3 + Pango: shows a dialog template (the About box, the home address
// dialog) as a modal GtkDialog.  Controls sit where the template puts them,
// dialog units converted with the dialog font's average character size; the
// tab order is the template order and the first tab stop has the focus.
#pragma once

#include <gtk/gtk.h>

#include "platform/dialogs.h"

namespace zorvel::gtk {

class GtkDialogRunner : public IDialogRunner {
 public:
  // The window that owns every dialog while it runs (the main frame);
  // null before it exists.
  void SetOwner(GtkWindow* owner) { owner_ = owner; }

  int DoModal(const DialogTemplate& dialog, IDialogEvents& events) override;

 private:
  GtkWindow* owner_ = nullptr;
};

}  // namespace zorvel::gtk
