// GLib (file names, user folders, directory listing): drive C: kept in one
// folder of the Linux file system.
#include "platform/gtk/c_drive.h"
#include "platform/gtk/glib_owners.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace zorvel {

namespace {

struct GDirDeleter {
  void operator()(GDir* dir) const { g_dir_close(dir); }
};

std::string Join(const std::string& folder, const std::string& name) {
  return folder.ends_with('/') ? folder + name : folder + "/" + name;
}

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// One name in the file-name encoding; nullopt when it cannot be expressed.
std::optional<std::string> ToFileName(TextView name) {
  const std::string utf8 = ToUtf8(name);
  gsize written = 0;
  GText converted(g_filename_from_utf8(utf8.data(), static_cast<gssize>(utf8.size()), nullptr,
                                          &written, nullptr));
  if (!converted) return std::nullopt;
  return std::string(converted.get(), written);
}

std::string CaseFolded(const char* utf8) {
  GText folded(g_utf8_casefold(utf8, -1));
  return folded ? std::string(folded.get()) : std::string();
}

// The entry of `folder` whose name equals `name` but for case; the least of
// them in byte order when several do, so the choice does not depend on the
// order of the listing.  nullopt when none does.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name) {
  if (!g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) return std::nullopt;
  std::unique_ptr<GDir, GDirDeleter> dir(g_dir_open(folder.c_str(), 0, nullptr));
  if (!dir) return std::nullopt;
  const std::string wanted = CaseFolded(name.c_str());
  std::optional<std::string> found;
  while (const char* entry = g_dir_read_name(dir.get())) {
    if (!g_utf8_validate(entry, -1, nullptr)) continue;
    if (CaseFolded(entry) != wanted) continue;
    if (!found || std::string(entry) < *found) found = entry;
  }
  return found;
}

}  // namespace

ProgramPath ClassifyProgramPath(TextView path) {
  ProgramPath result;
  // A NUL would end the path early in every system call.
  if (path.find(u'\0') != TextView::npos) return result;
  const Text slashed = Replace(path, u"\\", u"/");

  if (slashed.size() >= 2 && slashed[1] == u':' && IsAsciiLetter(slashed[0])) {
    if (slashed[0] != u'C' && slashed[0] != u'c') return result;
    result.kind = ProgramPath::Kind::kDriveC;
    std::size_t start = 2;
    while (start <= slashed.size()) {
      std::size_t end = slashed.find(u'/', start);
      if (end == Text::npos) end = slashed.size();
      const TextView name = TextView(slashed).substr(start, end - start);
      if (name == u"..") {
        if (!result.components.empty()) result.components.pop_back();
      } else if (!name.empty() && name != u".") {
        result.components.emplace_back(name);
      }
      start = end + 1;
    }
    return result;
  }
  if (slashed.size() >= 2 && slashed[0] == u'/' && slashed[1] == u'/') return result;
  if (!slashed.empty() && slashed[0] == u'/') {
    result.kind = ProgramPath::Kind::kNativeAbsolute;
    result.native = slashed;
  }
  return result;
}

CDrive::CDrive(std::string rootFolder) {
  GText absolute(g_canonicalize_filename(rootFolder.c_str(), nullptr));
  root_ = absolute.get();
}

std::string CDrive::DefaultRootFolder() {
  const char* configured = g_getenv("ZORVEL_C_DRIVE");
  if (configured != nullptr && configured[0] != '\0') return configured;
  GText folder(g_build_filename(g_get_user_data_dir(), "zorvel", "c-drive", nullptr));
  return folder.get();
}

bool CDrive::EnsureRootExists() const { return g_mkdir_with_parents(root_.c_str(), 0755) == 0; }

std::optional<NativePath> CDrive::Map(TextView path) const {
  const ProgramPath sorted = ClassifyProgramPath(path);
  switch (sorted.kind) {
    case ProgramPath::Kind::kUnsupported:
      return std::nullopt;
    case ProgramPath::Kind::kNativeAbsolute: {
      std::optional<std::string> native = ToFileName(sorted.native);
      if (!native) return std::nullopt;
      return NativePath{std::move(*native), false, false};
    }
    case ProgramPath::Kind::kDriveC:
      break;
  }
  std::string native = root_;
  bool exists = true;  // every folder so far exists, so a listing may help
  for (const Text& component : sorted.components) {
    std::optional<std::string> name = ToFileName(component);
    if (!name) return std::nullopt;
    std::string exact = Join(native, *name);
    if (exists && !g_file_test(exact.c_str(), G_FILE_TEST_EXISTS)) {
      if (std::optional<std::string> other = FindIgnoringCase(native, *name)) {
        exact = Join(native, *other);
      } else {
        exists = false;
      }
    }
    native = std::move(exact);
  }
  return NativePath{std::move(native), true, sorted.components.empty()};
}

}  // namespace zorvel
