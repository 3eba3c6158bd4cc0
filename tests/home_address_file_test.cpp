#include "app/home_address_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/address_code_table.h"
#include "fakes/fake_platform.h"
#include "res/build_settings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::Utf8;

// The codes of `plain`, one after the other, as a menu author's tool writes
// them (no fillers).
Text Codes(TextView plain) {
  Text body;
  for (char16_t c : plain) {
    auto code = CodeOfCharacter(c);
    EXPECT_TRUE(code.has_value()) << "no code for " << Utf8(TextView(&c, 1));
    if (code) body += *code;
  }
  return body;
}

Text Line(TextView plain, TextView tag) { return Codes(plain) + Text(tag); }

const Text kHttpDefault = Text(u"http://") + build::kDefaultHost + u"/zorvel/try/";
const Text kHttpsDefault = Text(u"https://") + build::kDefaultHost + u"/zorvel/try/";

// --- the code table --------------------------------------------------------

TEST(AddressCodeTable, CodesAndCharactersAreDistinctAndCoverTheAddressAlphabet) {
  const std::u16string alphabet =
      u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!%-./:=@_~";
  std::set<Text> codes;
  std::set<char16_t> characters;
  for (const auto& entry : kAddressCodes) {
    ASSERT_EQ(entry.code.size(), 2u);
    EXPECT_TRUE(entry.code[0] >= u'A' && entry.code[0] <= u'Z') << Utf8(entry.code);
    EXPECT_TRUE(entry.code[1] >= u'A' && entry.code[1] <= u'Z') << Utf8(entry.code);
    codes.insert(Text(entry.code));
    characters.insert(entry.character);
    EXPECT_EQ(CharacterOfCode(entry.code[0], entry.code[1]), entry.character);
    EXPECT_EQ(CodeOfCharacter(entry.character), entry.code);
  }
  EXPECT_EQ(codes.size(), 72u);
  EXPECT_EQ(characters, std::set<char16_t>(alphabet.begin(), alphabet.end()));
}

TEST(AddressCodeTable, FillersAreTableCharactersWithCodesOfTheirOwn) {
  std::set<Text> tableCodes;
  for (const auto& entry : kAddressCodes) tableCodes.insert(Text(entry.code));
  std::set<Text> fillerCodes;
  std::set<char16_t> fillers;
  for (const auto& filler : kAddressFillers) {
    EXPECT_FALSE(filler.character >= u'A' && filler.character <= u'Z');
    EXPECT_TRUE(CodeOfCharacter(filler.character).has_value());
    ASSERT_EQ(filler.code.size(), 2u);
    EXPECT_TRUE(filler.code[0] >= u'A' && filler.code[0] <= u'Z');
    EXPECT_TRUE(filler.code[1] >= u'A' && filler.code[1] <= u'Z');
    EXPECT_EQ(tableCodes.count(Text(filler.code)), 0u) << Utf8(filler.code);
    EXPECT_FALSE(CharacterOfCode(filler.code[0], filler.code[1]).has_value());
    EXPECT_EQ(FillerCode(filler.character), filler.code);
    fillerCodes.insert(Text(filler.code));
    fillers.insert(filler.character);
  }
  EXPECT_EQ(fillerCodes.size(), 23u);
  EXPECT_EQ(fillers.size(), 23u);
  EXPECT_FALSE(FillerCode(u'A').has_value());
  EXPECT_FALSE(CharacterOfCode(u'a', u'A').has_value());
  EXPECT_FALSE(CharacterOfCode(u'[', u'A').has_value());
}

// --- one line --------------------------------------------------------------

struct DecodeCase {
  const char* name;
  Text line;
  Text expected;
};

