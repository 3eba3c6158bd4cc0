// Xlib (atom names only): the X11 transport of the CAD link.  Zorvel hands a
// CAD window a copy-data record (a command line) and key messages with
// client messages and one window property; docs/x11-delivery-protocol.md
// describes it for the authors of the receiving side.  The sender (the
// backend) and the receiver (zorvel-cad-probe) share these definitions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zorvel::x11 {

// Client message type, property name and property type of a record.
inline constexpr char kCopyDataAtomName[] = "_ZORVEL_COPYDATA";
// Client message type of the receiver's acknowledgement.
inline constexpr char kCopyDataAckAtomName[] = "_ZORVEL_COPYDATA_ACK";
// Client message type of one key message.
inline constexpr char kKeyMessageAtomName[] = "_ZORVEL_KEY_MESSAGE";

// How long the sender waits for the acknowledgement of a record, so that a
// CAD program that has hung cannot freeze the menu.
inline constexpr int kCopyDataAckTimeoutMs = 2000;

// The property holds a 16-byte header and then the data, little-endian:
// serial (u32), cbData (u32), dwData (u64), data (cbData bytes).
inline constexpr std::size_t kCopyDataHeaderSize = 16;

struct CopyDataRecord {
  std::uint32_t serial = 0;
  std::uint64_t dwData = 0;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> EncodeCopyDataRecord(const CopyDataRecord& record);
// Empty when the bytes are shorter than the header or their length does not
// agree with cbData.
std::optional<CopyDataRecord> DecodeCopyDataRecord(const std::uint8_t* bytes, std::size_t size);

// Format-32 client message fields travel as 32-bit values; Xlib hands them
// to a 64-bit program in a long, whose upper half must be ignored.
inline std::uint32_t Wire32(long value) { return static_cast<std::uint32_t>(value); }

}  // namespace zorvel::x11
