// The built zorvel-menu, run as a menu author runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/home_address_file.h"
#include "res/build_settings.h"
#include "text/text.h"
#include "tool_runner.h"

namespace zorvel::menu_tool::testing {
namespace {

constexpr int kUsage = 2;

std::string Line(TextView text) { return ToUtf8(text) + "\n"; }

// --- explain ---------------------------------------------------------------

TEST(ExplainTest, ShowsBothCommandsOfAnEncodedLinkWithTheirParameters) {
  const ToolRun run = RunTool(
      {"explain",
       "file:///C:/Menu/%3C!--(SENDMSGS%20_LINE)--%3E%3C!--(FILECOPY%20D:/Library/door.dwg%20"
       "C:/Work/Parts/door.dwg)--%3E"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            R"({"commandLink": true, "commands": [)"
            R"({"keyword": "SENDMSGS", "arguments": "_LINE", "first": "", "second": "", )"
            R"("prepared": [95, 76, 73, 78, 69]}, )"
            R"({"keyword": "FILECOPY", "arguments": "D:/Library/door.dwg C:/Work/Parts/door.dwg", )"
            R"("first": "D:/Library/door.dwg", "second": "C:/Work/Parts/door.dwg"}]})"
            "\n");
}

TEST(ExplainTest, PreparesTheCommandLineAsTheCadWindowReceivesIt) {
  const ToolRun run = RunTool({"explain", "http://menu/<!--(SENDMSGC ^c-LAYER;S;&Wall 1&;;)-->"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            R"({"commandLink": true, "commands": [)"
            R"({"keyword": "SENDMSGC", "arguments": "^c-LAYER;S;&Wall 1&;;", "first": "", "second": "", )"
            R"("prepared": [3, 3, 45, 76, 65, 89, 69, 82, 13, 83, 13, 34, 87, 97, 108, 108, 32, 49, 34, 13, 13]}]})"
            "\n");
}

TEST(ExplainTest, QuoteOptionChoosesTheCharacterThatBecomesADoubleQuote) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"explain", "--quote", "$", "m/<!--(SENDMSGS a$b&)-->"},
        std::vector<std::string>{"explain", "--quote=$", "m/<!--(SENDMSGS a$b&)-->"},
        std::vector<std::string>{"explain", "m/<!--(SENDMSGS a$b&)-->", "--quote", "$"}}) {
    const ToolRun run = RunTool(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find(R"("prepared": [97, 34, 98, 38]})"), std::string::npos) << run.out;
  }
  // A character outside ASCII is one code unit as well.
  const ToolRun run = RunTool({"explain", "--quote", "”", "m/<!--(SENDMSGS ”x”)-->"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(R"("prepared": [34, 120, 34]})"), std::string::npos) << run.out;
}

TEST(ExplainTest, ShowsTheKeyMessagesOfAKeySequenceUpperCased) {
  const ToolRun run = RunTool({"explain", "m/<!--(sendmsgm fo)-->"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            R"({"commandLink": true, "commands": [{"keyword": "SENDMSGM", "arguments": "fo", )"
            R"("first": "", "second": "", "keys": [[260, 18, 536870913], [260, 70, 536870913], )"
            R"([256, 79, 536870913]]}]})"
            "\n");
}

TEST(ExplainTest, OrdinaryLinksAndEmptyCommandLinks) {
  struct Case {
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {"https://www.example.com/menu/index.html", R"({"commandLink": false, "commands": []})"},
      {"<!--(SENDMSGS X)-->", R"({"commandLink": false, "commands": []})"},
      {"", R"({"commandLink": false, "commands": []})"},
      {"m/<!--(SENDMSGC)-->", R"({"commandLink": true, "commands": []})"},
      {"m/<!--(NOSUCH x)-->", R"({"commandLink": true, "commands": []})"},
  };
  for (const auto& c : cases) {
    const ToolRun run = RunTool({"explain", c.url});
    EXPECT_EQ(run.status, 0) << c.url;
    EXPECT_EQ(run.out, std::string(c.expected) + "\n") << c.url;
  }
}

TEST(ExplainTest, WritesTextAsUtf8AndEscapesControlCharacters) {
  // A tab after the keyword does not separate it, so the marker with a tab
  // yields nothing; one with a blank carries the tab and the Japanese text.
  const ToolRun run = RunTool({"explain", "m/<!--(FILEOPEN C:/図面/a\tb.dwg 3)--><!--(SENDMSGS\tX)-->"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out,
            R"({"commandLink": true, "commands": [{"keyword": "FILEOPEN", )"
            R"("arguments": "C:/図面/a\u0009b.dwg 3", "first": "C:/図面/a\u0009b.dwg", "second": "3"}]})"
            "\n");
}

TEST(ExplainTest, DoubleDashLetsAUrlBeginWithADash) {
  const ToolRun run = RunTool({"explain", "--", "-x<!--(SENDMSGS A)-->"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find(R"("keyword": "SENDMSGS")"), std::string::npos) << run.out;
}

// --- page-settings ---------------------------------------------------------

struct PageCase {
  const char* name;
  std::string source;
  const char* expected;
};

std::string Filler(std::size_t n) { return std::string(n, 'x'); }

TEST(PageSettingsTest, ReportsWhatTheProgramTakesFromAPage) {
  const std::string block = "<!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->";
  const PageCase cases[] = {
      {"200 characters are not examined", Filler(200 - block.size() - 1) + "\n" + block,
       R"({"examined": false, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"},
      {"201 characters are", Filler(200 - block.size()) + "\n" + block,
       R"({"examined": true, "blockFound": true, "quoteSubstitute": "$", "topMost": true})"},
      {"200 characters after a byte-order mark are not examined",
       "\xEF\xBB\xBF" + Filler(200 - block.size()) + block,
       R"({"examined": false, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"},
      {"no block keeps the defaults", Filler(300),
       R"({"examined": true, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"},
      {"keys in any case over several lines", Filler(200) + "\n<!--ZORVEL\nw-coute=q\nTopmost=1\n/ZORVEL-->",
       R"({"examined": true, "blockFound": true, "quoteSubstitute": "Q", "topMost": true})"},
      {"a blank as the substitute, TOPMOST=0", Filler(200) + "<!--ZORVEL W-COUTE= TOPMOST=0/ZORVEL-->",
       R"({"examined": true, "blockFound": true, "quoteSubstitute": " ", "topMost": false})"},
      {"a line break as the substitute", Filler(200) + "<!--ZORVEL W-COUTE=\r/ZORVEL-->",
       R"({"examined": true, "blockFound": true, "quoteSubstitute": "\u000d", "topMost": false})"},
      {"key right before the end marker", Filler(200) + "<!--ZORVEL W-COUTE=/ZORVEL-->",
       R"({"examined": true, "blockFound": true, "quoteSubstitute": "&", "topMost": false})"},
      {"markers in lower case", Filler(200) + "<!--zorvel W-COUTE=$ /zorvel-->",
       R"({"examined": true, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"},
      {"start marker first in the source", "<!--ZORVEL TOPMOST=1 /ZORVEL-->" + Filler(200),
       R"({"examined": true, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    const auto file = folder.Write("page.html", c.source);
    const ToolRun run = RunTool({"page-settings", file.string()});
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.out, std::string(c.expected) + "\n") << c.name;
  }
}

TEST(PageSettingsTest, CountsUtf16CodeUnitsNotBytes) {
  // 67 Japanese characters are 201 bytes of UTF-8 but 67 code units.
  std::string page;
  for (int i = 0; i < 67; ++i) page += "あ";
  TempFolder folder;
  const ToolRun run = RunTool({"page-settings", folder.Write("page.html", page).string()});
  EXPECT_EQ(run.out,
            R"({"examined": false, "blockFound": false, "quoteSubstitute": "&", "topMost": false})"
            "\n");
}

TEST(PageSettingsTest, UnreadableFileIsAnErrorWithoutOutput) {
  TempFolder folder;
  for (const auto& path : {(folder.path() / "missing.html").string(), folder.path().string()}) {
    const ToolRun run = RunTool({"page-settings", path});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.out, "") << path;
    EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
  }
}

// --- encode-home / decode-home -----------------------------------------------

std::string Utf16LeWithMark(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) {
    bytes.push_back(c);
    bytes.push_back('\0');
  }
  return bytes;
}

TEST(HomeAddressTest, EncodedLineDecodesToTheSameAddress) {
  const std::string longest = "https://" + std::string(999 - 8, 'a');
  const std::string addresses[] = {
      "https://www.example.com/zorvel/menu/",
      "http://www.example.com/",
      "http://a.b",  // the shortest address the program keeps
      "https://host:8080/~user/a_b-c.d/index.php%3Fx%3D1!@=",
      "https://ABCDEFGHIJKLMNOPQRSTUVWXYZ/abcdefghijklmnopqrstuvwxyz/0123456789",
      longest,
  };
  TempFolder folder;
  for (const auto& address : addresses) {
    const ToolRun encoded = RunTool({"encode-home", address});
    ASSERT_EQ(encoded.status, 0) << address << ": " << encoded.err;
    ASSERT_EQ(encoded.out.find('\n'), encoded.out.size() - 1) << "one line: " << encoded.out;
    const std::string line = encoded.out.substr(0, encoded.out.size() - 1);

    for (const auto& [name, content] :
         {std::pair<std::string, std::string>{"root.addr", line + "\r\n"},
          {"other-name.txt", "short\n" + line},
          {"utf16.addr", Utf16LeWithMark(line + "\r\n")},
          {"bom8.addr", "\xEF\xBB\xBF" + line + "\n"}}) {
      const ToolRun decoded = RunTool({"decode-home", folder.Write(name, content).string()});
      EXPECT_EQ(decoded.status, 0) << name;
      EXPECT_EQ(decoded.out, address + "\n") << name << " of " << address;
    }
  }
}

TEST(HomeAddressTest, DecodeShowsTheDefaultsTheProgramTakes) {
  TempFolder folder;
  const ToolRun missing = RunTool({"decode-home", (folder.path() / "root.addr").string()});
  EXPECT_EQ(missing.status, 0);
  EXPECT_EQ(missing.out, Line(DefaultHomeAddressUnopenable()));
  EXPECT_NE(missing.err.find("cannot be opened"), std::string::npos) << missing.err;

  const ToolRun encoded = RunTool({"encode-home", "https://www.example.com/zorvel/menu/"});
  ASSERT_EQ(encoded.status, 0);
  const std::string valid = encoded.out;
  const std::string invalid = valid.substr(0, valid.size() - 3) + "iz\n";  // tags are case-sensitive
  for (const auto& content : {std::string(), std::string("\n\n"), invalid, valid + invalid}) {
    const ToolRun run = RunTool({"decode-home", folder.Write("root.addr", content).string()});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, Line(DefaultHomeAddressUnusable())) << content;
  }
  // A UTF-16 big-endian file counts as one that cannot be opened.
  const ToolRun bigEndian = RunTool({"decode-home", folder.Write("root.addr", "\xFE\xFF").string()});
  EXPECT_EQ(bigEndian.out, Line(DefaultHomeAddressUnopenable()));
}

TEST(HomeAddressTest, AddressesTheSchemeCannotCarryAreRefused) {
  const char* addresses[] = {
      "https://www.example.com/menu?x=1",      // "?" is outside the table
      "https://www.example.com/メニュー/",     // so is anything outside ASCII
      "https://www.example.com/a b",           // and the blank
      "ftp://www.example.com/zorvel/menu/",    // another scheme
      "HTTPS://www.example.com/zorvel/menu/",  // the scheme as the program writes it only
      "www.example.com/zorvel/menu/",
      "http://a",  // shorter than the program keeps
  };
  std::vector<std::string> refused(std::begin(addresses), std::end(addresses));
  refused.push_back("https://" + std::string(1000 - 8, 'a'));  // too long for the length field
  for (const auto& address : refused) {
    const ToolRun run = RunTool({"encode-home", address});
    EXPECT_EQ(run.status, kUsage) << address;
    EXPECT_EQ(run.out, "") << address;
    EXPECT_NE(run.err.find("zorvel-menu: "), std::string::npos) << address;
  }
}

// --- the command line ----------------------------------------------------------

TEST(CommandLineTest, BadArgumentsGetTheUsageAndStatusTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"nosuch"},
      {"explain"},
      {"explain", "a", "b"},
      {"explain", "--quote"},
      {"explain", "--quote", "ab", "m/<!--(SENDMSGS a)-->"},
      {"explain", "--quote", "", "m/<!--(SENDMSGS a)-->"},
      {"explain", "--quote", "😀", "m/<!--(SENDMSGS a)-->"},  // two code units
      {"explain", "--verbose", "x"},
      {"page-settings"},
      {"page-settings", "--quote", "$", "page.html"},
      {"encode-home"},
      {"encode-home", "http://a.b/c", "http://a.b/d"},
      {"decode-home"},
      {"--versions"},
  };
  for (const auto& args : cases) {
    const ToolRun run = RunTool(args);
    const std::string shown = args.empty() ? "(none)" : args[0] + (args.size() > 1 ? " " + args[1] : "");
    EXPECT_EQ(run.status, kUsage) << shown;
    EXPECT_EQ(run.out, "") << shown;
    EXPECT_EQ(run.err.rfind("zorvel-menu: ", 0), 0u) << shown << ": " << run.err;
    EXPECT_NE(run.err.find("usage: zorvel-menu explain"), std::string::npos) << shown;
  }
}

TEST(CommandLineTest, HelpDocumentsEverySubcommandAndVersionTellsTheVersion) {
  for (const auto& args : {std::vector<std::string>{"--help"}, std::vector<std::string>{"-h"},
                           std::vector<std::string>{"explain", "--help"}}) {
    const ToolRun help = RunTool(args);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* word : {"explain [--quote C] URL", "page-settings FILE", "encode-home URL",
                             "decode-home FILE", "--version", "\"prepared\"", "\"keys\"",
                             "\"examined\"", "Exit status"}) {
      EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
  }
  const ToolRun version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, std::string("zorvel-menu ") + build::kVersion + "\n");
}

}  // namespace
}  // namespace zorvel::menu_tool::testing
