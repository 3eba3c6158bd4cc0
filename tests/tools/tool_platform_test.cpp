// The tool's own platform parts: code page 932 through iconv, and the disk.
#include <gtest/gtest.h>

#include <sstream>

#include "console_system.h"
#include "disk_file_system.h"
#include "tool_runner.h"

namespace zorvel::menu_tool {
namespace {

TEST(ConsoleSystemTest, DecodesCodePage932AndMarksBytesItDoesNotKnow) {
  std::ostringstream err;
  ConsoleSystem system(err);
  struct Case {
    const char* name;
    std::string bytes;
    Text expected;
  };
  const Case cases[] = {
      {"ASCII", "https://a/", u"https://a/"},
      {"double-byte katakana and kanji", "\x83\x41\x83\x68\x83\x8C\x83\x58\x8E\x77\x92\xE8", u"アドレス指定"},
      {"half-width katakana", "\xB1", u"ｱ"},
      {"a lone lead byte at the end", "ab\x83", Text(u"ab") + char16_t(0xFFFD)},
      {"a byte no sequence begins with, then more text", "a\xFF" "b\x83\x41",
       Text(u"a") + char16_t(0xFFFD) + u"bア"},
      {"empty", "", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(system.DecodeCodePage932(c.bytes), c.expected) << c.name;
  EXPECT_EQ(err.str(), "");
}

TEST(DiskFileSystemTest, WritesReplacesCopiesAndDeletesFilesOnDisk) {
  testing::TempFolder folder;
  DiskFileSystem files;
  const Text dir = FromUtf8(folder.path().generic_string());
  const Text a = dir + u"/a.txt";
  const Text b = dir + u"/b.txt";
  const Text sub = dir + u"/sub";

  auto file = files.CreateFileForWrite(a);
  ASSERT_NE(file, nullptr);
  const std::uint8_t data[] = {'a', 'b', 'c'};
  EXPECT_TRUE(file->Write(data, sizeof data));
  EXPECT_TRUE(file->Close());
  EXPECT_EQ(files.ReadFile(a), (std::vector<std::uint8_t>{'a', 'b', 'c'}));

  EXPECT_TRUE(files.CopyFile(a, b, true));
  EXPECT_FALSE(files.CopyFile(a, b, true));  // the destination exists
  EXPECT_TRUE(files.CopyFile(a, b, false));
  EXPECT_FALSE(files.CopyFile(dir + u"/missing", b, false));

  EXPECT_FALSE(files.PathIsDirectory(sub));
  EXPECT_TRUE(files.CreateDirectory(sub));
  EXPECT_TRUE(files.PathIsDirectory(sub));
  EXPECT_FALSE(files.CreateDirectory(dir + u"/no/such/parent"));
  EXPECT_EQ(files.ReadFile(sub), std::nullopt);  // a folder is not a file
  EXPECT_EQ(files.CreateFileForWrite(dir + u"/no/such/parent/f"), nullptr);

  EXPECT_TRUE(files.ReplaceFile(a, b));
  EXPECT_EQ(files.ReadFile(a), std::nullopt);
  EXPECT_TRUE(files.DeleteFile(b));
  EXPECT_FALSE(files.DeleteFile(b));
  EXPECT_EQ(files.ReadFile(b), std::nullopt);
}

TEST(DiskFileSystemTest, RedirectedPathReadsTheOtherFile) {
  testing::TempFolder folder;
  const auto real = folder.Write("menu-home.txt", "line");
  DiskFileSystem files;
  files.Redirect(u"C:/Tools/root.addr", real);
  EXPECT_EQ(files.ReadFile(u"C:/Tools/root.addr"), (std::vector<std::uint8_t>{'l', 'i', 'n', 'e'}));
}

}  // namespace
}  // namespace zorvel::menu_tool
