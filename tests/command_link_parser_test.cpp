#include "commands/command_link_parser.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

constexpr char16_t kPage[] = u"http://host/menu.html";

Text Link(TextView markers) { return Text(kPage) + Text(markers); }

LinkCommand Sending(TextView keyword, TextView arguments) {
  return LinkCommand{Text(keyword), Text(arguments), Text(), Text()};
}

LinkCommand TwoParameters(TextView keyword, TextView arguments, TextView first, TextView second) {
  return LinkCommand{Text(keyword), Text(arguments), Text(first), Text(second)};
}

TEST(CommandLinkParser, WorkedExampleWithEncodedMarkers) {
  const ParsedCommandLink parsed = ParseCommandLink(
      u"file:///C:/Menu/%3C!--(SENDMSGS%20_LINE)--%3E%3C!--(FILECOPY%20D:/Library/door.dwg%20"
      u"C:/Work/Parts/door.dwg)--%3E");
  EXPECT_TRUE(parsed.bCommandLink);
  const std::vector<LinkCommand> expected = {
      Sending(u"SENDMSGS", u"_LINE"),
      TwoParameters(u"FILECOPY", u"D:/Library/door.dwg C:/Work/Parts/door.dwg",
                    u"D:/Library/door.dwg", u"C:/Work/Parts/door.dwg"),
  };
  EXPECT_EQ(parsed.commands, expected);
}

TEST(CommandLinkParser, WhatIsACommandLink) {
  struct Case {
    const char16_t* url;
    bool commandLink;
  };
  const Case cases[] = {
      {u"http://host/next.html", false},
      {u"", false},
      {u"<!--(SENDMSGS X)-->", false},         // marker at the very start
      {u"%3C!--(SENDMSGS%20X)--%3E", false},   // the same, encoded
      {u"a<!--b-->", true},                    // 9 characters
      {u"a<!--b", true},                       // short: no commands
      {u"http://host/a<!--(SENDMSGS X)", true},  // no "-->" anywhere
      {u"http://host/a-->", false},
  };
  for (const auto& c : cases) {
    const ParsedCommandLink parsed = ParseCommandLink(c.url);
    EXPECT_EQ(parsed.bCommandLink, c.commandLink) << ToUtf8(c.url);
    EXPECT_TRUE(parsed.commands.empty()) << ToUtf8(c.url);
  }
}

TEST(CommandLinkParser, KeywordsAndArgumentTexts) {
  struct Case {
    const char16_t* markers;
    std::vector<LinkCommand> expected;
  };
  const Case cases[] = {
      {u"<!--(sendmsgs line)-->", {Sending(u"SENDMSGS", u"line")}},
      {u"<!--(SendMsgC x)-->", {Sending(u"SENDMSGC", u"x")}},
      {u"<!--(SENDMSGM fo)-->", {Sending(u"SENDMSGM", u"fo")}},
      {u"<!--(SENDMSGC)-->", {}},
      {u"<!--(SENDMSGC\tLINE)-->", {}},
      {u"<!--(SENDMSGC (setq a 1))-->", {Sending(u"SENDMSGC", u"(setq a 1)")}},
      {u"<!--(SENDMSGC LINE  )-->", {Sending(u"SENDMSGC", u"LINE  ")}},
      // White space after "(" and after the keyword's blank is dropped; text
      // outside the parentheses is ignored.
      {u"<!--junk(  SENDMSGS   _CIRCLE)junk-->", {Sending(u"SENDMSGS", u"_CIRCLE")}},
      {u"<!--(SENDMSGX LINE)-->", {}},
      {u"<!--SENDMSGS LINE)-->", {}},  // no "(": the inner text starts with "<!--"
      {u"<!--(SENDMSGS LINE-->", {}},  // no ")": empty inner text
      {u"<!--(SENDMSGS 日本語)-->", {Sending(u"SENDMSGS", u"日本語")}},
  };
  for (const auto& c : cases) {
    const ParsedCommandLink parsed = ParseCommandLink(Link(c.markers));
    EXPECT_TRUE(parsed.bCommandLink) << ToUtf8(c.markers);
    EXPECT_EQ(parsed.commands, c.expected) << ToUtf8(c.markers);
  }
}

