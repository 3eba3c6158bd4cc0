// A fresh folder under the system's temporary folder, removed with all its
// content when the object goes.
#pragma once

#include <string>

namespace zorvel::testing {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string Sub(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Small file helpers for tests.
bool WriteTextFile(const std::string& path, const std::string& content);
// The whole file, or "<missing>" when it cannot be read.
std::string ReadTextFile(const std::string& path);
bool Exists(const std::string& path);

}  // namespace zorvel::testing
