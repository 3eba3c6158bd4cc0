#include "commands/page_settings.h"

#include <gtest/gtest.h>

namespace zorvel {
namespace {

// A page source of at least `length` characters with `body` in it, well
// after the first character.
Text Page(TextView body, std::size_t length = 400) {
  Text source = u"<html><head><title>Menu</title></head><body>";
  source += body;
  source += u"<p>";
  while (source.size() + 18 < length) source += u"menu text ";
  source += u"</p></body></html>";
  return source;
}

TEST(ReadPageSettings, WorkedExample) {
  const PageSettings s = ReadPageSettings(Page(u"<!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->"));
  EXPECT_TRUE(s.bBlockFound);
  EXPECT_EQ(s.strQuoteSubstitute, u"$");
  EXPECT_TRUE(s.bTopMost);
}

TEST(ReadPageSettings, BlockOverSeveralLinesWithKeysInAnyCase) {
  const PageSettings s =
      ReadPageSettings(Page(u"<!--ZORVEL\r\nw-coute=q\r\nTopmost=1\r\n/ZORVEL-->"));
  EXPECT_TRUE(s.bBlockFound);
  EXPECT_EQ(s.strQuoteSubstitute, u"Q");
  EXPECT_TRUE(s.bTopMost);
}

TEST(ReadPageSettings, Settings) {
  struct Case {
    const char16_t* block;
    bool found;
    const char16_t* quote;
    bool topMost;
  };
  const Case cases[] = {
      {u"no block at all", false, u"", false},
      {u"<!--zorvel W-COUTE=$ TOPMOST=1 /zorvel-->", false, u"", false},
      {u"/ZORVEL--> <!--ZORVEL W-COUTE=$ TOPMOST=1", false, u"", false},
      {u"<!--ZORVEL W-COUTE=$ TOPMOST=1", false, u"", false},
      {u"<!--ZORVEL /ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL W-COUTE=/ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL W-COUTE= /ZORVEL-->", true, u" ", false},
      {u"<!--ZORVEL W-COUTE=\n/ZORVEL-->", true, u"\n", false},
      {u"<!--ZORVEL W-COUTE=' W-COUTE=$ /ZORVEL-->", true, u"'", false},
      {u"<!--ZORVEL TOPMOST=0 /ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL TOPMOST=yes /ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL TOPMOST=/ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL TOPMOST=0 TOPMOST=1 /ZORVEL-->", true, u"", false},
      {u"<!--ZORVEL garbage TOPMOST=1 more garbage /ZORVEL-->", true, u"", true},
      // Only the first end marker counts, even when it closes nothing.
      {u"<!--ZORVEL W-COUTE=$ /ZORVEL--> <!--ZORVEL TOPMOST=1 /ZORVEL-->", true, u"$", false},
      // Non-ASCII letters are upper-cased too.
      {u"<!--ZORVEL w-coute=ä /ZORVEL-->", true, u"Ä", false},
  };
  for (const auto& c : cases) {
    const PageSettings s = ReadPageSettings(Page(c.block));
    EXPECT_EQ(s.bBlockFound, c.found) << ToUtf8(c.block);
    EXPECT_EQ(s.strQuoteSubstitute, c.quote) << ToUtf8(c.block);
    EXPECT_EQ(s.bTopMost, c.topMost) << ToUtf8(c.block);
  }
}

TEST(ReadPageSettings, StartMarkerAtTheVeryStartIsNotABlock) {
  EXPECT_FALSE(ReadPageSettings(u"<!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->").bBlockFound);
  EXPECT_TRUE(ReadPageSettings(u" <!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->").bBlockFound);
}

class ApplyPageSettingsTest : public ::testing::Test {
 protected:
  bool Complete(const Text& source) {
    return ApplyPageSettings(state, [&] { return source; });
  }
  ZorvelState state;
};

TEST_F(ApplyPageSettingsTest, SourcesOf200CharactersOrLessAreNotExamined) {
  const Text block = u"<!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->";
  const Text short200 = Page(block, 200).substr(0, 200);
  ASSERT_EQ(short200.size(), 200u);
  ASSERT_NE(short200.find(block), Text::npos);
  EXPECT_FALSE(Complete(short200));
  EXPECT_FALSE(Complete(Text()));
  EXPECT_FALSE(state.m_bPageSettingsDone);
  EXPECT_EQ(state.m_strQuoteSubstitute, u"&");
  EXPECT_FALSE(state.m_bTopMost);

  EXPECT_TRUE(Complete(short200 + u" "));
  EXPECT_TRUE(state.m_bPageSettingsDone);
  EXPECT_EQ(state.m_strQuoteSubstitute, u"$");
  EXPECT_TRUE(state.m_bTopMost);
}

TEST_F(ApplyPageSettingsTest, OnlyTheFirstExaminedPageCounts) {
  EXPECT_TRUE(Complete(Page(u"<p>no block</p>")));
  EXPECT_TRUE(state.m_bPageSettingsDone);
  EXPECT_EQ(state.m_strQuoteSubstitute, u"&");
  EXPECT_FALSE(state.m_bTopMost);

  // Later pages are not even read.
  const bool placed = ApplyPageSettings(state, [] {
    ADD_FAILURE() << "source read after the settings were done";
    return Text();
  });
  EXPECT_FALSE(placed);
  EXPECT_EQ(state.m_strQuoteSubstitute, u"&");
  EXPECT_FALSE(state.m_bTopMost);
}

TEST_F(ApplyPageSettingsTest, AnUnusableSettingChangesNothing) {
  state.m_bTopMost = true;  // nothing on a page clears it
  EXPECT_TRUE(Complete(Page(u"<!--ZORVEL W-COUTE=/ZORVEL--> TOPMOST=0")));
  EXPECT_EQ(state.m_strQuoteSubstitute, u"&");
  EXPECT_TRUE(state.m_bTopMost);
}

TEST_F(ApplyPageSettingsTest, NoSourceGetterCountsAsAnEmptySource) {
  EXPECT_FALSE(ApplyPageSettings(state, nullptr));
  EXPECT_FALSE(state.m_bPageSettingsDone);
}

}  // namespace
}  // namespace zorvel
