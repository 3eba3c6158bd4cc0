#include "fileactions/open_run_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using Calls = std::vector<std::string>;

struct ShowCase {
  const char16_t* text;
  int show;
};

TEST(ShowCommandFromText, EmptyIsNormalOtherwiseTheLeadingNumber) {
  const ShowCase cases[] = {
      {u"", 1},  {u"3", 3},   {u"x", 0},  {u"7 more", 7},
      {u" 2", 2}, {u"-1", -1}, {u"+5", 5}, {u"0", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ShowCommandFromText(c.text), c.show) << testing::Utf8(c.text);
}

TEST(ShellOpenFile, OpensTheFileWithTheShowCommandOfItsText) {
  const ShowCase cases[] = {{u"3", 3}, {u"x", 0}, {u"", 1}};
  for (const auto& c : cases) {
    FakePlatform fake;
    ShellOpenFile(fake.platform, u"C:/Work/\u56f3\u9762.pdf", c.text);
    EXPECT_EQ(fake.log.calls,
              Calls{"ShellOpen C:/Work/\u56f3\u9762.pdf " + std::to_string(c.show)})
        << testing::Utf8(c.text);
    EXPECT_TRUE(fake.system.messages.empty());
  }
}

TEST(RunProgram, StartsTheProgramWithTheShowCommandOfItsText) {
  const ShowCase cases[] = {{u"7 more", 7}, {u"", 1}, {u"0", 0}};
  for (const auto& c : cases) {
    FakePlatform fake;
    RunProgram(fake.platform, u"C:/Tools/calc.exe", c.text);
    EXPECT_EQ(fake.log.calls, Calls{"StartProgram C:/Tools/calc.exe " + std::to_string(c.show)})
        << testing::Utf8(c.text);
  }
}

// The command line buffer holds 260 bytes with the terminating zero, so 259
// bytes of 8-bit text fit and 260 do not.  The fake's 8-bit form is UTF-8.
TEST(RunProgram, AProgramTooLongForTheCommandLineBufferIsNotStarted) {
  struct Case {
    Text program;
    bool started;
  };
  const Text ascii259 = u"C:/" + Text(252, u'a') + u".exe";  // 259 bytes
  const Text ascii260 = u"C:/" + Text(253, u'a') + u".exe";  // 260 bytes
  // 3 + 84 * 3 + 4 = 259 bytes; one more three-byte character makes 262.
  const Text wide259 = u"C:/" + Text(84, u'\u56f3') + u".exe";
  const Text wide262 = u"C:/" + Text(85, u'\u56f3') + u".exe";
  const Case cases[] = {
      {ascii259, true}, {ascii260, false}, {wide259, true}, {wide262, false}};
  for (const auto& c : cases) {
    FakePlatform fake;
    RunProgram(fake.platform, c.program, u"1");
    if (c.started) {
      EXPECT_EQ(fake.log.calls, Calls{"StartProgram " + testing::Utf8(c.program) + " 1"});
    } else {
      EXPECT_EQ(fake.log.Count("StartProgram"), 0) << c.program.size();
    }
    EXPECT_TRUE(fake.system.messages.empty());
  }
}

TEST(RunProgram, TheProgramTextEndsAtAZeroCharacter) {
  FakePlatform fake;
  RunProgram(fake.platform, Text(u"C:/a.exe\0C:/b.exe", 17), u"1");
  EXPECT_EQ(fake.log.calls, Calls{"StartProgram C:/a.exe 1"});
}

// --- folder creation -------------------------------------------------------

struct FolderCase {
  const char16_t* path;
  int result;
  Calls calls;  // with no folder existing beforehand
};

TEST(CreateFolderPath, WalksTheFoldersFromTheTopDownOnDriveCOnly) {
  const FolderCase cases[] = {
      // Too short, or not on drive C: with forward slashes.
      {u"", 0, {}},
      {u"C:/a/b", 0, {}},
      {u"C:/ab/c", 0, {}},
      {u"D:/Work/a.dwg", 0, {}},
      {u"C:\\Work\\a.dwg", 0, {}},
      {u"C:\\Work/a.dwg", 0, {}},
      // No folder to create.
      {u"C:/a.txt", 1, {}},
      {u"C://Work/a.txt", 1, {}},
      // The drive prefix is upper-cased in the folder names.
      {u"c:/Work/Parts/door.dwg", 1,
       {"PathIsDirectory C:/Work", "CreateDirectory C:/Work", "PathIsDirectory C:/Work/Parts",
        "CreateDirectory C:/Work/Parts"}},
      // An empty folder name ends the walk with success.
      {u"C:/Work//x/y.txt", 1, {"PathIsDirectory C:/Work", "CreateDirectory C:/Work"}},
      // A trailing slash: every folder is created.
      {u"C:/Work/Parts/", 1,
       {"PathIsDirectory C:/Work", "CreateDirectory C:/Work", "PathIsDirectory C:/Work/Parts",
        "CreateDirectory C:/Work/Parts"}},
      // A backslash does not separate folders.
      {u"C:/Work\\Parts/a.dwg", 1,
       {"PathIsDirectory C:/Work\\Parts", "CreateDirectory C:/Work\\Parts"}},
  };
  for (const auto& c : cases) {
    FakePlatform fake;
    const Text path = c.path;
    EXPECT_EQ(CreateFolderPath(fake.platform, path), c.result) << testing::Utf8(c.path);
    EXPECT_EQ(fake.log.calls, c.calls) << testing::Utf8(c.path);
    EXPECT_EQ(path, c.path);
    EXPECT_TRUE(fake.system.messages.empty());
  }
}

TEST(CreateFolderPath, CreatesOnlyTheMissingFolders) {
  FakePlatform fake;
  fake.files.directories = {u"C:/Work"};
  EXPECT_EQ(CreateFolderPath(fake.platform, u"C:/Work/Parts/door.dwg"), 1);
  EXPECT_EQ(fake.log.calls, (Calls{"PathIsDirectory C:/Work", "PathIsDirectory C:/Work/Parts",
                                   "CreateDirectory C:/Work/Parts"}));
}

TEST(CreateFolderPath, StopsAtAFolderThatCannotBeCreatedAndKeepsTheOnesBefore) {
  FakePlatform fake;
  fake.files.refuseDirectories = {u"C:/Work/Parts"};
  EXPECT_EQ(CreateFolderPath(fake.platform, u"C:/Work/Parts/Sub/door.dwg"), 0);
  EXPECT_EQ(fake.log.calls,
            (Calls{"PathIsDirectory C:/Work", "CreateDirectory C:/Work",
                   "PathIsDirectory C:/Work/Parts", "CreateDirectory C:/Work/Parts"}));
  EXPECT_EQ(fake.files.directories.count(u"C:/Work"), 1u);
}

// --- copying ---------------------------------------------------------------

TEST(CopyToPath, MakesTheFoldersThenCopiesReplacingAnExistingFile) {
  FakePlatform fake;
  fake.files.AddFile(u"C:/Src/a.dwg", "new");
  fake.files.AddFile(u"C:/Work/a.dwg", "old content");
  fake.files.directories = {u"C:/Work"};
  EXPECT_TRUE(CopyToPath(fake.platform, u"C:/Src/a.dwg", u"C:/Work/a.dwg"));
  EXPECT_EQ(fake.log.calls,
            (Calls{"PathIsDirectory C:/Work", "CopyFile C:/Src/a.dwg C:/Work/a.dwg 0"}));
  EXPECT_EQ(fake.files.Content(u"C:/Work/a.dwg"), "new");
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST(CopyToPath, AFailedCopyIsNotReported) {
  // An empty source: a copy marker with a single parameter.
  FakePlatform fake;
  EXPECT_TRUE(CopyToPath(fake.platform, u"", u"C:/Work/Parts/a.dwg"));
  EXPECT_EQ(fake.log.Matching("CreateDirectory"),
            (Calls{"CreateDirectory C:/Work", "CreateDirectory C:/Work/Parts"}));
  EXPECT_EQ(fake.log.Count("CopyFile  C:/Work/Parts/a.dwg 0"), 1);
  EXPECT_FALSE(fake.files.Content(u"C:/Work/Parts/a.dwg"));
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST(CopyToPath, UnusableFoldersShowTheMessageOnceAndCopyNothing) {
  const char16_t* destinations[] = {u"D:/Work/a.dwg", u"C:\\Work\\a.dwg", u"C:/x",
                                    u"C:/Locked/a.dwg"};
  for (const char16_t* destination : destinations) {
    FakePlatform fake;
    fake.files.AddFile(u"C:/Src/a.dwg", "data");
    fake.files.refuseDirectories = {u"C:/Locked"};
    EXPECT_FALSE(CopyToPath(fake.platform, u"C:/Src/a.dwg", destination))
        << testing::Utf8(destination);
    EXPECT_EQ(fake.system.messages, std::vector<Text>{res::kMsgFolderCreateFailed});
    EXPECT_EQ(fake.system.messages.front(), u"Cドライブのフォルダ作成に失敗しました。");
    EXPECT_EQ(fake.log.Count("CopyFile"), 0);
    EXPECT_EQ(fake.files.files.size(), 1u);
  }
}

}  // namespace
}  // namespace zorvel
