// The program-wide state: what the application object computes at start and
// what the command links, page settings and frame read and change later.
#pragma once

#include "platform/types.h"
#include "text/text.h"

namespace zorvel {

struct ZorvelState {
  // Screen rectangle of the main window: loaded at start, recorded while the
  // user moves or sizes the frame, applied on focus and after the first menu
  // page, saved on close.
  WindowRect m_rcWindow;
  // URL of the menu page.
  Text m_strHomeAddress;
  // "<" + executable name without its trailing ".EXE" characters + ">": the
  // main window's title, and how a second start recognises a running one.
  Text m_strProgramTag;
  // Folder of the executable, forward slashes, ending in "/".
  Text m_strModuleDir;
  // File name of the executable, upper-cased.
  Text m_strExeName;
  // Set once the first long enough menu page has been examined.
  bool m_bPageSettingsDone = false;
  // A menu page asked for the window to stay above all others.
  bool m_bTopMost = false;
  // The character that stands for a double quote in command lines.
  Text m_strQuoteSubstitute = u"&";
};

// The CAD window found by the last search, 0 when none.  Only
// FindCadWindow writes it.
extern WindowHandle g_hwndCad;

}  // namespace zorvel
