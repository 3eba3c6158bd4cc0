#include "platform/gtk/windows_command_line.h"

#include <gtest/gtest.h>

namespace zorvel::gtk {
namespace {

using Words = std::vector<std::string>;

TEST(SplitWindowsCommandLine, SplitsAsAWindowsProgramsRuntimeDoes) {
  struct Case {
    const char* line;
    Words expected;
  };
  const Case cases[] = {
      {"C:/Tools/mark.exe", {"C:/Tools/mark.exe"}},
      // What a shell would act on is text here.
      {"C:/O'Neil/tool.exe 'a b' #c $HOME", {"C:/O'Neil/tool.exe", "'a", "b'", "#c", "$HOME"}},
      {"  c:\\tools\\x.exe\t a\\b  c\\ ", {"c:\\tools\\x.exe", "a\\b", "c\\"}},
      {"\"C:/Program Files/x.exe\" \"two words\" \"\"", {"C:/Program Files/x.exe", "two words", ""}},
      // The program takes no escapes: its closing quote ends the group.
      {"\"C:\\dir\\\" arg", {"C:\\dir\\", "arg"}},
      {"p a\\\"b a\\\\\"b c\"", {"p", "a\"b", "a\\b c"}},
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"", {}},
      {"   ", {}},
      {"\"\" arg", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitWindowsCommandLine(c.line), c.expected) << c.line;
  }
}

}  // namespace
}  // namespace zorvel::gtk
