// UTF-16 text and the small set of text operations that the command-link,
// page-settings and home-address code cut their input with.
//
// Positions count UTF-16 code units from 0 and "not found" is -1.  Every
// operation takes its text by value or const reference and returns a new
// text, so a caller's text never changes.  The edge rules (negative counts,
// counts past the end) are part of the behaviour: malformed menu links rely
// on them.
#pragma once

#include <string>
#include <string_view>

namespace zorvel {

using Text = std::u16string;
using TextView = std::u16string_view;

// Position of the first occurrence at or after `start`, or -1.  An empty
// text or an empty needle always gives -1.
int Find(TextView text, TextView needle, int start = 0);
int Find(TextView text, char16_t c, int start = 0);
// Position of the last occurrence of `c`, or -1.
int ReverseFind(TextView text, char16_t c);

Text Left(TextView text, int count);
Text Right(TextView text, int count);
Text Mid(TextView text, int first, int count);
Text Mid(TextView text, int first);  // to the end

// White space as the wide-character classification counts it: the Unicode
// white-space characters of the Basic Multilingual Plane.
bool IsWhiteSpace(char16_t c);
Text TrimLeft(TextView text);

// a-z to A-Z and nothing else: upper-casing before the locale is set.
Text MakeUpperAscii(TextView text);
// Full upper-casing of the Japanese locale: a-z plus the one-to-one Unicode
// upper-case mappings of every other letter of the Basic Multilingual Plane.
Text MakeUpper(TextView text);
char16_t ToUpper(char16_t c);

// Replaces every occurrence of `from`, left to right without overlaps;
// inserted text is not searched again.  An empty `from` replaces nothing.
Text Replace(TextView text, TextView from, TextView to);

// Leading decimal number: white space skipped, optional sign, digits up to
// the first other character; 0 when there are no digits.  Saturates at the
// 32-bit limits instead of overflowing.
int ParseLeadingInt(TextView text);

// Conversion at the platform boundary.  Ill-formed input (lone surrogates,
// bad UTF-8) becomes U+FFFD rather than being dropped silently.
Text FromUtf8(std::string_view utf8);
std::string ToUtf8(TextView text);
// Appends one code point (at most U+10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

// Text from an ASCII literal, for constants written in code.
inline Text Ascii(std::string_view s) { return Text(s.begin(), s.end()); }

}  // namespace zorvel
