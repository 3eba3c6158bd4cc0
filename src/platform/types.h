// Small value types shared by the portable code and the platform backends.
#pragma once

#include <cstdint>

namespace zorvel {

// An opaque handle of a top-level window of the desktop (a Win32 HWND, an
// X11 Window id).  0 stands for "no window".
using WindowHandle = std::uintptr_t;

// A screen rectangle in pixels, held in the order top, left, right, bottom
// (the order in which it is stored, not the order of a Win32 RECT).
struct WindowRect {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  std::int32_t Width() const { return right - left; }
  std::int32_t Height() const { return bottom - top; }
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// Window messages and key codes that cross the seam by number.
inline constexpr std::uint32_t kWmKeyDown = 0x0100;
inline constexpr std::uint32_t kWmSysKeyDown = 0x0104;
inline constexpr std::uint32_t kWmCopyData = 0x004A;
inline constexpr std::uint32_t kVkMenu = 0x12;
inline constexpr std::int32_t kKeyLParamAltDown = 0x20000001;

// Show commands of a new window (ShowWindow / WinExec / ShellExecute).
inline constexpr int kSwHide = 0;
inline constexpr int kSwShowNormal = 1;
inline constexpr int kSwRestore = 9;

}  // namespace zorvel