TEST(DecodeAddressLine, Cases) {
  const Text host18 = u"menu.example.jp/ab";  // 18 characters
  ASSERT_EQ(host18.size(), 18u);
  const Text good = Codes(u"025" + host18);
  // A lower-case pair and a filler between two codes are skipped whole.
  Text withSkippedPairs = good;
  withSkippedPairs.insert(2, u"aa");
  withSkippedPairs.insert(8, u"b");
  withSkippedPairs.insert(0, u"~");
  // A filler inside a code shifts the pairing of everything after it.
  Text withSplitCode = good;
  withSplitCode.insert(1, u"b");

  const std::vector<DecodeCase> cases = {
      {"http tag, length matches", good + u"IL", u"http://" + host18},
      {"https tag makes it one longer", good + u"IZ", u""},
      {"lower-case tag", good + u"il", u""},
      {"mixed-case tag", Codes(u"026" + host18) + u"Iz", u""},
      {"unknown tag", good + u"IX", u""},
      {"exactly ten characters", Line(u"010ab", u"IZ"), u"https://ab"},
      {"nine characters still decode", Line(u"009a", u"IZ"), u"https://a"},
      {"negative length field", Line(u"-25" + host18, u"IL"), u""},
      {"length field read up to the first non-digit", Line(u"2x5" + host18, u"IL"), u""},
      {"length field without digits", Line(u"abc", u"IL"), u""},
      {"pairs outside the table and fillers between codes",
       withSkippedPairs + u"IL", u"http://" + host18},
      {"filler inside a code", withSplitCode + u"IL", u""},
      {"incomplete last pair is ignored", good + u"Q" + u"IL", u"http://" + host18},
      {"tag only", u"IL", u""},
      {"empty", u"", u""},
      {"one character", u"L", u""},
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8(DecodeAddressLine(c.line)), Utf8(c.expected)) << c.name;
}

// --- writing a line ----------------------------------------------------------

TEST(EncodeAddressLine, RoundTripsThroughDecode) {
  const std::vector<Text> addresses = {
      u"http://menu.example.jp/zorvel/",
      u"https://menu.example.jp/zorvel/try/index.html",
      u"https://ab",  // the shortest the program keeps
      u"http://user@host.example:8080/A-Z_a~z/%3Fq%3D1!=",
      u"https://ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!%-./:=@_~",
      u"https://" + Text(991, u'x'),  // 999 characters, the most the field holds
  };
  for (const auto& address : addresses) {
    std::string error;
    auto line = EncodeAddressLine(address, &error);
    ASSERT_TRUE(line.has_value()) << Utf8(address) << ": " << error;
    EXPECT_GE(line->size(), 11u);
    EXPECT_EQ(Utf8(DecodeAddressLine(*line)), Utf8(address));
  }
}

TEST(EncodeAddressLine, ScramblesWithFillersBetweenCodes) {
  const Text address = u"http://menu.example.jp/zorvel/";
  auto line = EncodeAddressLine(address, nullptr);
  ASSERT_TRUE(line.has_value());
  Text withoutFillers;
  int fillers = 0;
  for (char16_t c : Left(*line, static_cast<int>(line->size()) - 2)) {
    if (FillerCode(c)) {
      ++fillers;
    } else {
      withoutFillers.push_back(c);
    }
  }
  EXPECT_GT(fillers, 0);
  EXPECT_EQ(DecodeAddressLine(withoutFillers + u"IL"), address);
}

// Files written by earlier builds must still read: the scheme's values
// cannot change.
TEST(EncodeAddressLine, KeepsTheWrittenFormat) {
  EXPECT_EQ(Utf8(*EncodeAddressLine(u"http://example.com/", nullptr)),
            "KAXWYCbQCRZIPdDIJIYYfQCKBGThXADIECIL");
}

struct EncodeErrorCase {
  Text address;
  std::string reasonContains;
};

TEST(EncodeAddressLine, RefusesWhatTheSchemeCannotCarry) {
  const std::vector<EncodeErrorCase> cases = {
      {u"ftp://files.example.jp/", "http://"},
      {u"HTTP://MENU.EXAMPLE.JP/", "http://"},
      {u"menu.example.jp", "http://"},
      {u"http://menu.example.jp/?page=1", "\"?\""},
      {u"http://menu.example.jp/a b", "character 25"},
      {u"https://menu.example.jp/\u30e1\u30cb\u30e5\u30fc", "\"\u30e1\""},
      {u"https://" + Text(992, u'x'), "at most 999"},
      {u"https://a", "below 10"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(EncodeAddressLine(c.address, &error).has_value()) << Utf8(c.address);
    EXPECT_NE(error.find(c.reasonContains), std::string::npos)
        << Utf8(c.address) << " -> " << error;
    EXPECT_FALSE(EncodeAddressLine(c.address, nullptr).has_value());
  }
}

// --- the file ---------------------------------------------------------------

const Text kModuleDir = u"C:/Tools/Menu/";
const Text kFilePath = u"C:/Tools/Menu/root.addr";

std::string Ascii8(TextView text) { return Utf8(text); }

std::string Utf16Le(TextView text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes.push_back(static_cast<char>(c & 0xFF));
    bytes.push_back(static_cast<char>(c >> 8));
  }
  return bytes;
}

