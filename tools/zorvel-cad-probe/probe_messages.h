// The probe's output lines for what a CAD window receives: a copy-data record
// decoded as the CAD program would read it, and a key message by name.
#pragma once

#include <cstdint>
#include <string>

#include "json_line.h"
#include "platform/gtk/x11_cad_protocol.h"

namespace zorvel::probe {

// "text" holds the UTF-16LE data up to its first zero code unit, as UTF-8;
// "bytes" holds every data byte.
JsonLine DescribeCopyData(double ms, std::uint64_t sender, const x11::CopyDataRecord& record);
// `sentMs`: the sender's clock at sending (data.l[4]), printed as "sent_ms".
JsonLine DescribeKeyMessage(double ms, std::uint32_t message, std::uint32_t wParam,
                            std::uint32_t lParam, std::uint32_t sentMs);
std::string KeyMessageName(std::uint32_t message);

}  // namespace zorvel::probe
