#include "fileactions/download.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::FakeResponse;
using Calls = std::vector<std::string>;

const Text kUrl = u"http://www.example.com/parts/door.dwg";
const std::string kUrl8 = "http://www.example.com/parts/door.dwg";
const Text kPath = u"C:/Work/door.dwg";
const Text kTemp = u"C:/Work/door.dwg.zorvel-part";
const std::string kTemp8 = "C:/Work/door.dwg.zorvel-part";
const std::string kOldContent = "an older drawing, longer than any new body";

std::string Body(std::size_t size) {
  std::string body;
  for (std::size_t i = 0; i < size; ++i) body.push_back(static_cast<char>('a' + i % 26));
  return body;
}

FakeResponse Response(int status, std::string body) {
  FakeResponse r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

// The calls of a download into kPath whose folder C:/Work exists and whose
// body has all arrived.
Calls SuccessfulCalls() {
  return {"OpenSession",
          "OpenUrl " + kUrl8,
          "PathIsDirectory C:/Work",
          "CreateFileForWrite " + kTemp8,
          "CloseFile " + kTemp8,
          "ReplaceFile " + kTemp8 + " C:/Work/door.dwg",
          "CloseStream",
          "CloseSession"};
}

// The calls of a download into kPath that gave up after the temporary file
// had been opened; `extra` are calls made while writing.
Calls AbandonedCalls(const Calls& extra = {}) {
  Calls calls = {"OpenSession", "OpenUrl " + kUrl8, "PathIsDirectory C:/Work",
                 "CreateFileForWrite " + kTemp8};
  calls.insert(calls.end(), extra.begin(), extra.end());
  for (const std::string& c : {"CloseFile " + kTemp8, "DeleteFile " + kTemp8,
                               std::string("CloseStream"), std::string("CloseSession")})
    calls.push_back(c);
  return calls;
}

struct BodyCase {
  const char* name;
  std::size_t size;
  int status;
};

TEST(DownloadFile, StoresTheWholeBodyAndReplacesAnExistingFile) {
  const BodyCase cases[] = {
      {"empty body", 0, 200},          {"one short block", 476, 200},
      {"exactly one block", 1024, 200}, {"a block and a short one", 1500, 200},
      {"exactly two blocks", 2048, 200}, {"many blocks", 10000, 200},
      {"other success status", 700, 203}, {"no HTTP status", 700, 0},
  };
  for (bool existing : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", file exists" : ", new file"));
      FakePlatform fake;
      fake.files.directories = {u"C:/Work"};
      if (existing) fake.files.AddFile(kPath, kOldContent);
      fake.internet.responses[kUrl] = Response(c.status, Body(c.size));

      EXPECT_EQ(DownloadFile(fake.platform, kUrl, kPath), 1);
      EXPECT_EQ(fake.files.Content(kPath), Body(c.size));
      EXPECT_FALSE(fake.files.Content(kTemp));
      EXPECT_EQ(fake.log.calls, SuccessfulCalls());
      EXPECT_TRUE(fake.system.messages.empty());
    }
  }
}

TEST(DownloadFile, CreatesTheMissingFoldersAfterTheRequest) {
  FakePlatform fake;
  const Text url = u"https://www.example.com/a?b=c d";
  fake.internet.responses[url] = Response(200, "data");
  EXPECT_EQ(DownloadFile(fake.platform, url, u"c:/Work/Parts/door.dwg"), 1);
  EXPECT_EQ(fake.log.calls,
            (Calls{"OpenSession", "OpenUrl https://www.example.com/a?b=c d",
                   "PathIsDirectory C:/Work", "CreateDirectory C:/Work",
                   "PathIsDirectory C:/Work/Parts", "CreateDirectory C:/Work/Parts",
                   "CreateFileForWrite c:/Work/Parts/door.dwg.zorvel-part",
                   "CloseFile c:/Work/Parts/door.dwg.zorvel-part",
                   "ReplaceFile c:/Work/Parts/door.dwg.zorvel-part c:/Work/Parts/door.dwg",
                   "CloseStream", "CloseSession"}));
  EXPECT_EQ(fake.files.Content(u"c:/Work/Parts/door.dwg"), "data");
}

TEST(DownloadFile, AFileDirectlyOnDriveCNeedsNoFolder) {
  FakePlatform fake;
  fake.internet.responses[kUrl] = Response(200, "data");
  EXPECT_EQ(DownloadFile(fake.platform, kUrl, u"C:/door.dwg"), 1);
  EXPECT_EQ(fake.log.Count("PathIsDirectory"), 0);
  EXPECT_EQ(fake.log.Count("CreateDirectory"), 0);
  EXPECT_EQ(fake.files.Content(u"C:/door.dwg"), "data");
}

