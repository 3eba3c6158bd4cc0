// Dialog templates 100 (the About box) and 310 (the home address dialog).
#pragma once

#include "platform/dialogs.h"

namespace zorvel::res {

inline constexpr int kIddAboutBox = 100;
inline constexpr int kIddRootAddress = 310;
inline constexpr int kIdcAddressEdit = 1000;
inline constexpr int kIdrMainIcon = 128;

// Window style bits the templates use.
inline constexpr std::uint32_t kWsPopup = 0x80000000;
inline constexpr std::uint32_t kWsChild = 0x40000000;
inline constexpr std::uint32_t kWsVisible = 0x10000000;
inline constexpr std::uint32_t kWsCaption = 0x00C00000;
inline constexpr std::uint32_t kWsBorder = 0x00800000;
inline constexpr std::uint32_t kWsSysMenu = 0x00080000;
inline constexpr std::uint32_t kWsGroup = 0x00020000;
inline constexpr std::uint32_t kWsTabStop = 0x00010000;
inline constexpr std::uint32_t kDsModalFrame = 0x80;
inline constexpr std::uint32_t kDsSetFont = 0x40;
inline constexpr std::uint32_t kDsFixedSys = 0x08;
inline constexpr std::uint32_t kBsDefPushButton = 0x01;
inline constexpr std::uint32_t kEsAutoHScroll = 0x80;
inline constexpr std::uint32_t kSsIcon = 0x03;

extern const DialogTemplate kAboutBoxTemplate;
extern const DialogTemplate kRootAddressTemplate;

}  // namespace zorvel::res
