// GdkPixbuf: the program's icon, built into the program (see gtk_app_icon.h).
#include "platform/gtk/gtk_app_icon.h"

#include <cstring>

#include "platform/gtk/app_icon_svg.h"

namespace zorvel::gtk {

GdkPixbuf* LoadAppIcon(int size) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("svg", nullptr);
  if (loader == nullptr) return nullptr;
  gdk_pixbuf_loader_set_size(loader, size, size);
  const auto* data = reinterpret_cast<const guchar*>(kAppIconSvg);
  const bool written = gdk_pixbuf_loader_write(loader, data, std::strlen(kAppIconSvg), nullptr);
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = nullptr;
  if (written && closed) {
    pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr) g_object_ref(pixbuf);
  }
  g_object_unref(loader);
  return pixbuf;
}

}  // namespace zorvel::gtk
