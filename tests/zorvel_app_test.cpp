#include "app/zorvel_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/home_address_file.h"
#include "fakes/fake_platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::Utf8;

struct NamesCase {
  Text path;
  Text moduleDir;
  Text exeName;
  Text programTag;
};

TEST(DeriveProgramNames, Cases) {
  const std::vector<NamesCase> cases = {
      {u"C:\\A\\B\\zorvel.exe", u"C:/A/B/", u"ZORVEL.EXE", u"<ZORVEL>"},
      {u"C:\\Tools\\Menu\\zorvel.exe", u"C:/Tools/Menu/", u"ZORVEL.EXE", u"<ZORVEL>"},
      // The tag trims the characters '.', 'E' and 'X', not the suffix.
      {u"C:\\A\\index.exe", u"C:/A/", u"INDEX.EXE", u"<IND>"},
      {u"C:\\A\\exe.exe", u"C:/A/", u"EXE.EXE", u"<>"},
      {u"C:\\A\\menu.", u"C:/A/", u"MENU.", u"<MENU>"},
      // Only a-z are upper-cased.
      {u"C:\\A\\z\u00f6rvel\u03c9.exe", u"C:/A/", u"Z\u00f6RVEL\u03c9.EXE", u"<Z\u00f6RVEL\u03c9>"},
      {u"\\\\srv\\share\\zorvel.exe", u"//srv/share/", u"ZORVEL.EXE", u"<ZORVEL>"},
      {u"C:/Mixed\\slashes/zorvel.exe", u"C:/Mixed/slashes/", u"ZORVEL.EXE", u"<ZORVEL>"},
      {u"/opt/zorvel/bin/zorvel", u"/opt/zorvel/bin/", u"ZORVEL", u"<ZORVEL>"},
      {u"zorvel.exe", u"", u"ZORVEL.EXE", u"<ZORVEL>"},
      {u"C:\\A\\", u"C:/A/", u"", u"<>"},
      {u"", u"", u"", u"<>"},
  };
  for (const auto& c : cases) {
    const ProgramNames names = DeriveProgramNames(c.path);
    EXPECT_EQ(Utf8(names.moduleDir), Utf8(c.moduleDir)) << Utf8(c.path);
    EXPECT_EQ(Utf8(names.exeName), Utf8(c.exeName)) << Utf8(c.path);
    EXPECT_EQ(Utf8(names.programTag), Utf8(c.programTag)) << Utf8(c.path);
  }
}

TEST(CZorvelApp, ConstructionComputesTheStartStateAndReadsTheAddressLast) {
  FakePlatform fake;
  fake.system.moduleFileName = Text(u"C:\\Tools\\Menu\\zorvel.exe");
  fake.files.AddFile(u"C:/Tools/Menu/root.addr",
                     Utf8(*EncodeAddressLine(u"http://menu.example.jp/cad/", nullptr)));

  CZorvelApp app(fake.platform);

  EXPECT_EQ(app.m_strModuleDir, u"C:/Tools/Menu/");
  EXPECT_EQ(app.m_strExeName, u"ZORVEL.EXE");
  EXPECT_EQ(app.m_strProgramTag, u"<ZORVEL>");
  EXPECT_EQ(app.m_strHomeAddress, u"http://menu.example.jp/cad/");
  EXPECT_EQ(app.m_strQuoteSubstitute, u"&");
  EXPECT_FALSE(app.m_bTopMost);
  EXPECT_FALSE(app.m_bPageSettingsDone);
  EXPECT_EQ(app.m_rcWindow, WindowRect{});
  EXPECT_EQ(fake.log.calls, (std::vector<std::string>{
                                "GetModuleFileName",
                                "ReadFile C:/Tools/Menu/root.addr",
                            }));
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST(CZorvelApp, WithoutRootAddrTheHomeAddressIsTheHttpDefault) {
  FakePlatform fake;
  CZorvelApp app(fake.platform);
  EXPECT_EQ(app.m_strHomeAddress, DefaultHomeAddressUnopenable());
  EXPECT_FALSE(app.m_strHomeAddress.empty());
}

TEST(CZorvelApp, UnknownModulePathIsReportedAndStartUpGoesOn) {
  FakePlatform fake;
  fake.system.moduleFileName = std::nullopt;
  fake.files.AddFile(u"root.addr", "");

  CZorvelApp app(fake.platform);

  EXPECT_EQ(fake.system.messages, std::vector<Text>{res::kMsgModuleName});
  EXPECT_EQ(fake.log.calls, (std::vector<std::string>{
                                "GetModuleFileName",
                                "MessageBox " + Utf8(res::kMsgModuleName),
                                "ReadFile root.addr",
                            }));
  EXPECT_EQ(app.m_strModuleDir, u"");
  EXPECT_EQ(app.m_strExeName, u"");
  EXPECT_EQ(app.m_strProgramTag, u"<>");
  EXPECT_EQ(app.m_strHomeAddress, DefaultHomeAddressUnusable());
  EXPECT_EQ(app.m_strQuoteSubstitute, u"&");
}

// A path longer than the 520 characters a fixed buffer would hold is taken
// whole: a cut path would name another folder and another program tag.
TEST(CZorvelApp, LongModulePathIsUsedWhole) {
  const Text folder = u"D:\\" + Text(600, u'd') + u"\\";
  const Text dir = u"D:/" + Text(600, u'd') + u"/";
  FakePlatform fake;
  fake.system.moduleFileName = folder + u"zorvel.exe";
  fake.files.AddFile(dir + u"root.addr",
                     Utf8(*EncodeAddressLine(u"https://menu.example.jp/long/", nullptr)));

  CZorvelApp app(fake.platform);

  EXPECT_EQ(app.m_strModuleDir, dir);
  EXPECT_EQ(app.m_strProgramTag, u"<ZORVEL>");
  EXPECT_EQ(app.m_strHomeAddress, u"https://menu.example.jp/long/");
}

}  // namespace
}  // namespace zorvel
