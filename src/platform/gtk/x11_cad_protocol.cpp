// Plain C++ (no library calls): the byte layout of the copy-data property of
// the X11 CAD link, fixed little-endian whatever the machine, so that a
// receiver on another architecture (a remote X client) reads the same record.
#include "platform/gtk/x11_cad_protocol.h"

namespace zorvel::x11 {

namespace {

void PutLittleEndian(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint64_t GetLittleEndian(const std::uint8_t* in, int bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < bytes; ++i) value |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  return value;
}

}  // namespace

std::vector<std::uint8_t> EncodeCopyDataRecord(const CopyDataRecord& record) {
  std::vector<std::uint8_t> out;
  out.reserve(kCopyDataHeaderSize + record.data.size());
  PutLittleEndian(out, record.serial, 4);
  PutLittleEndian(out, record.data.size(), 4);
  PutLittleEndian(out, record.dwData, 8);
  out.insert(out.end(), record.data.begin(), record.data.end());
  return out;
}

std::optional<CopyDataRecord> DecodeCopyDataRecord(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < kCopyDataHeaderSize) return std::nullopt;
  const std::uint64_t cbData = GetLittleEndian(bytes + 4, 4);
  if (cbData != size - kCopyDataHeaderSize) return std::nullopt;
  CopyDataRecord record;
  record.serial = static_cast<std::uint32_t>(GetLittleEndian(bytes, 4));
  record.dwData = GetLittleEndian(bytes + 8, 8);
  record.data.assign(bytes + kCopyDataHeaderSize, bytes + size);
  return record;
}

}  // namespace zorvel::x11
