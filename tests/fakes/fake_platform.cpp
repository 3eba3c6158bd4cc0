#include "fakes/fake_platform.h"

#include <algorithm>

namespace zorvel::testing {

std::string Utf8(TextView text) { return ToUtf8(text); }

std::vector<std::string> CallLog::Matching(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

// --- windows -------------------------------------------------------------

FakeWindow* FakeWindowSystem::Lookup(WindowHandle window) {
  for (auto& w : windows)
    if (w.handle == window) return &w;
  return nullptr;
}

void FakeWindowSystem::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) {
  log_.Add("EnumTopLevelWindows");
  // Copy the handles: a visitor may not change the list under us.
  std::vector<WindowHandle> handles;
  for (const auto& w : windows) handles.push_back(w.handle);
  for (auto h : handles)
    if (!visit(h)) return;
}

Text FakeWindowSystem::GetWindowText(WindowHandle window) {
  log_.Add("GetWindowText " + std::to_string(window));
  auto* w = Lookup(window);
  if (!w) return Text();
  return w->title.substr(0, 299);
}

bool FakeWindowSystem::IsIconic(WindowHandle window) {
  log_.Add("IsIconic " + std::to_string(window));
  auto* w = Lookup(window);
  return w && w->iconic;
}

void FakeWindowSystem::RestoreWindow(WindowHandle window) {
  log_.Add("RestoreWindow " + std::to_string(window));
  if (auto* w = Lookup(window)) w->iconic = false;
}

void FakeWindowSystem::SetForegroundWindow(WindowHandle window) {
  log_.Add("SetForegroundWindow " + std::to_string(window));
}

bool FakeWindowSystem::SendCopyData(WindowHandle window, std::uintptr_t dwData,
                                    const std::vector<std::uint8_t>& data) {
  log_.Add("SendCopyData " + std::to_string(window) + " " + std::to_string(dwData) + " " +
           std::to_string(data.size()));
  copyData.push_back({window, dwData, data});
  return Lookup(window) != nullptr;
}

bool FakeWindowSystem::PostKeyMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::int32_t lParam) {
  log_.Add("PostKeyMessage " + std::to_string(window) + " " + std::to_string(message) + " " +
           std::to_string(wParam) + " " + std::to_string(lParam));
  keys.push_back({window, message, wParam, lParam});
  return Lookup(window) != nullptr;
}

WindowHandle FakeWindowSystem::FindWindowByTitle(TextView title) {
  log_.Add("FindWindowByTitle " + Utf8(title));
  for (const auto& w : windows)
    if (w.title == title) return w.handle;
  return 0;
}

// --- system --------------------------------------------------------------

std::optional<Text> FakeSystem::GetModuleFileName() {
  log_.Add("GetModuleFileName");
  return moduleFileName;
}

ScreenSize FakeSystem::GetScreenSize() {
  log_.Add("GetScreenSize");
  return screen;
}

void FakeSystem::MessageBox(TextView text) {
  log_.Add("MessageBox " + Utf8(text));
  messages.emplace_back(text);
}

void FakeSystem::ShellOpen(TextView file, int show) {
  log_.Add("ShellOpen " + Utf8(file) + " " + std::to_string(show));
}

std::string FakeSystem::ToProgramText(TextView program) { return ToUtf8(program); }

void FakeSystem::StartProgram(const std::string& commandLine, int show) {
  log_.Add("StartProgram " + commandLine + " " + std::to_string(show));
}

void FakeSystem::Sleep(int milliseconds) { log_.Add("Sleep " + std::to_string(milliseconds)); }

Text FakeSystem::DecodeCodePage932(std::string_view bytes) {
  Text out;
  for (unsigned char b : bytes) out.push_back(b < 0x80 ? b : 0xFFFD);
  return out;
}

// --- files ---------------------------------------------------------------

class FakeWritableFile : public IWritableFile {
 public:
  FakeWritableFile(FakeFileSystem& fs, Text path) : fs_(fs), path_(std::move(path)) {}
  ~FakeWritableFile() override {
    if (!closed_) Close();
  }
  bool Write(const std::uint8_t* data, std::size_t size) override {
    auto& content = fs_.files[path_];
    if (fs_.diskFullAfter && content.size() + size > *fs_.diskFullAfter) {
      content.insert(content.end(), data, data + (*fs_.diskFullAfter - content.size()));
      fs_.log_.Add("Write " + Utf8(path_) + " failed");
      return false;
    }
    content.insert(content.end(), data, data + size);
    return true;
  }
  bool Close() override {
    if (closed_) return true;
    fs_.log_.Add("CloseFile " + Utf8(path_));
    closed_ = true;
    return fs_.failClose.count(path_) == 0;
  }

 private:
  FakeFileSystem& fs_;
  Text path_;
  bool closed_ = false;
};

void FakeFileSystem::AddFile(TextView path, std::string_view content) {
  files[Text(path)] = std::vector<std::uint8_t>(content.begin(), content.end());
}

std::optional<std::string> FakeFileSystem::Content(TextView path) const {
  auto it = files.find(Text(path));
  if (it == files.end()) return std::nullopt;
  return std::string(it->second.begin(), it->second.end());
}

