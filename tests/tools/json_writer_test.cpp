#include "json_writer.h"

#include <gtest/gtest.h>

namespace zorvel::menu_tool {
namespace {

struct StringCase {
  const char* name;
  Text input;
  std::string expected;
};

TEST(JsonStringTest, EscapesWhatJsonOrUtf8CannotCarryAndEncodesTheRest) {
  const StringCase cases[] = {
      {"empty", u"", R"("")"},
      {"quote and backslash", u"a\"b\\c", R"("a\"b\\c")"},
      {"slash stays", u"C:/Work", R"("C:/Work")"},
      {"cancel and carriage return", Text{3, 3, u'X', 13}, R"("\u0003\u0003X\u000d")"},
      {"zero, tab, line feed", Text{0, 9, 10}, R"("\u0000\u0009\u000a")"},
      {"delete and C1 controls", Text{0x7F, 0x80, 0x9F, 0xA0}, "\"\\u007f\\u0080\\u009f\xC2\xA0\""},
      {"Japanese", u"アドレス指定", "\"\xE3\x82\xA2\xE3\x83\x89\xE3\x83\xAC\xE3\x82\xB9\xE6\x8C\x87\xE5\xAE\x9A\""},
      {"surrogate pair", Text{u'a', 0xD83D, 0xDE00, u'b'}, "\"a\xF0\x9F\x98\x80" "b\""},
      {"lone high surrogate at the end", Text{u'a', 0xD83D}, R"("a\ud83d")"},
      {"lone high surrogate before a letter", Text{0xD800, u'x'}, R"("\ud800x")"},
      {"lone low surrogate", Text{0xDC00}, R"("\udc00")"},
      {"pair in the wrong order", Text{0xDE00, 0xD83D}, R"("\ude00\ud83d")"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.input), c.expected) << c.name;
}

TEST(JsonWriterTest, SeparatesMembersAndElementsAtEveryLevel) {
  JsonWriter json;
  json.BeginObject()
      .Key("flag").Bool(true)
      .Key("list").BeginArray()
          .BeginArray().Number(260).Number(18).Number(536870913).EndArray()
          .BeginArray().EndArray()
          .Number(-1)
      .EndArray()
      .Key("empty").BeginObject().EndObject()
      .Key("text").String(u"x")
      .Key("off").Bool(false)
      .EndObject();
  EXPECT_EQ(json.Result(),
            R"({"flag": true, "list": [[260, 18, 536870913], [], -1], "empty": {}, "text": "x", "off": false})");
}

}  // namespace
}  // namespace zorvel::menu_tool
