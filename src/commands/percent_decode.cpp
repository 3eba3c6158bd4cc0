#include "commands/percent_decode.h"

namespace zorvel {

namespace {

struct Escape {
  const char16_t* escape;
  char16_t character;
};

// Ascending character code.  The order is observable: "%25" is decoded in
// sixth place, so a "%25" followed by the digits of a later row ends up fully
// decoded, while one followed by an earlier row's digits keeps that escape.
constexpr Escape kEscapes[] = {
    {u"%20", u' '},  {u"%21", u'!'}, {u"%22", u'"'}, {u"%23", u'#'}, {u"%24", u'$'},
    {u"%25", u'%'},  {u"%26", u'&'}, {u"%27", u'\''}, {u"%28", u'('}, {u"%29", u')'},
    {u"%2A", u'*'},  {u"%2B", u'+'}, {u"%2C", u','}, {u"%2D", u'-'}, {u"%2E", u'.'},
    {u"%2F", u'/'},  {u"%3A", u':'}, {u"%3B", u';'}, {u"%3C", u'<'}, {u"%3D", u'='},
    {u"%3E", u'>'},  {u"%3F", u'?'}, {u"%40", u'@'}, {u"%5B", u'['}, {u"%5C", u'\\'},
    {u"%5D", u']'},  {u"%5E", u'^'}, {u"%5F", u'_'}, {u"%60", u'`'}, {u"%7B", u'{'},
    {u"%7C", u'|'},  {u"%7D", u'}'}, {u"%7E", u'~'},
};

}  // namespace

Text PercentDecode(TextView text) {
  Text result(text);
  for (const auto& row : kEscapes) {
    // Most links carry few escapes; skip the copy when the row is absent.
    if (result.find(row.escape) == Text::npos) continue;
    result = Replace(result, row.escape, TextView(&row.character, 1));
  }
  return result;
}

}  // namespace zorvel