TEST(CommandLinkParser, ParameterSplits) {
  struct Case {
    const char16_t* markers;
    LinkCommand expected;
  };
  const Case cases[] = {
      {u"<!--(DOWNLOAD http://h/a.zip C:/Work/a.zip)-->",
       TwoParameters(u"DOWNLOAD", u"http://h/a.zip C:/Work/a.zip", u"http://h/a.zip",
                     u"C:/Work/a.zip")},
      // Plain split without a blank: the single word is the second.
      {u"<!--(DOWNLOAD C:/Work/a.zip)-->",
       TwoParameters(u"DOWNLOAD", u"C:/Work/a.zip", u"", u"C:/Work/a.zip")},
      {u"<!--(FILECOPY D:/a.dwg)-->", TwoParameters(u"FILECOPY", u"D:/a.dwg", u"", u"D:/a.dwg")},
      // Split with empty default without a blank: the word is the first.
      {u"<!--(FILEOPEN C:/Work/a.pdf)-->",
       TwoParameters(u"FILEOPEN", u"C:/Work/a.pdf", u"C:/Work/a.pdf", u"")},
      {u"<!--(winexec notepad.exe)-->",
       TwoParameters(u"WINEXEC", u"notepad.exe", u"notepad.exe", u"")},
      {u"<!--(WINEXEC notepad.exe 3)-->",
       TwoParameters(u"WINEXEC", u"notepad.exe 3", u"notepad.exe", u"3")},
      // The second keeps its inner blanks and loses only its leading ones.
      {u"<!--(FILECOPY D:/a.dwg   C:/My Work/a b.dwg )-->",
       TwoParameters(u"FILECOPY", u"D:/a.dwg   C:/My Work/a b.dwg ", u"D:/a.dwg",
                     u"C:/My Work/a b.dwg ")},
      // Only the first parameter ends at the first blank.
      {u"<!--(FILEOPEN a.txt 7 more)-->",
       TwoParameters(u"FILEOPEN", u"a.txt 7 more", u"a.txt", u"7 more")},
  };
  for (const auto& c : cases) {
    const ParsedCommandLink parsed = ParseCommandLink(Link(c.markers));
    ASSERT_EQ(parsed.commands.size(), 1u) << ToUtf8(c.markers);
    EXPECT_EQ(parsed.commands[0], c.expected) << ToUtf8(c.markers);
  }
}

TEST(CommandLinkParser, SeveralMarkersInOrder) {
  struct Case {
    const char16_t* markers;
    std::vector<LinkCommand> expected;
  };
  const Case cases[] = {
      // Text between markers is ignored.
      {u"<!--(SENDMSGS A)--> between <!--(SENDMSGC B)-->",
       {Sending(u"SENDMSGS", u"A"), Sending(u"SENDMSGC", u"B")}},
      // An unknown keyword between two known ones yields nothing itself.
      {u"<!--(SENDMSGS A)--><!--(NOPE X)--><!--(FILEOPEN f.txt)-->",
       {Sending(u"SENDMSGS", u"A"), TwoParameters(u"FILEOPEN", u"f.txt", u"f.txt", u"")}},
      // A "-->" inside the argument text ends the marker there; the rest is
      // ordinary text, and its stray "-->" cuts an empty marker.
      {u"<!--(SENDMSGS a-->b)--><!--(SENDMSGC C)-->", {Sending(u"SENDMSGC", u"C")}},
      // A "-->" at the start of the remaining text ends the loop.
      {u"<!--(SENDMSGS A)-->--><!--(SENDMSGC C)-->", {Sending(u"SENDMSGS", u"A")}},
      // The last marker is taken even when nothing follows it.
      {u"<!--(SENDMSGS A)--><!--(SENDMSGS B)--><!--(SENDMSGS C)-->",
       {Sending(u"SENDMSGS", u"A"), Sending(u"SENDMSGS", u"B"), Sending(u"SENDMSGS", u"C")}},
  };
  for (const auto& c : cases) {
    const ParsedCommandLink parsed = ParseCommandLink(Link(c.markers));
    EXPECT_TRUE(parsed.bCommandLink) << ToUtf8(c.markers);
    EXPECT_EQ(parsed.commands, c.expected) << ToUtf8(c.markers);
  }
}

TEST(CommandLinkParser, MalformedLinksEnd) {
  // Stray and overlapping markers of every kind must neither hang nor throw.
  const char16_t* urls[] = {
      u"x<!-->", u"x<!--><!-->-->", u"x<!---->-->-->-->-->", u"x<!--<!--<!--<!--",
      u"x<!--)(-->", u"x<!--(-->)", u"x<!--()-->", u"x<!--( )-->", u"x-->a<!--b-->c<!--",
  };
  for (const char16_t* url : urls) {
    const ParsedCommandLink parsed = ParseCommandLink(url);
    EXPECT_TRUE(parsed.bCommandLink) << ToUtf8(url);
    EXPECT_TRUE(parsed.commands.empty()) << ToUtf8(url);
  }
}

}  // namespace
}  // namespace zorvel
