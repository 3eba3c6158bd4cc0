#include "cadlink/cad_window_discovery.h"

#include <array>

#include "app/app_state.h"

namespace zorvel {
namespace {

// One recognised CAD title: the prefix and how many leading code units of a
// title are compared with it.
struct CadTitleEntry {
  TextView prefix;
  std::size_t charsCompared;
};

// Release years are matched by their first three digits, so "AutoCAD 200"
// covers 2000-2009; entries with the maker's name only exist from 2010 on.
constexpr std::array<CadTitleEntry, 11> kCadTitles{{
    {u"Autodesk AutoCAD LT 201", 23},
    {u"Autodesk AutoCAD 201", 20},
    {u"AutoCAD 200", 11},
    {u"AutoCAD LT 200", 14},
    {u"AutoCAD 201", 11},
    {u"AutoCAD LT 201", 14},
    {u"DraftSight -", 12},
    {u"BricsCAD Platinum", 17},
    {u"BricsCAD Pro", 12},
    {u"BricsCAD Classic", 16},
    {u"ZWCAD 201", 9},
}};

// Every entry compares its whole prefix: a title matches exactly when it
// begins with the prefix.
constexpr bool EveryEntryComparesItsWholePrefix() {
  for (const auto& entry : kCadTitles)
    if (entry.charsCompared != entry.prefix.size()) return false;
  return true;
}
static_assert(EveryEntryComparesItsWholePrefix());

}  // namespace

bool IsCadWindowTitle(TextView title) {
  for (const auto& entry : kCadTitles) {
    // A shorter title cannot match: its end falls inside the compared part.
    if (title.size() < entry.charsCompared) continue;
    if (title.substr(0, entry.charsCompared) == entry.prefix.substr(0, entry.charsCompared))
      return true;
  }
  return false;
}

bool FindCadWindow(Platform& platform) {
  // Start from nothing, so a window found by an earlier search never
  // outlives a CAD application that has been closed since.
  g_hwndCad = 0;
  platform.windows.EnumTopLevelWindows([&platform](WindowHandle window) {
    if (!IsCadWindowTitle(platform.windows.GetWindowText(window))) return true;
    g_hwndCad = window;
    return false;  // the first match in stacking order wins
  });
  return g_hwndCad != 0;
}

}  // namespace zorvel
