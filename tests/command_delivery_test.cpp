#include "cadlink/command_delivery.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "fakes/fake_platform.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::Utf8;

// Code units in hexadecimal, so a failure shows control characters.
std::string Hex(TextView text) {
  std::string out;
  char buf[8];
  for (char16_t c : text) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

// The menu author's example: cancel, then set the current layer to a name
// with a blank, which needs quotes on the CAD command line.
const Text kExampleArgument = u"^c-LAYER;S;&Wall 1&;;";
const Text kExamplePrepared = u"\x0003\x0003-LAYER\rS\r\"Wall 1\"\r\r";

TEST(PrepareCommandText, TheLayerExampleKeepsItsLength) {
  ASSERT_EQ(kExampleArgument.size(), 21u);
  const Text prepared = PrepareCommandText(kExampleArgument, u"&");
  EXPECT_EQ(Hex(prepared), Hex(kExamplePrepared));
  EXPECT_EQ(prepared.size(), 21u);
}

struct PrepareCase {
  Text text;
  Text substitute;
  Text prepared;
};

TEST(PrepareCommandText, CancelPrefixSemicolonsAndQuoteSubstitute) {
  const PrepareCase cases[] = {
      {u"^C_LINE", u"&", u"\x0003\x0003_LINE"},  // upper-case prefix counts too
      {u"^c", u"&", u"\x0003\x0003"},
      {u"_LINE ^c", u"&", u"_LINE ^c"},          // only at the very beginning
      {u" ^c", u"&", u" ^c"},
      {u"^", u"&", u"^"},                          // one character: no prefix
      {u"c", u"&", u"c"},
      {u"", u"&", u""},
      {u"A;;B", u"&", u"A\r\rB"},                  // no line feed added
      {u"&x&", u"#", u"&x&"},                      // another substitute set by the page
      {u"#x#", u"#", u"\"x\""},
      {u"&x&", u"", u"&x&"},                       // empty substitute replaces nothing
      {u"a;b", u";", u"a\rb"},                     // semicolons never become quotes
      {u"^c&&&", u"&&", u"\x0003\x0003\"&"},       // left to right, no overlaps
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(PrepareCommandText(c.text, c.substitute)), Hex(c.prepared))
        << "text: \"" << Utf8(c.text) << "\" substitute: \"" << Utf8(c.substitute) << "\"";
}

TEST(CommandLineRecordData, LittleEndianUnitsAndOneZeroUnit) {
  const std::vector<std::uint8_t> expected = {
      0x03, 0, 0x03, 0, 0x2D, 0, 0x4C, 0, 0x41, 0, 0x59, 0, 0x45, 0, 0x52, 0, 0x0D, 0, 0x53, 0,
      0x0D, 0, 0x22, 0, 0x57, 0, 0x61, 0, 0x6C, 0, 0x6C, 0, 0x20, 0, 0x31, 0, 0x22, 0, 0x0D, 0,
      0x0D, 0, 0x00, 0};
  EXPECT_EQ(CommandLineRecordData(kExamplePrepared), expected);
  EXPECT_EQ(CommandLineRecordData(u"\u3042"), (std::vector<std::uint8_t>{0x42, 0x30, 0, 0}));
  EXPECT_EQ(CommandLineRecordData(u""), (std::vector<std::uint8_t>{0, 0}));
}

KeyMessage SysKey(std::uintptr_t vk) { return {kWmSysKeyDown, vk, kKeyLParamAltDown}; }
KeyMessage Key(std::uintptr_t vk) { return {kWmKeyDown, vk, kKeyLParamAltDown}; }

struct KeyCase {
  Text upperText;
  std::vector<KeyMessage> messages;
};

TEST(BuildKeyMessages, AltThenFirstKeyAsAltCombinationThenPlainKeys) {
  const KeyCase cases[] = {
      {u"FO", {SysKey(0x12), SysKey(0x46), Key(0x4F)}},
      {u"A", {SysKey(0x12), SysKey(0x41)}},
      {u"", {SysKey(0x12), SysKey(0)}},  // the terminating zero as first key
      // Code units go through unchanged: "-" is VK_INSERT, "." VK_DELETE,
      // "%" VK_LEFT, the blank VK_SPACE.
      {u"E0-. %", {SysKey(0x12), SysKey(0x45), Key(0x30), Key(0x2D), Key(0x2E), Key(0x20),
                   Key(0x25)}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildKeyMessages(c.upperText), c.messages) << "text: \"" << Utf8(c.upperText)
                                                         << "\"";
}

class DeliveryTest : public ::testing::Test {
 protected:
  static constexpr WindowHandle kCad = 42;
  void SetUp() override {
    fake.windows.windows = {{kCad, u"AutoCAD 2015 - [Drawing1.dwg]", false}};
    g_hwndCad = kCad;
  }
  void TearDown() override { g_hwndCad = 0; }
  FakePlatform fake;
};

TEST_F(DeliveryTest, CommandLineGoesToTheForegroundCadWindowInOneRecord) {
  EXPECT_TRUE(SendCommandLine(fake.platform, u"&", kExampleArgument));
  EXPECT_EQ(fake.log.calls, (std::vector<std::string>{"IsIconic 42", "SetForegroundWindow 42",
                                                      "SendCopyData 42 1 44"}));
  ASSERT_EQ(fake.windows.copyData.size(), 1u);
  EXPECT_EQ(fake.windows.copyData[0].dwData, 1u);
  EXPECT_EQ(fake.windows.copyData[0].data, CommandLineRecordData(kExamplePrepared));
}

TEST_F(DeliveryTest, CommandLineUsesTheGivenSubstituteAndCountsTheTerminator) {
  EXPECT_TRUE(SendCommandLine(fake.platform, u"#", u"^c"));
  EXPECT_TRUE(SendCommandLine(fake.platform, u"#", u"#a&"));
  ASSERT_EQ(fake.windows.copyData.size(), 2u);
  EXPECT_EQ(fake.windows.copyData[0].data, (std::vector<std::uint8_t>{3, 0, 3, 0, 0, 0}));
  EXPECT_EQ(fake.windows.copyData[1].data,
            (std::vector<std::uint8_t>{0x22, 0, 0x61, 0, 0x26, 0, 0, 0}));
}

TEST_F(DeliveryTest, KeySequenceIsUpperCasedAndPausedBetweenKeys) {
  EXPECT_TRUE(SendKeySequence(fake.platform, u"fo"));
  EXPECT_EQ(fake.log.calls,
            (std::vector<std::string>{
                "IsIconic 42", "SetForegroundWindow 42", "PostKeyMessage 42 260 18 536870913",
                "Sleep 10", "PostKeyMessage 42 260 70 536870913", "Sleep 10",
                "PostKeyMessage 42 256 79 536870913"}));
}

TEST_F(DeliveryTest, EmptyKeySequencePressesAltAndTheZeroKey) {
  EXPECT_TRUE(SendKeySequence(fake.platform, u""));
  EXPECT_EQ(fake.log.calls,
            (std::vector<std::string>{"IsIconic 42", "SetForegroundWindow 42",
                                      "PostKeyMessage 42 260 18 536870913", "Sleep 10",
                                      "PostKeyMessage 42 260 0 536870913"}));
}

TEST_F(DeliveryTest, MinimisedCadWindowIsRestoredBeforeAnythingIsDelivered) {
  fake.windows.windows[0].iconic = true;
  EXPECT_TRUE(SendCommandLine(fake.platform, u"&", u"_LINE"));
  fake.windows.windows[0].iconic = true;
  EXPECT_TRUE(SendKeySequence(fake.platform, u"f"));
  EXPECT_EQ(fake.log.calls,
            (std::vector<std::string>{"IsIconic 42", "RestoreWindow 42", "SetForegroundWindow 42",
                                      "SendCopyData 42 1 12", "IsIconic 42", "RestoreWindow 42",
                                      "SetForegroundWindow 42",
                                      "PostKeyMessage 42 260 18 536870913", "Sleep 10",
                                      "PostKeyMessage 42 260 70 536870913"}));
}

TEST_F(DeliveryTest, WithoutCadWindowNothingReachesThePlatform) {
  g_hwndCad = 0;
  EXPECT_FALSE(SendCommandLine(fake.platform, u"&", u"_LINE"));
  EXPECT_FALSE(SendKeySequence(fake.platform, u"fo"));
  EXPECT_TRUE(fake.log.calls.empty());
}

TEST_F(DeliveryTest, AClosedCadWindowStillCountsAsDelivered) {
  // The window went away after discovery: the platform calls fail quietly.
  fake.windows.windows.clear();
  EXPECT_TRUE(SendCommandLine(fake.platform, u"&", u"_LINE"));
  EXPECT_TRUE(SendKeySequence(fake.platform, u"f"));
  EXPECT_EQ(fake.log.Count("SendCopyData 42"), 1);
  EXPECT_EQ(fake.log.Count("PostKeyMessage 42"), 2);
}

}  // namespace
}  // namespace zorvel
