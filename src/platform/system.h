// Process-level services: the executable's path, the screen, the user's
// message boxes, the shell, starting programs, pauses and code-page text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "text/text.h"

namespace zorvel {

class ISystem {
 public:
  virtual ~ISystem() = default;

  // Full path of the running executable, whole (never cut); nullopt when the
  // system cannot tell it.
  virtual std::optional<Text> GetModuleFileName() = 0;
  // Width and height of the primary screen in pixels.
  virtual ScreenSize GetScreenSize() = 0;
  // A modal message box with the caption "Zorvel", the warning icon and one
  // OK button; returns when the user has closed it.
  virtual void MessageBox(TextView text) = 0;
  // Opens a document with the program associated with it ("open" verb).
  virtual void ShellOpen(TextView file, int show) = 0;
  // The program text in the 8-bit form that StartProgram takes (the thread's
  // ANSI code page on Windows, UTF-8 elsewhere), without a terminating zero.
  virtual std::string ToProgramText(TextView program) = 0;
  // Starts a program from an 8-bit command line without waiting for it.
  virtual void StartProgram(const std::string& commandLine, int show) = 0;
  virtual void Sleep(int milliseconds) = 0;
  // Single-byte text of the Japanese code page 932 (Shift_JIS family) to
  // UTF-16.
  virtual Text DecodeCodePage932(std::string_view bytes) = 0;
};

}  // namespace zorvel
