#include "app/window_placement_store.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;

struct DefaultCase {
  int width;
  int height;
  WindowRect expected;  // top, left, right, bottom
};

TEST(DefaultWindowRect, Cases) {
  const std::vector<DefaultCase> cases = {
      {1920, 1080, {30, 30, 960, 1050}},
      {1365, 768, {30, 30, 682, 738}},
      {800, 600, {30, 30, 400, 570}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DefaultWindowRect(c.width, c.height), c.expected) << c.width << "x" << c.height;
}

class WindowPlacementStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // What instance initialisation does before the rectangle is loaded.
    fake_.profile.SetRegistryKey(res::kRegistryCompany, res::kAppName);
    fake_.log.Clear();
  }
  FakePlatform fake_;
};

TEST_F(WindowPlacementStoreTest, FirstStartReadsScreenThenEachValueWithItsDefault) {
  fake_.system.screen = {1920, 1080};
  EXPECT_EQ(LoadWindowRect(fake_.platform), (WindowRect{30, 30, 960, 1050}));
  EXPECT_EQ(fake_.log.calls, (std::vector<std::string>{
                                 "GetScreenSize",
                                 "GetProfileInt Zorvel TOP 30",
                                 "GetProfileInt Zorvel LEFT 30",
                                 "GetProfileInt Zorvel RIGHT 960",
                                 "GetProfileInt Zorvel BOTTOM 1050",
                             }));
}

TEST_F(WindowPlacementStoreTest, StoredValuesAreUsedUnchanged) {
  auto& values = fake_.profile.values;
  // A window on a monitor left of the primary one, and inverted sides.
  values["BRANTEX,Inc.\\Zorvel\\Zorvel\\TOP"] = -10;
  values["BRANTEX,Inc.\\Zorvel\\Zorvel\\LEFT"] = -1900;
  values["BRANTEX,Inc.\\Zorvel\\Zorvel\\RIGHT"] = -2500;
  values["BRANTEX,Inc.\\Zorvel\\Zorvel\\BOTTOM"] = 5000;
  EXPECT_EQ(LoadWindowRect(fake_.platform), (WindowRect{-10, -1900, -2500, 5000}));
}

TEST_F(WindowPlacementStoreTest, OnlyAbsentValuesTakeTheirDefault) {
  fake_.system.screen = {1365, 768};
  fake_.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\LEFT"] = 200;
  EXPECT_EQ(LoadWindowRect(fake_.platform), (WindowRect{30, 200, 682, 738}));
}

TEST_F(WindowPlacementStoreTest, SaveWritesTheFourValuesInOrderUnderTheApplicationKey) {
  SaveWindowRect(fake_.platform, WindowRect{11, 22, 333, 444});
  EXPECT_EQ(fake_.log.calls, (std::vector<std::string>{
                                 "WriteProfileInt Zorvel TOP 11",
                                 "WriteProfileInt Zorvel LEFT 22",
                                 "WriteProfileInt Zorvel RIGHT 333",
                                 "WriteProfileInt Zorvel BOTTOM 444",
                             }));
  EXPECT_EQ(fake_.profile.values, (std::map<std::string, int>{
                                      {"BRANTEX,Inc.\\Zorvel\\Zorvel\\TOP", 11},
                                      {"BRANTEX,Inc.\\Zorvel\\Zorvel\\LEFT", 22},
                                      {"BRANTEX,Inc.\\Zorvel\\Zorvel\\RIGHT", 333},
                                      {"BRANTEX,Inc.\\Zorvel\\Zorvel\\BOTTOM", 444},
                                  }));
}

TEST_F(WindowPlacementStoreTest, SavedRectangleLoadsBack) {
  const std::vector<WindowRect> rects = {
      {100, 200, 900, 700},
      {-10, -1900, -1000, 500},
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX},
  };
  for (const auto& rect : rects) {
    SaveWindowRect(fake_.platform, rect);
    EXPECT_EQ(LoadWindowRect(fake_.platform), rect);
  }
}

}  // namespace
}  // namespace zorvel
