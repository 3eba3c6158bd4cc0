#include "platform/gtk/page_source_decoder.h"

#include <gtest/gtest.h>

namespace zorvel::gtk {
namespace {

// "<!--ZORVEL W-COUTE=＄ /ZORVEL-->" around Japanese text, in Shift_JIS:
// メニュー is 83 81 83 6A 83 85 81 5B.
const std::string kShiftJisMenu =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">"
    "</head><body>\x83\x81\x83\x6A\x83\x85\x81\x5B</body></html>";

TEST(PageSourceDecoder, FindsTheCharsetInContentTypeAndInThePage) {
  EXPECT_EQ(CharsetOfContentType("text/html; charset=Shift_JIS"), "Shift_JIS");
  EXPECT_EQ(CharsetOfContentType("text/html;Charset=\"utf-8\""), "utf-8");
  EXPECT_EQ(CharsetOfContentType("text/html"), "");
  EXPECT_EQ(CharsetDeclaredInPage("<html><head><META CHARSET=\"euc-jp\">"), "euc-jp");
  EXPECT_EQ(CharsetDeclaredInPage(kShiftJisMenu), "Shift_JIS");
  EXPECT_EQ(CharsetDeclaredInPage("<html><body>charset=x</body>"), "");
}

TEST(PageSourceDecoder, DecodesShiftJisByTheDeclarationOrTheServer) {
  const Text declared = DecodePageSource(kShiftJisMenu, "");
  EXPECT_NE(declared.find(u"<body>メニュー</body>"), Text::npos);
  const std::string bare = "<p>\x83\x81\x83\x6A\x83\x85\x81\x5B</p>";
  EXPECT_EQ(DecodePageSource(bare, "shift_jis"), u"<p>メニュー</p>");
  // Code page 932 beyond JIS X 0208: the circled digit one, 87 40.
  EXPECT_EQ(DecodePageSource("\x87\x40", "Shift_JIS"), u"①");
}

TEST(PageSourceDecoder, TakesUtf8WhenValidAndShiftJisOtherwise) {
  EXPECT_EQ(DecodePageSource("<p>扉</p>", ""), u"<p>扉</p>");
  EXPECT_EQ(DecodePageSource("\xEF\xBB\xBF<p>扉</p>", "Shift_JIS"), u"<p>扉</p>");  // the mark wins
  EXPECT_EQ(DecodePageSource("<p>\x94\xE0</p>", ""), u"<p>扉</p>");  // not UTF-8: Shift_JIS
  EXPECT_EQ(DecodePageSource("<p>\x94\xE0</p>", "no-such-charset"), u"<p>扉</p>");
}

}  // namespace
}  // namespace zorvel::gtk
