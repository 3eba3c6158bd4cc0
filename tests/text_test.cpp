#include "text/text.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

TEST(Text, FindAndReverseFind) {
  EXPECT_EQ(Find(u"", u"a"), -1);
  EXPECT_EQ(Find(u"abcabc", u"ca"), 2);
  EXPECT_EQ(Find(u"abcabc", u'c', 3), 5);
  EXPECT_EQ(Find(u"abc", u"x"), -1);
  EXPECT_EQ(ReverseFind(u"a)b)c", u')'), 3);
  EXPECT_EQ(ReverseFind(u"abc", u')'), -1);
}

TEST(Text, CuttingClampsAtTheEdges) {
  EXPECT_EQ(Left(u"abc", -1), u"");
  EXPECT_EQ(Left(u"abc", 5), u"abc");
  EXPECT_EQ(Right(u"abc", 2), u"bc");
  EXPECT_EQ(Right(u"abc", -3), u"");
  EXPECT_EQ(Right(u"abc", 9), u"abc");
  EXPECT_EQ(Mid(u"abcdef", 2, 2), u"cd");
  EXPECT_EQ(Mid(u"abcdef", -4, 2), u"ab");
  EXPECT_EQ(Mid(u"abcdef", 1, -1), u"");
  EXPECT_EQ(Mid(u"abcdef", 4, 99), u"ef");
  EXPECT_EQ(Mid(u"abc", 3, 1), u"");
}

TEST(Text, TrimLeftUsesTheWideWhiteSpaceSetAndKeepsTrailingSpace) {
  EXPECT_EQ(TrimLeft(u" \t\r\n\u3000\u00a0x y "), u"x y ");
  EXPECT_EQ(TrimLeft(u"\u200bx"), u"\u200bx");  // zero-width space is not white space
}

TEST(Text, UpperCasing) {
  EXPECT_EQ(MakeUpperAscii(u"zorvel.exe \u00e9"), u"ZORVEL.EXE \u00e9");
  EXPECT_EQ(MakeUpper(u"abc \u00e9\u00df\u03c9\uff41\u0101"), u"ABC \u00c9\u00df\u03a9\uff21\u0100");
  EXPECT_EQ(MakeUpper(u"1;-_ \u3042"), u"1;-_ \u3042");
  // One-letter upper cases of letters whose full upper case is two letters.
  EXPECT_EQ(MakeUpper(u"\u1f80\u1fa7\u1fb3\u1fc3\u1ff3"), u"\u1f88\u1faf\u1fbc\u1fcc\u1ffc");
}

TEST(Text, ReplaceDoesNotRescanInsertedText) {
  EXPECT_EQ(Replace(u"aaa", u"a", u"aa"), u"aaaaaa");
  EXPECT_EQ(Replace(u"&x&", u"&", u"\""), u"\"x\"");
  EXPECT_EQ(Replace(u"abab", u"aba", u"X"), u"Xb");
  EXPECT_EQ(Replace(u"abc", u"", u"X"), u"abc");
}

TEST(Text, LeadingInteger) {
  EXPECT_EQ(ParseLeadingInt(u"  025"), 25);
  EXPECT_EQ(ParseLeadingInt(u"-25"), -25);
  EXPECT_EQ(ParseLeadingInt(u"2x5"), 2);
  EXPECT_EQ(ParseLeadingInt(u"7 more"), 7);
  EXPECT_EQ(ParseLeadingInt(u"x"), 0);
  EXPECT_EQ(ParseLeadingInt(u""), 0);
  EXPECT_EQ(ParseLeadingInt(u"99999999999"), 2147483647);
}

TEST(Text, Utf8RoundTripAndIllFormedInput) {
  Text t = u"C:/\u56f3\u9762/\U0001F600";
  EXPECT_EQ(FromUtf8(ToUtf8(t)), t);
  EXPECT_EQ(FromUtf8("\xE3\x81"), u"\ufffd\ufffd");
  EXPECT_EQ(ToUtf8(Text(1, 0xD800)), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zorvel
