// A recording fake of the platform seam.  Every call that acts on the
// outside world is appended to one shared CallLog as a readable line, so a
// test can check which calls were made and in which order across all of the
// services; what the calls return is set up in the fakes' public members.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zorvel::testing {

std::string Utf8(TextView text);

struct CallLog {
  std::vector<std::string> calls;
  void Add(std::string line) { calls.push_back(std::move(line)); }
  // The lines that begin with `prefix`, in order.
  std::vector<std::string> Matching(const std::string& prefix) const;
  int Count(const std::string& prefix) const {
    return static_cast<int>(Matching(prefix).size());
  }
  void Clear() { calls.clear(); }
};

struct FakeWindow {
  WindowHandle handle = 0;
  Text title;
  bool iconic = false;
};

struct CopyDataRecord {
  WindowHandle window = 0;
  std::uintptr_t dwData = 0;
  std::vector<std::uint8_t> data;
};

struct KeyMessage {
  WindowHandle window = 0;
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::int32_t lParam = 0;
};

class FakeWindowSystem : public IWindowSystem {
 public:
  explicit FakeWindowSystem(CallLog& log) : log_(log) {}
  // Top of the stacking order first.
  std::vector<FakeWindow> windows;
  std::vector<CopyDataRecord> copyData;
  std::vector<KeyMessage> keys;

  void EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) override;
  Text GetWindowText(WindowHandle window) override;
  bool IsIconic(WindowHandle window) override;
  void RestoreWindow(WindowHandle window) override;
  void SetForegroundWindow(WindowHandle window) override;
  bool SendCopyData(WindowHandle window, std::uintptr_t dwData,
                    const std::vector<std::uint8_t>& data) override;
  bool PostKeyMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::int32_t lParam) override;
  WindowHandle FindWindowByTitle(TextView title) override;

 private:
  FakeWindow* Lookup(WindowHandle window);
  CallLog& log_;
};

class FakeSystem : public ISystem {
 public:
  explicit FakeSystem(CallLog& log) : log_(log) {}
  std::optional<Text> moduleFileName = Text(u"C:\\Tools\\Menu\\zorvel.exe");
  ScreenSize screen{1920, 1080};
  std::vector<Text> messages;  // every message box, in order

  std::optional<Text> GetModuleFileName() override;
  ScreenSize GetScreenSize() override;
  void MessageBox(TextView text) override;
  void ShellOpen(TextView file, int show) override;
  // UTF-8, like the Linux backend.
  std::string ToProgramText(TextView program) override;
  void StartProgram(const std::string& commandLine, int show) override;
  void Sleep(int milliseconds) override;
  // ASCII bytes map to themselves; other bytes to U+FFFD.
  Text DecodeCodePage932(std::string_view bytes) override;

 private:
  CallLog& log_;
};

// An in-memory file system.  Paths are compared exactly as given.
class FakeFileSystem : public IFileSystem {
 public:
  explicit FakeFileSystem(CallLog& log) : log_(log) {}
  std::map<Text, std::vector<std::uint8_t>> files;
  std::set<Text> directories;
  // Folders that CreateDirectory refuses to create.
  std::set<Text> refuseDirectories;
  // Paths that CreateFileForWrite refuses to open.
  std::set<Text> refuseOpen;
  // When set, a written file fails once it would hold more than this many
  // bytes (a full disk).
  std::optional<std::size_t> diskFullAfter;
  // Paths whose Close reports that the data did not all reach the disk.
  std::set<Text> failClose;
  // Destinations onto which ReplaceFile refuses to move a file.
  std::set<Text> refuseReplace;

  void AddFile(TextView path, std::string_view content);
  std::optional<std::string> Content(TextView path) const;

  std::optional<std::vector<std::uint8_t>> ReadFile(TextView path) override;
  bool PathIsDirectory(TextView path) override;
  bool CreateDirectory(TextView path) override;
  bool CopyFile(TextView source, TextView destination, bool failIfExists) override;
  std::unique_ptr<IWritableFile> CreateFileForWrite(TextView path) override;
  bool ReplaceFile(TextView from, TextView to) override;
  bool DeleteFile(TextView path) override;

 private:
  friend class FakeWritableFile;
  CallLog& log_;
};

struct FakeResponse {
  OpenUrlResult::Outcome outcome = OpenUrlResult::Outcome::kOpened;
  int status = 200;
  std::string body;
  // Announced length; -1 for none.  Defaults to the body's size.
  std::optional<std::int64_t> contentLength;
  // The transfer breaks (Read returns -1) after this many bytes.
  std::optional<std::size_t> breakAfter;
  std::uint32_t errorCode = 0;
  Text description;
};

// URLs not listed fail like an unresolvable host (error 12007).
class FakeInternet : public IInternet {
 public:
  explicit FakeInternet(CallLog& log) : log_(log) {}
  std::map<Text, FakeResponse> responses;
  std::unique_ptr<IInternetSession> OpenSession() override;

 private:
  friend class FakeInternetSession;
  CallLog& log_;
};

class FakeProfileStore : public IProfileStore {
 public:
  explicit FakeProfileStore(CallLog& log) : log_(log) {}
  // Keyed by company\application\section\entry.
  std::map<std::string, int> values;
  std::string company;
  std::string application;

  void SetRegistryKey(TextView company, TextView application) override;
  int GetProfileInt(TextView section, TextView entry, int defaultValue) override;
  bool WriteProfileInt(TextView section, TextView entry, int value) override;

 private:
  std::string Key(TextView section, TextView entry) const;
  CallLog& log_;
};

// All fakes around one log, and the Platform that hands them out.
struct FakePlatform {
  CallLog log;
  FakeWindowSystem windows{log};
  FakeSystem system{log};
  FakeFileSystem files{log};
  FakeInternet internet{log};
  FakeProfileStore profile{log};
  Platform platform{windows, system, files, internet, profile};
};

}  // namespace zorvel::testing
