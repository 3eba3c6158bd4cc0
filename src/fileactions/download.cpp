#include "fileactions/download.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "fileactions/open_run_copy.h"
#include "res/strings.h"

namespace zorvel {

namespace {

// The body passes through one block of this size: one write per read, and a
// read that yields less than a full block is the last one.
constexpr std::size_t kTransferBlockSize = 1024;
// The client's error description is shown with at most this many characters.
constexpr std::size_t kMaxErrorDescription = 511;
// The body is written beside the destination under this suffix and moved
// onto the destination only once all of it is on disk.
constexpr char16_t kTempSuffix[] = u".zorvel-part";

Text FormatOpenUrlMessage(std::uint32_t errorCode, TextView description) {
  const TextView format = res::kMsgOpenUrlExceptionFormat;
  // The code is shown as the signed decimal the message always showed.
  const Text code = Ascii(std::to_string(static_cast<std::int32_t>(errorCode)));
  const Text shortened(description.substr(0, kMaxErrorDescription));
  // Filled in one pass, so that a "%d" or "%s" inside the description stays
  // as it is.
  Text out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u'd') {
      out += code;
      ++i;
    } else if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      out += shortened;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// A status of 0 means the URL was not HTTP and carries no status.  Anything
// outside 2xx is an error page or a redirect that was not followed to its
// end, not the resource asked for.
bool IsSuccessStatus(int status) { return status == 0 || (status >= 200 && status < 300); }

// Deletes the temporary file when the download gives up, unless the file has
// been moved onto the destination.  Declared before the file itself, so the
// file is closed before it is deleted.
class TempFileRemover {
 public:
  TempFileRemover(IFileSystem& files, Text path) : files_(files), path_(std::move(path)) {}
  TempFileRemover(const TempFileRemover&) = delete;
  TempFileRemover& operator=(const TempFileRemover&) = delete;
  ~TempFileRemover() {
    if (!kept_) files_.DeleteFile(path_);
  }
  void Keep() { kept_ = true; }

 private:
  IFileSystem& files_;
  Text path_;
  bool kept_ = false;
};

}  // namespace

int DownloadFile(Platform& platform, Text url, Text localPath) {
  // Declared in the reverse of their closing order: on every path out the
  // local file is closed first, then the stream, then the session.
  std::unique_ptr<IInternetSession> session = platform.internet.OpenSession();
  if (!session) return 0;

  // The request leaves the machine here, before the local path is examined.
  OpenUrlResult opened = session->OpenUrl(url);
  if (opened.outcome == OpenUrlResult::Outcome::kException) {
    platform.system.MessageBox(FormatOpenUrlMessage(opened.errorCode, opened.description));
    return 0;
  }
  std::unique_ptr<IInternetStream> stream = std::move(opened.stream);
  if (opened.outcome != OpenUrlResult::Outcome::kOpened || !stream) return 0;
  // An error page is not the file asked for: nothing is created or changed.
  if (!IsSuccessStatus(stream->StatusCode())) return 0;

  if (CreateFolderPath(platform, localPath) == 0) {
    platform.system.MessageBox(res::kMsgFolderCreateFailed);
    return 0;
  }
  // A path ending in "/" names a folder, not a file to write.
  if (localPath.back() == u'/') return 0;

  const Text tempPath = localPath + kTempSuffix;
  std::optional<TempFileRemover> remover;
  std::unique_ptr<IWritableFile> file = platform.files.CreateFileForWrite(tempPath);
  if (!file) return 0;
  remover.emplace(platform.files, tempPath);

  std::array<std::uint8_t, kTransferBlockSize> block;
  std::int64_t received = 0;
  for (;;) {
    const int n = stream->Read(block.data(), block.size());
    if (n < 0) return 0;
    if (n > 0 && !file->Write(block.data(), static_cast<std::size_t>(n))) return 0;
    received += n;
    if (static_cast<std::size_t>(n) < block.size()) break;
  }
  // A connection closed early can look like the end of the body; the
  // announced length tells them apart.
  const std::int64_t announced = stream->ContentLength();
  if (announced >= 0 && received < announced) return 0;

  const bool closed = file->Close();
  file.reset();
  if (!closed) return 0;
  if (!platform.files.ReplaceFile(tempPath, localPath)) return 0;
  remover->Keep();
  return 1;
}

}  // namespace zorvel
