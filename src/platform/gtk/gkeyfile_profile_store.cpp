// GLib GKeyFile: the per-user integer settings in one key file, one group
// per registry key.
#include "platform/gtk/gkeyfile_profile_store.h"
#include "platform/gtk/glib_owners.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace zorvel {

namespace {

struct KeyFileDeleter {
  void operator()(GKeyFile* file) const { g_key_file_unref(file); }
};
using KeyFile = std::unique_ptr<GKeyFile, KeyFileDeleter>;

// The file as it is on disk, comments and other groups kept so that a write
// changes one value only.  Empty when the file does not exist yet or its text
// is not a key file (a broken file holds nothing that could be kept);
// nullptr when it cannot be read at all, so that a write does not replace
// values it could not see.
KeyFile Load(const std::string& path) {
  KeyFile file(g_key_file_new());
  GError* error = nullptr;
  if (g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_KEEP_COMMENTS, &error)) {
    return file;
  }
  const bool missing = error->domain == G_FILE_ERROR && error->code == G_FILE_ERROR_NOENT;
  const bool broken = error->domain == G_KEY_FILE_ERROR &&
                      (error->code == G_KEY_FILE_ERROR_PARSE ||
                       error->code == G_KEY_FILE_ERROR_UNKNOWN_ENCODING);
  g_error_free(error);
  if (!missing && !broken) return nullptr;
  return KeyFile(g_key_file_new());
}

}  // namespace

GKeyFileProfileStore::GKeyFileProfileStore(std::string keyFilePath) : path_(std::move(keyFilePath)) {}

std::string GKeyFileProfileStore::DefaultKeyFilePath() {
  GText path(
      g_build_filename(g_get_user_config_dir(), "zorvel", "profile.ini", nullptr));
  return path.get();
}

void GKeyFileProfileStore::SetRegistryKey(TextView company, TextView application) {
  keyPrefix_ = "Software\\" + ToUtf8(company) + "\\" + ToUtf8(application) + "\\";
}

std::string GKeyFileProfileStore::GroupName(TextView section) const {
  return keyPrefix_ + ToUtf8(section);
}

int GKeyFileProfileStore::GetProfileInt(TextView section, TextView entry, int defaultValue) {
  KeyFile file = Load(path_);
  if (!file) return defaultValue;
  GError* error = nullptr;
  const gint64 stored = g_key_file_get_int64(file.get(), GroupName(section).c_str(),
                                             ToUtf8(entry).c_str(), &error);
  if (error) {
    g_error_free(error);
    return defaultValue;
  }
  if (stored < INT32_MIN || stored > static_cast<gint64>(UINT32_MAX)) return defaultValue;
  // The 32 bits of the value, read as signed.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(stored));
}

bool GKeyFileProfileStore::WriteProfileInt(TextView section, TextView entry, int value) {
  GText folder(g_path_get_dirname(path_.c_str()));
  if (g_mkdir_with_parents(folder.get(), 0700) != 0) return false;
  KeyFile file = Load(path_);
  if (!file) return false;
  g_key_file_set_int64(file.get(), GroupName(section).c_str(), ToUtf8(entry).c_str(), value);
  // g_key_file_save_to_file writes through g_file_set_contents: a temporary
  // file beside this one, flushed, then renamed over it.
  return g_key_file_save_to_file(file.get(), path_.c_str(), nullptr);
}

}  // namespace zorvel
