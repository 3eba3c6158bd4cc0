// GLib/GObject: owners that free GLib memory and drop object references when
// they go out of scope, so that every path out of a function releases them.
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <memory>

namespace zorvel {

struct GFreeDeleter {
  void operator()(void* p) const { g_free(p); }
};
// A string GLib allocated (g_build_filename, g_convert, ...).
using GText = std::unique_ptr<char, GFreeDeleter>;

struct GStrvDeleter {
  void operator()(gchar** strv) const { g_strfreev(strv); }
};

struct GObjectDeleter {
  void operator()(gpointer object) const { g_object_unref(object); }
};

}  // namespace zorvel