std::optional<std::vector<std::uint8_t>> FakeFileSystem::ReadFile(TextView path) {
  log_.Add("ReadFile " + Utf8(path));
  auto it = files.find(Text(path));
  if (it == files.end()) return std::nullopt;
  return it->second;
}

bool FakeFileSystem::PathIsDirectory(TextView path) {
  log_.Add("PathIsDirectory " + Utf8(path));
  return directories.count(Text(path)) > 0;
}

bool FakeFileSystem::CreateDirectory(TextView path) {
  log_.Add("CreateDirectory " + Utf8(path));
  if (refuseDirectories.count(Text(path)) || directories.count(Text(path))) return false;
  directories.insert(Text(path));
  return true;
}

bool FakeFileSystem::CopyFile(TextView source, TextView destination, bool failIfExists) {
  log_.Add("CopyFile " + Utf8(source) + " " + Utf8(destination) + (failIfExists ? " 1" : " 0"));
  auto it = files.find(Text(source));
  if (it == files.end()) return false;
  if (failIfExists && files.count(Text(destination))) return false;
  files[Text(destination)] = it->second;
  return true;
}

std::unique_ptr<IWritableFile> FakeFileSystem::CreateFileForWrite(TextView path) {
  log_.Add("CreateFileForWrite " + Utf8(path));
  if (refuseOpen.count(Text(path))) return nullptr;
  files[Text(path)].clear();
  return std::make_unique<FakeWritableFile>(*this, Text(path));
}

bool FakeFileSystem::ReplaceFile(TextView from, TextView to) {
  log_.Add("ReplaceFile " + Utf8(from) + " " + Utf8(to));
  if (refuseReplace.count(Text(to))) return false;
  auto it = files.find(Text(from));
  if (it == files.end()) return false;
  files[Text(to)] = std::move(it->second);
  files.erase(Text(from));
  return true;
}

bool FakeFileSystem::DeleteFile(TextView path) {
  log_.Add("DeleteFile " + Utf8(path));
  return files.erase(Text(path)) > 0;
}

// --- internet ------------------------------------------------------------

namespace {

class FakeStream : public IInternetStream {
 public:
  FakeStream(CallLog& log, const FakeResponse& r) : log_(log), response_(r) {}
  ~FakeStream() override { log_.Add("CloseStream"); }
  int Read(std::uint8_t* buffer, std::size_t size) override {
    std::size_t limit = response_.body.size();
    if (response_.breakAfter && pos_ >= *response_.breakAfter) return -1;
    if (response_.breakAfter) limit = std::min(limit, *response_.breakAfter);
    std::size_t n = std::min(size, limit - pos_);
    std::copy_n(response_.body.data() + pos_, n, buffer);
    pos_ += n;
    // A short read before the break point is reported on the next call.
    return static_cast<int>(n);
  }
  int StatusCode() const override { return response_.status; }
  std::int64_t ContentLength() const override {
    return response_.contentLength ? *response_.contentLength
                                   : static_cast<std::int64_t>(response_.body.size());
  }

 private:
  CallLog& log_;
  FakeResponse response_;
  std::size_t pos_ = 0;
};

}  // namespace

class FakeInternetSession : public IInternetSession {
 public:
  explicit FakeInternetSession(FakeInternet& net) : net_(net) {}
  ~FakeInternetSession() override { net_.log_.Add("CloseSession"); }
  OpenUrlResult OpenUrl(TextView url) override {
    net_.log_.Add("OpenUrl " + Utf8(url));
    OpenUrlResult result;
    auto it = net_.responses.find(Text(url));
    if (it == net_.responses.end()) {
      result.outcome = OpenUrlResult::Outcome::kException;
      result.errorCode = 12007;
      result.description = u"The server name or address could not be resolved";
      return result;
    }
    const FakeResponse& r = it->second;
    result.outcome = r.outcome;
    result.errorCode = r.errorCode;
    result.description = r.description;
    if (r.outcome == OpenUrlResult::Outcome::kOpened)
      result.stream = std::make_unique<FakeStream>(net_.log_, r);
    return result;
  }

 private:
  FakeInternet& net_;
};

std::unique_ptr<IInternetSession> FakeInternet::OpenSession() {
  log_.Add("OpenSession");
  return std::make_unique<FakeInternetSession>(*this);
}

// --- profile -------------------------------------------------------------

void FakeProfileStore::SetRegistryKey(TextView c, TextView a) {
  log_.Add("SetRegistryKey " + Utf8(c) + " " + Utf8(a));
  company = Utf8(c);
  application = Utf8(a);
}

std::string FakeProfileStore::Key(TextView section, TextView entry) const {
  return company + "\\" + application + "\\" + Utf8(section) + "\\" + Utf8(entry);
}

int FakeProfileStore::GetProfileInt(TextView section, TextView entry, int defaultValue) {
  log_.Add("GetProfileInt " + Utf8(section) + " " + Utf8(entry) + " " +
           std::to_string(defaultValue));
  auto it = values.find(Key(section, entry));
  return it == values.end() ? defaultValue : it->second;
}

bool FakeProfileStore::WriteProfileInt(TextView section, TextView entry, int value) {
  log_.Add("WriteProfileInt " + Utf8(section) + " " + Utf8(entry) + " " + std::to_string(value));
  values[Key(section, entry)] = value;
  return true;
}

}  // namespace zorvel::testing