// A failure that reaches the server but ends before any local file is made.
struct EarlyFailure {
  const char* name;
  std::function<void(FakePlatform&)> setUp;
  Text url;
  Text path;
  std::vector<Text> messages;
  Calls calls;
};

TEST(DownloadFile, EarlyFailuresLeaveTheLocalFileUntouched) {
  const Text resolveError =
      u"OpenURL 例外が発生しました。\r\nエラー: 12007\r\n"
      u"The server name or address could not be resolved";
  const Text folderError = u"Cドライブのフォルダ作成に失敗しました。";
  const auto status = [](int code) {
    return [code](FakePlatform& f) { f.internet.responses[kUrl] = Response(code, "error page"); };
  };
  // A message box is shown while the stream and the session are still open.
  const auto shown = [](const Text& message) { return "MessageBox " + testing::Utf8(message); };
  const Calls rejected = {"OpenSession", "OpenUrl " + kUrl8, "CloseStream", "CloseSession"};
  const Calls folderRejected = {"OpenSession", "OpenUrl " + kUrl8, shown(folderError),
                                "CloseStream", "CloseSession"};
  const EarlyFailure cases[] = {
      {"host not resolved", [](FakePlatform&) {}, kUrl, kPath, {resolveError},
       {"OpenSession", "OpenUrl " + kUrl8, shown(resolveError), "CloseSession"}},
      {"empty URL", [](FakePlatform&) {}, u"", kPath, {resolveError},
       {"OpenSession", "OpenUrl ", shown(resolveError), "CloseSession"}},
      {"no stream",
       [](FakePlatform& f) {
         f.internet.responses[kUrl].outcome = OpenUrlResult::Outcome::kNoStream;
       },
       kUrl, kPath, {}, {"OpenSession", "OpenUrl " + kUrl8, "CloseSession"}},
      {"404", status(404), kUrl, kPath, {}, rejected},
      {"500", status(500), kUrl, kPath, {}, rejected},
      {"redirect not followed", status(302), kUrl, kPath, {}, rejected},
      {"informational", status(100), kUrl, kPath, {}, rejected},
      {"another drive", status(200), kUrl, u"D:/Work/door.dwg", {folderError}, folderRejected},
      {"backslashes", status(200), kUrl, u"C:\\Work\\door.dwg", {folderError}, folderRejected},
      {"folder refused",
       [](FakePlatform& f) {
         f.internet.responses[kUrl] = Response(200, "data");
         f.files.directories.clear();
         f.files.refuseDirectories = {u"C:/Work"};
       },
       kUrl, kPath, {folderError},
       {"OpenSession", "OpenUrl " + kUrl8, "PathIsDirectory C:/Work", "CreateDirectory C:/Work",
        shown(folderError), "CloseStream", "CloseSession"}},
      {"file cannot be opened",
       [](FakePlatform& f) {
         f.internet.responses[kUrl] = Response(200, "data");
         f.files.refuseOpen = {kTemp};
       },
       kUrl, kPath, {},
       {"OpenSession", "OpenUrl " + kUrl8, "PathIsDirectory C:/Work",
        "CreateFileForWrite " + kTemp8, "CloseStream", "CloseSession"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform fake;
    fake.files.directories = {u"C:/Work"};
    fake.files.AddFile(kPath, kOldContent);
    c.setUp(fake);

    EXPECT_EQ(DownloadFile(fake.platform, c.url, c.path), 0);
    EXPECT_EQ(fake.system.messages, c.messages);
    EXPECT_EQ(fake.log.calls, c.calls);
    EXPECT_EQ(fake.files.Content(kPath), kOldContent);
    EXPECT_EQ(fake.files.files.size(), 1u);
  }
}

TEST(DownloadFile, AnErrorStatusCreatesNoFolders) {
  FakePlatform fake;
  fake.internet.responses[kUrl] = Response(404, "not found");
  EXPECT_EQ(DownloadFile(fake.platform, kUrl, u"C:/Work/Parts/door.dwg"), 0);
  EXPECT_EQ(fake.log.Count("CreateDirectory"), 0);
  EXPECT_TRUE(fake.files.files.empty());
}

TEST(DownloadFile, APathEndingInASlashWritesNoFile) {
  FakePlatform fake;
  fake.internet.responses[kUrl] = Response(200, "data");
  EXPECT_EQ(DownloadFile(fake.platform, kUrl, u"C:/Work/Parts/"), 0);
  EXPECT_EQ(fake.log.Matching("CreateDirectory"),
            (Calls{"CreateDirectory C:/Work", "CreateDirectory C:/Work/Parts"}));
  EXPECT_EQ(fake.log.Count("CreateFileForWrite"), 0);
  EXPECT_TRUE(fake.files.files.empty());
  EXPECT_TRUE(fake.system.messages.empty());
}

// A failure once the temporary file is being written: the destination keeps
// its old content, the temporary file is closed and then deleted, nothing is
// shown.
struct LateFailure {
  const char* name;
  std::function<void(FakePlatform&)> setUp;
  Calls whileWriting;
};

TEST(DownloadFile, ABrokenTransferOrFailedWriteKeepsTheOldFile) {
  const auto response = [](std::size_t size, std::optional<std::size_t> breakAfter,
                           std::optional<std::int64_t> contentLength) {
    return [=](FakePlatform& f) {
      FakeResponse r = Response(200, Body(size));
      r.breakAfter = breakAfter;
      r.contentLength = contentLength;
      f.internet.responses[kUrl] = r;
    };
  };
  const LateFailure cases[] = {
      {"read error after a full block", response(3000, 1024, std::nullopt), {}},
      {"read error, no length announced", response(3000, 2048, -1), {}},
      {"connection closed in a block", response(3000, 1500, std::nullopt), {}},
      {"body shorter than announced", response(500, std::nullopt, 800), {}},
      {"empty body, length announced", response(0, std::nullopt, 10), {}},
      {"disk full",
       [](FakePlatform& f) {
         f.internet.responses[kUrl] = Response(200, Body(3000));
         f.files.diskFullAfter = 1500;
       },
       {"Write " + kTemp8 + " failed"}},
      {"close fails",
       [](FakePlatform& f) {
         f.internet.responses[kUrl] = Response(200, Body(3000));
         f.files.failClose = {kTemp};
       },
       {}},
  };
  for (bool existing : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (existing ? ", file exists" : ", new file"));
      FakePlatform fake;
      fake.files.directories = {u"C:/Work"};
      if (existing) fake.files.AddFile(kPath, kOldContent);
      c.setUp(fake);

      EXPECT_EQ(DownloadFile(fake.platform, kUrl, kPath), 0);
      EXPECT_EQ(fake.log.calls, AbandonedCalls(c.whileWriting));
      if (existing)
        EXPECT_EQ(fake.files.Content(kPath), kOldContent);
      else
        EXPECT_FALSE(fake.files.Content(kPath));
      EXPECT_FALSE(fake.files.Content(kTemp));
      EXPECT_TRUE(fake.system.messages.empty());
    }
  }
}

