// The byte layout of the copy-data property, which receivers written by
// others decode from docs/x11-delivery-protocol.md: fixed little-endian.
#include "platform/gtk/x11_cad_protocol.h"

#include <gtest/gtest.h>

namespace zorvel::x11 {
namespace {

TEST(X11CadProtocolTest, RecordLayoutIsTheDocumentedLittleEndianHeaderAndData) {
  CopyDataRecord record;
  record.serial = 0x01020304;
  record.dwData = 0x1122334455667788ULL;
  record.data = {0x5F, 0x00, 0x4C, 0x00, 0x00, 0x00};  // "_L" and the zero
  const std::vector<std::uint8_t> expected = {
      0x04, 0x03, 0x02, 0x01,                          // serial
      0x06, 0x00, 0x00, 0x00,                          // cbData
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // dwData
      0x5F, 0x00, 0x4C, 0x00, 0x00, 0x00};
  EXPECT_EQ(EncodeCopyDataRecord(record), expected);

  const auto decoded = DecodeCopyDataRecord(expected.data(), expected.size());
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->serial, record.serial);
  EXPECT_EQ(decoded->dwData, record.dwData);
  EXPECT_EQ(decoded->data, record.data);
}

TEST(X11CadProtocolTest, DecodingRejectsLengthsThatDisagreeWithCbData) {
  CopyDataRecord record;
  record.data = {1, 2, 3, 4};
  const std::vector<std::uint8_t> bytes = EncodeCopyDataRecord(record);
  EXPECT_FALSE(DecodeCopyDataRecord(bytes.data(), bytes.size() - 1).has_value());
  std::vector<std::uint8_t> longer = bytes;
  longer.push_back(0);
  EXPECT_FALSE(DecodeCopyDataRecord(longer.data(), longer.size()).has_value());
  EXPECT_FALSE(DecodeCopyDataRecord(bytes.data(), kCopyDataHeaderSize - 1).has_value());
  EXPECT_FALSE(DecodeCopyDataRecord(nullptr, 0).has_value());

  record.data.clear();
  const std::vector<std::uint8_t> empty = EncodeCopyDataRecord(record);
  ASSERT_EQ(empty.size(), kCopyDataHeaderSize);
  EXPECT_TRUE(DecodeCopyDataRecord(empty.data(), empty.size()).has_value());
}

}  // namespace
}  // namespace zorvel::x11
