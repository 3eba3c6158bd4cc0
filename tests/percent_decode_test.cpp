#include "commands/percent_decode.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

struct DecodeCase {
  const char16_t* input;
  const char16_t* expected;
};

TEST(PercentDecode, DecodesTheFixedTableAndLeavesEverythingElse) {
  const DecodeCase cases[] = {
      {u"", u""},
      {u"http://host/menu.html", u"http://host/menu.html"},
      {u"%3C!--(SENDMSGS%20_LINE)--%3E", u"<!--(SENDMSGS _LINE)-->"},
      // The escaped percent sign is decoded in sixth place: later rows see
      // what it produced, earlier rows have already run.
      {u"%2525", u"%25"},
      {u"%253C", u"<"},
      {u"%2526", u"&"},
      {u"%2521", u"%21"},
      {u"%2520", u"%20"},
      // Lower-case hexadecimal, letters, digits, control characters, DEL and
      // multi-byte escapes are not in the table.
      {u"%3c%2a", u"%3c%2a"},
      {u"%E3%81%82", u"%E3%81%82"},
      {u"%41%31%0D%0A%09%7F", u"%41%31%0D%0A%09%7F"},
      {u"%%20", u"% "},
      {u"100%", u"100%"},
      {u"%2", u"%2"},
      // Non-ASCII text passes through untouched.
      {u"メニュー%20表", u"メニュー 表"},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.input), c.expected) << ToUtf8(c.input);
}

TEST(PercentDecode, EveryRowOfTheTable) {
  const Text escapes =
      u"%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2D%2E%2F%3A%3B%3C%3D%3E%3F%40"
      u"%5B%5C%5D%5E%5F%60%7B%7C%7D%7E";
  EXPECT_EQ(PercentDecode(escapes), u" !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
}

TEST(PercentDecode, TheCallersTextIsNotChanged) {
  const Text original = u"a%20b";
  const Text decoded = PercentDecode(original);
  EXPECT_EQ(decoded, u"a b");
  EXPECT_EQ(original, u"a%20b");
}

}  // namespace
}  // namespace zorvel
