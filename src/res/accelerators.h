// Accelerator table 128: the keys the main frame turns into commands before
// the page sees them.
#pragma once

#include <array>
#include <cstdint>

namespace zorvel::res {

// Command numbers of the platform's standard commands.
inline constexpr unsigned kIdFileNew = 57600;
inline constexpr unsigned kIdFileOpen = 57601;
inline constexpr unsigned kIdFileSave = 57603;
inline constexpr unsigned kIdFilePrintSetup = 57606;
inline constexpr unsigned kIdFilePrint = 57607;
inline constexpr unsigned kIdEditCopy = 57634;
inline constexpr unsigned kIdEditCut = 57635;
inline constexpr unsigned kIdEditPaste = 57637;
inline constexpr unsigned kIdEditUndo = 57643;
inline constexpr unsigned kIdAppAbout = 57664;
inline constexpr unsigned kIdAppExit = 57665;
inline constexpr unsigned kIdNextPane = 57680;
inline constexpr unsigned kIdPrevPane = 57681;

// Virtual-key codes the table uses (letters are their upper-case ASCII).
inline constexpr std::uint16_t kVkBack = 0x08;
inline constexpr std::uint16_t kVkInsert = 0x2D;
inline constexpr std::uint16_t kVkDelete = 0x2E;
inline constexpr std::uint16_t kVkF6 = 0x75;

struct Accelerator {
  std::uint16_t key = 0;  // virtual-key code
  bool ctrl = false;
  bool shift = false;
  bool alt = false;
  unsigned command = 0;
};

inline constexpr int kMainResourceId = 128;

inline constexpr std::array<Accelerator, 14> kAcceleratorTable128{{
    {'N', true, false, false, kIdFileNew},
    {'O', true, false, false, kIdFileOpen},
    {'S', true, false, false, kIdFileSave},
    {'P', true, false, false, kIdFilePrint},
    {'Z', true, false, false, kIdEditUndo},
    {kVkBack, false, false, true, kIdEditUndo},
    {'X', true, false, false, kIdEditCut},
    {kVkDelete, false, true, false, kIdEditCut},
    {'C', true, false, false, kIdEditCopy},
    {kVkInsert, true, false, false, kIdEditCopy},
    {'V', true, false, false, kIdEditPaste},
    {kVkInsert, false, true, false, kIdEditPaste},
    {kVkF6, false, false, false, kIdNextPane},
    {kVkF6, false, true, false, kIdPrevPane},
}};

// The command a key press with these modifiers stands for, or 0.  A key
// matches only with exactly the listed modifiers.
constexpr unsigned AcceleratorCommand(std::uint16_t key, bool ctrl, bool shift, bool alt) {
  for (const Accelerator& a : kAcceleratorTable128) {
    if (a.key == key && a.ctrl == ctrl && a.shift == shift && a.alt == alt) return a.command;
  }
  return 0;
}

}  // namespace zorvel::res
