// GLib and std::filesystem: temporary folders and small files for tests.
#include "gtk/support/temp_folder.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zorvel::testing {

TempFolder::TempFolder() {
  GError* error = nullptr;
  char* made = g_dir_make_tmp("zorvel-test-XXXXXX", &error);
  if (!made) {
    ADD_FAILURE() << "cannot make a temporary folder: " << error->message;
    g_error_free(error);
    return;
  }
  path_ = made;
  g_free(made);
}

TempFolder::~TempFolder() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool WriteTextFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out);
}

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "<missing>";
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

}  // namespace zorvel::testing
