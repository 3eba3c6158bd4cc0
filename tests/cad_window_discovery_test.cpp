#include "cadlink/cad_window_discovery.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "fakes/fake_platform.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::Utf8;

struct TitleCase {
  Text title;
  bool isCad;
};

TEST(IsCadWindowTitle, MatchesOnlyTitlesThatBeginWithAWholePrefix) {
  const TitleCase cases[] = {
      // Every prefix alone matches, and a title that continues after it.
      {u"Autodesk AutoCAD LT 2015 - [Drawing1.dwg]", true},
      {u"Autodesk AutoCAD 2018 - [Drawing1.dwg]", true},
      {u"AutoCAD 2007", true},
      {u"AutoCAD LT 2009 - [Drawing1.dwg]", true},
      {u"AutoCAD 2019", true},
      {u"AutoCAD LT 2012", true},
      {u"DraftSight - [Drawing1.dwg]", true},
      {u"BricsCAD Platinum", true},
      {u"BricsCAD Pro", true},
      {u"BricsCAD Classic V12", true},
      {u"ZWCAD 2015", true},
      // Years outside the prefixes.
      {u"Autodesk AutoCAD 2021 - [Drawing1.dwg]", false},
      {u"Autodesk AutoCAD LT 2009", false},
      {u"AutoCAD 2020", false},
      {u"ZWCAD 2009", false},
      {u"ZWCAD+ 2015", false},
      // Case-sensitive, no trimming, no shorter titles.
      {u"autocad 2010", false},
      {u"AUTOCAD 2010", false},
      {u" AutoCAD 2010", false},
      {u"AutoCAD 20", false},
      {u"BricsCAD Pr", false},
      {u"BricsCAD", false},
      {u"DraftSight 2019", false},
      {u"DraftSight", false},
      {u"", false},
      {u"Notepad - AutoCAD 2010.txt", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsCadWindowTitle(c.title), c.isCad) << "title: \"" << Utf8(c.title) << "\"";
}

class FindCadWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { g_hwndCad = 0; }
  FakePlatform fake;
};

TEST_F(FindCadWindowTest, TakesTheFirstMatchInStackingOrderAndStopsThere) {
  fake.windows.windows = {
      {11, u"Zorvel menu", false},
      {22, u"BricsCAD Pro - [plan.dwg]", true},  // minimised windows qualify too
      {33, u"AutoCAD 2010", false},
  };
  EXPECT_TRUE(FindCadWindow(fake.platform));
  EXPECT_EQ(g_hwndCad, 22u);
  // The window after the match is never looked at.
  EXPECT_EQ(fake.log.calls, (std::vector<std::string>{"EnumTopLevelWindows", "GetWindowText 11",
                                                      "GetWindowText 22"}));
}

TEST_F(FindCadWindowTest, ForgetsAnEarlierWindowWhenNoneMatchesNow) {
  fake.windows.windows = {{5, u"AutoCAD 2011", false}};
  ASSERT_TRUE(FindCadWindow(fake.platform));
  ASSERT_EQ(g_hwndCad, 5u);

  fake.windows.windows = {{6, u"Terminal", false}, {7, u"", false}};
  EXPECT_FALSE(FindCadWindow(fake.platform));
  EXPECT_EQ(g_hwndCad, 0u);
}

TEST_F(FindCadWindowTest, NoWindowsAtAll) {
  g_hwndCad = 99;
  EXPECT_FALSE(FindCadWindow(fake.platform));
  EXPECT_EQ(g_hwndCad, 0u);
}

}  // namespace
}  // namespace zorvel