TEST(DownloadFile, AFailedReplaceKeepsTheOldFileAndDeletesTheTemporaryOne) {
  FakePlatform fake;
  fake.files.directories = {u"C:/Work"};
  fake.files.AddFile(kPath, kOldContent);
  fake.files.refuseReplace = {kPath};
  fake.internet.responses[kUrl] = Response(200, "data");

  EXPECT_EQ(DownloadFile(fake.platform, kUrl, kPath), 0);
  EXPECT_EQ(fake.log.calls,
            (Calls{"OpenSession", "OpenUrl " + kUrl8, "PathIsDirectory C:/Work",
                   "CreateFileForWrite " + kTemp8, "CloseFile " + kTemp8,
                   "ReplaceFile " + kTemp8 + " C:/Work/door.dwg", "DeleteFile " + kTemp8,
                   "CloseStream", "CloseSession"}));
  EXPECT_EQ(fake.files.Content(kPath), kOldContent);
  EXPECT_FALSE(fake.files.Content(kTemp));
}

TEST(DownloadFile, TheExceptionMessageShowsTheCodeAndAtMost511CharactersOfItsDescription) {
  struct Case {
    const char* name;
    std::uint32_t code;
    Text description;
    Text shown;
  };
  const Text longText(600, u'\u3042');
  const Case cases[] = {
      {"plain", 12029, u"A connection with the server could not be established",
       u"A connection with the server could not be established"},
      {"no description", 12005, u"", u""},
      {"long description", 12002, longText, longText.substr(0, 511)},
      {"placeholders in the description", 12007, u"bad %s and %d", u"bad %s and %d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform fake;
    FakeResponse r;
    r.outcome = OpenUrlResult::Outcome::kException;
    r.errorCode = c.code;
    r.description = c.description;
    fake.internet.responses[kUrl] = r;

    EXPECT_EQ(DownloadFile(fake.platform, kUrl, kPath), 0);
    const Text expected =
        u"OpenURL 例外が発生しました。\r\nエラー: " + Ascii(std::to_string(c.code)) + u"\r\n" + c.shown;
    EXPECT_EQ(fake.system.messages, std::vector<Text>{expected});
    EXPECT_EQ(fake.log.Count("PathIsDirectory"), 0);
  }
}

}  // namespace
}  // namespace zorvel