struct FileCase {
  const char* name;
  std::optional<std::string> content;  // nullopt: no file
  Text expected;
};

TEST(ReadHomeAddressFile, Cases) {
  const Text first = u"http://menu.example.jp/first/";
  const Text second = u"https://menu.example.jp/second/";
  const std::string a = Ascii8(*EncodeAddressLine(first, nullptr));
  const std::string b = Ascii8(*EncodeAddressLine(second, nullptr));
  const std::string invalid = Ascii8(Line(u"099menu.example.jp", u"IL"));  // length mismatch
  const std::string nine = Ascii8(Line(u"009a", u"IZ"));
  const std::string ten = Ascii8(Line(u"010ab", u"IZ"));

  const std::vector<FileCase> cases = {
      {"missing", std::nullopt, kHttpDefault},
      {"empty", "", kHttpsDefault},
      {"one line", a, first},
      {"one line with line end", a + "\n", first},
      {"CR LF line ends", "\r\n" + a + "\r\nshort\r\n", first},
      {"short lines after it are skipped", a + "\n\nabcdefghij\n", first},
      {"invalid long line after it", a + "\n" + invalid + "\n", kHttpsDefault},
      {"invalid long line before it", invalid + "\n" + a + "\n", first},
      {"two valid lines: the second wins", a + "\n" + b + "\n", second},
      {"a trailing blank breaks the tag", a + " \n", kHttpsDefault},
      {"nine characters give way to the default", nine, kHttpsDefault},
      {"ten characters are kept", ten, u"https://ab"},
      {"only short lines", "abc\nIL\n", kHttpsDefault},
      {"UTF-8 mark", "\xEF\xBB\xBF" + a + "\r\n", first},
      {"UTF-16LE mark", Utf16Le(u"\r\n" + FromUtf8(a) + u"\r\n"), first},
      {"UTF-16LE mark with a half character at the end",
       Utf16Le(FromUtf8(a) + u"\n") + "\x41", first},
      {"UTF-16BE mark counts as unopenable", "\xFE\xFF" + a, kHttpDefault},
      {"code page text with other characters", "\x83\x81\x83\x6A\x83\x85\x81\x5B\n" + a, first},
  };
  for (const auto& c : cases) {
    FakePlatform fake;
    if (c.content) fake.files.AddFile(kFilePath, *c.content);
    EXPECT_EQ(Utf8(ReadHomeAddressFile(fake.platform, kModuleDir)), Utf8(c.expected)) << c.name;
    EXPECT_EQ(fake.log.Matching("ReadFile"),
              std::vector<std::string>{"ReadFile C:/Tools/Menu/root.addr"})
        << c.name;
    EXPECT_TRUE(fake.system.messages.empty()) << c.name;
  }
}

TEST(ReadHomeAddressFile, SameResultForUtf16AndSingleByteText) {
  const Text lines = u"# menu\r\n" + *EncodeAddressLine(u"http://menu.example.jp/z/", nullptr) +
                     u"\r\nabc\r\n";
  FakePlatform single;
  single.files.AddFile(kFilePath, Utf8(lines));
  FakePlatform wide;
  wide.files.AddFile(kFilePath, Utf16Le(lines));
  const Text fromSingle = ReadHomeAddressFile(single.platform, kModuleDir);
  EXPECT_EQ(fromSingle, u"http://menu.example.jp/z/");
  EXPECT_EQ(ReadHomeAddressFile(wide.platform, kModuleDir), fromSingle);
}

TEST(ReadHomeAddressFile, WithoutModuleDirectoryLooksForTheBareName) {
  FakePlatform fake;
  fake.files.AddFile(u"root.addr", Utf8(*EncodeAddressLine(u"http://menu.example.jp/", nullptr)));
  EXPECT_EQ(ReadHomeAddressFile(fake.platform, u""), u"http://menu.example.jp/");
}

TEST(HomeAddressDefaults, FormedFromTheDefaultHost) {
  EXPECT_EQ(DefaultHomeAddressUnopenable(), kHttpDefault);
  EXPECT_EQ(DefaultHomeAddressUnusable(), kHttpsDefault);
}

}  // namespace
}  // namespace zorvel
