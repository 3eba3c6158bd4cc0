#include "res/dialog_templates.h"

#include <array>

#include "res/strings.h"

namespace zorvel::res {
namespace {

constexpr std::uint32_t kModalDialogStyle =
    kWsPopup | kWsCaption | kWsSysMenu | kDsModalFrame | kDsSetFont | kDsFixedSys;
static_assert(kModalDialogStyle == 0x80C800C8);

constexpr std::uint32_t kChildVisible = kWsChild | kWsVisible;

constexpr std::array<DialogControl, 4> kAboutBoxControls{{
    {DialogControlKind::kIcon, -1, u"", 14, 14, 21, 20, kChildVisible | kSsIcon, kIdrMainIcon},
    {DialogControlKind::kStatic, -1, kAboutVersionLine, 42, 14, 114, 8, kChildVisible, 0},
    {DialogControlKind::kStatic, -1, kAboutSecondLine, 42, 26, 114, 8, kChildVisible, 0},
    {DialogControlKind::kDefPushButton, kIdOk, u"OK", 113, 41, 50, 14,
     kChildVisible | kWsTabStop | kWsGroup | kBsDefPushButton, 0},
}};

// Template order is the tab order: OK first, so Enter at once confirms the
// offered address.
constexpr std::array<DialogControl, 4> kRootAddressControls{{
    {DialogControlKind::kDefPushButton, kIdOk, u"OK", 168, 42, 50, 14,
     kChildVisible | kWsTabStop | kBsDefPushButton, 0},
    {DialogControlKind::kPushButton, kIdCancel, kCancelButton, 222, 42, 50, 14,
     kChildVisible | kWsTabStop, 0},
    {DialogControlKind::kEdit, kIdcAddressEdit, u"", 12, 18, 258, 12,
     kChildVisible | kWsBorder | kWsTabStop | kEsAutoHScroll, 0},
    {DialogControlKind::kStatic, -1, kAddressDialogLabel, 6, 6, 80, 8, kChildVisible | kWsGroup, 0},
}};

}  // namespace

const DialogTemplate kAboutBoxTemplate{
    kIddAboutBox, kAboutCaption, 0, 0, 170, 62, kModalDialogStyle, 0,
    u"MS UI Gothic", 9, 400, false, 1, kAboutBoxControls};

const DialogTemplate kRootAddressTemplate{
    kIddRootAddress, kAddressDialogCaption, 0, 0, 280, 62, kModalDialogStyle, 0,
    u"MS Shell Dlg", 8, 400, false, 1, kRootAddressControls};

}  // namespace zorvel::res
