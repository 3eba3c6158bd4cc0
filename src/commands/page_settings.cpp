#include "commands/page_settings.h"

namespace zorvel {

namespace {

constexpr char16_t kStartMarker[] = u"<!--ZORVEL";
constexpr char16_t kEndMarker[] = u"/ZORVEL-->";
constexpr int kStartMarkerLength = 10;
constexpr char16_t kQuoteKey[] = u"W-COUTE=";
constexpr char16_t kTopMostKey[] = u"TOPMOST=";
constexpr int kKeyLength = 8;
// Shorter sources are taken for placeholder documents (about:blank, a frame
// still loading) and are not examined, so a later document gets its turn.
constexpr std::size_t kShortestExaminedSource = 201;

}  // namespace

PageSettings ReadPageSettings(TextView source) {
  PageSettings settings;
  const int start = Find(source, kStartMarker);
  const int end = Find(source, kEndMarker);
  if (!(start > 0 && end > kStartMarkerLength && start < end)) return settings;

  // From the "<" of the start marker up to, not including, the "/" of the
  // end marker.  Markers are matched case-sensitively above; keys in any
  // case, hence the upper-casing.
  const Text block = MakeUpper(Mid(source, start, end - start));
  settings.bBlockFound = true;

  const int quote = Find(block, kQuoteKey);
  if (quote >= 0) settings.strQuoteSubstitute = Mid(block, quote + kKeyLength, 1);

  const int topMost = Find(block, kTopMostKey);
  if (topMost >= 0 && Mid(block, topMost + kKeyLength, 1) == u"1") settings.bTopMost = true;

  return settings;
}

bool ApplyPageSettings(ZorvelState& state, const std::function<Text()>& getSource) {
  if (state.m_bPageSettingsDone) return false;
  const Text source = getSource ? getSource() : Text();
  if (source.size() < kShortestExaminedSource) return false;

  const PageSettings settings = ReadPageSettings(source);
  if (!settings.strQuoteSubstitute.empty()) state.m_strQuoteSubstitute = settings.strQuoteSubstitute;
  // A page can set the option but never clear it.
  if (settings.bTopMost) state.m_bTopMost = true;
  state.m_bPageSettingsDone = true;
  return true;
}

}  // namespace zorvel
