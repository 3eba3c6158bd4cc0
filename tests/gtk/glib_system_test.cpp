// The GLib system services that need no display: the executable's path,
// starting programs without a shell, code page 932 and program text.
#include "platform/gtk/glib_system.h"

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "gtk/support/temp_folder.h"

namespace zorvel {
namespace {

using testing::Exists;

// The names in a folder once `expected` of them are there (programs are
// started without waiting for them); gives up after a generous while.
std::set<std::string> NamesOnceThere(const std::string& folder, std::size_t expected) {
  std::set<std::string> names;
  for (int attempt = 0; attempt < 500; ++attempt) {
    names.clear();
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.insert(entry.path().filename().string());
    }
    if (names.size() >= expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return names;
}

class GlibSystemTest : public ::testing::Test {
 protected:
  testing::TempFolder temp_;
  GlibSystem system_{CDrive(temp_.Sub("c"))};
};

TEST_F(GlibSystemTest, ModuleFileNameIsTheWholePathOfThisExecutable) {
  const std::optional<Text> name = system_.GetModuleFileName();
  ASSERT_TRUE(name);
  const std::string path = ToUtf8(*name);
  EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(path.front(), '/');
}

// Everything that a shell would act on stays a literal word: one program
// runs, with these words as its arguments, and nothing else.
TEST_F(GlibSystemTest, StartProgramRunsNoShell) {
  const std::string dir = temp_.Sub("out");
  ASSERT_EQ(g_mkdir(dir.c_str(), 0755), 0);
  const std::string commandLine = "touch " + dir + "/a;touch " + dir + "/b " + dir +
                                  "/$(touch${IFS}c) " + dir + "/`touch`|d " + dir + "/e&&f " +
                                  dir + "/O'Neil \"" + dir + "/g h\"";
  system_.StartProgram(commandLine, 1);
  const std::set<std::string> names = NamesOnceThere(dir, 7);
  EXPECT_EQ(names, (std::set<std::string>{"a;touch", "b", "$(touch${IFS}c)", "`touch`|d", "e&&f",
                                          "O'Neil", "g h"}))
      << commandLine;
}

TEST_F(GlibSystemTest, StartProgramRunsAProgramOnDriveC) {
  const std::string bin = temp_.Sub("c/Tools");
  ASSERT_EQ(g_mkdir_with_parents(bin.c_str(), 0755), 0);
  const std::string marker = temp_.Sub("marker");
  ASSERT_TRUE(testing::WriteTextFile(bin + "/mark.sh", "#!/bin/sh\necho \"$1\" > " + marker + "\n"));
  ASSERT_EQ(chmod((bin + "/mark.sh").c_str(), 0755), 0);

  // Backslashes separate folders here as they do on Windows.
  system_.StartProgram("c:\\tools\\MARK.SH hello", 1);
  for (int attempt = 0; attempt < 500 && testing::ReadTextFile(marker) != "hello\n"; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(testing::ReadTextFile(marker), "hello\n");
}

TEST_F(GlibSystemTest, StartProgramWithNothingToRunDoesNothing) {
  for (const char* commandLine : {"", "   ", "\"unclosed", "/no/such/program"}) {
    SCOPED_TRACE(commandLine);
    system_.StartProgram(commandLine, 1);
  }
}

TEST_F(GlibSystemTest, CodePage932DecodesLikeWindows) {
  struct Case {
    std::string bytes;
    Text text;
  };
  const Case cases[] = {
      {"http://example.com/zorvel/", u"http://example.com/zorvel/"},
      // 0x5C is the backslash of code page 932, not the yen sign of Shift_JIS.
      {"C:\x5CWork\x5C", u"C:\\Work\\"},
      {"~", u"~"},
      {"\x82\xA0\x83\x41\x8A\xBF", u"あア漢"},
      {"\xB1\xDD", u"ｱﾝ"},            // half-width katakana
      {"\x81\x60", u"\uFF5E"},        // the Windows wave dash
      {"\x87\x40", u"①"},            // an NEC special character
      {"a\x82", u"a\uFFFD"},           // a lead byte cut off at the end
      {"\x82\x20" "b", u"\uFFFD b"},   // a lead byte without a trail byte
      {"", u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(system_.DecodeCodePage932(c.bytes), c.text);
  }
}

TEST_F(GlibSystemTest, ShellOpenHandsTheDesktopAFileUriOrTheUrl) {
  const CDrive drive(temp_.Sub("c"));
  const std::string root = "file://" + temp_.Sub("c");
  struct Case {
    Text file;
    std::optional<std::string> uri;
  };
  const Case cases[] = {
      {u"C:/Work/a.pdf", root + "/Work/a.pdf"},
      {u"c:\\Work\\..\\..\\b.txt", root + "/b.txt"},
      {u"C:/Work/図面 1.pdf", root + "/Work/%E5%9B%B3%E9%9D%A2%201.pdf"},
      {u"/usr/share/doc/a b.html", "file:///usr/share/doc/a%20b.html"},
      {u"https://example.com/help.html", "https://example.com/help.html"},
      {u"mailto:cad@example.com", "mailto:cad@example.com"},
      {u"D:/Work/a.pdf", std::nullopt},
      {u"a.pdf", std::nullopt},
      {u"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.file));
    EXPECT_EQ(UriToOpen(drive, c.file), c.uri);
  }
}

TEST_F(GlibSystemTest, ProgramTextIsUtf8) {
  EXPECT_EQ(system_.ToProgramText(u"C:/ツール/a.exe"), "C:/ツール/a.exe");
}

}  // namespace
}  // namespace zorvel
