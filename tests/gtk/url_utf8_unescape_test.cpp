#include "platform/gtk/url_utf8_unescape.h"

#include <gtest/gtest.h>

namespace zorvel::gtk {
namespace {

struct Case {
  const char* engineUrl;
  const char* expected;
};

TEST(UnescapeUtf8PercentEscapes, TurnsUtf8EscapesBackIntoCharactersAndKeepsAsciiEscapes) {
  const Case cases[] = {
      // What the engine makes of a link written with Japanese characters.
      {"http://h/m/%3C!--(FILEOPEN%20C:/%E5%9B%B3%E9%9D%A2/%E6%89%89.dwg)--%3E",
       "http://h/m/%3C!--(FILEOPEN%20C:/図面/扉.dwg)--%3E"},
      {"a%c3%a9b", "aéb"},                      // lower-case hex digits
      {"%F0%9F%98%80", "\xF0\x9F\x98\x80"},    // four bytes, beyond the BMP
      {"%41%20%25", "%41%20%25"},              // ASCII escapes stay for the core
      {"x%E6%89", "x%E6%89"},                  // cut short: stays
      {"%E6%89%89%", "扉%"},                    // a lone "%" at the end
      {"%82%A0", "%82%A0"},                    // Shift_JIS bytes: not UTF-8
      {"%C0%AF", "%C0%AF"},                    // overlong "/": refused
      {"%ED%A0%80", "%ED%A0%80"},              // a surrogate: refused
      {"%F4%90%80%80", "%F4%90%80%80"},        // above U+10FFFF: refused
      {"%E6%89%2F", "%E6%89%2F"},              // an ASCII byte inside the run
      {"%E6%8", "%E6%8"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnescapeUtf8PercentEscapes(c.engineUrl), c.expected) << c.engineUrl;
  }
}

}  // namespace
}  // namespace zorvel::gtk
