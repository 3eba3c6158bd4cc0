#include "app/home_address_file.h"

#include <cstdint>
#include <vector>

#include "app/address_code_table.h"
#include "res/build_settings.h"
#include "res/strings.h"

namespace zorvel {

namespace {

constexpr TextView kHttps = u"https://";
constexpr TextView kHttp = u"http://";
constexpr TextView kTagHttps = u"IZ";
constexpr TextView kTagHttp = u"IL";
constexpr TextView kDefaultPath = u"/zorvel/try/";

// Lines shorter than this are skipped; addresses shorter than this give way
// to the default.
constexpr std::size_t kMinLineLength = 11;
constexpr std::size_t kMinAddressLength = 10;
// The length field is three decimal digits.
constexpr std::size_t kLengthFieldDigits = 3;
constexpr std::size_t kMaxAddressLength = 999;
// The encoder puts a filler after every this many codes, so that a written
// line does not show the plain rhythm of its pairs.
constexpr std::size_t kCodesPerFiller = 3;

// The file's text, or nullopt when it counts as a file that cannot be
// opened.  A byte-order mark picks the encoding; without one the text is in
// the Japanese code page.
std::optional<Text> DecodeFileText(ISystem& system, const std::vector<std::uint8_t>& bytes) {
  const std::size_t n = bytes.size();
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
    return FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()) + 3, n - 3));
  }
  if (n >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
    Text text;
    text.reserve((n - 2) / 2);
    // A trailing odd byte is half a character and is dropped.
    for (std::size_t i = 2; i + 1 < n; i += 2)
      text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return text;
  }
  if (n >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) return std::nullopt;
  return system.DecodeCodePage932(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
}

// Lines end at LF; a CR right before the LF belongs to the line end.  A last
// line without a line end is still a line; the end of the file after a line
// end starts none.
std::vector<Text> SplitLines(TextView text) {
  std::vector<Text> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == TextView::npos) end = text.size();
    std::size_t cut = end;
    if (cut > start && end < text.size() && text[cut - 1] == u'\r') --cut;
    lines.emplace_back(text.substr(start, cut - start));
    start = end + 1;
  }
  return lines;
}

Text DefaultHomeAddress(TextView scheme) {
  Text address(scheme);
  address += zorvel::build::kDefaultHost;
  address += kDefaultPath;
  return address;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void SetError(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
}

}  // namespace

Text DefaultHomeAddressUnopenable() { return DefaultHomeAddress(kHttp); }
Text DefaultHomeAddressUnusable() { return DefaultHomeAddress(kHttps); }

Text DecodeAddressLine(TextView line) {
  const Text tag = Right(line, 2);
  if (tag != kTagHttps && tag != kTagHttp) return Text();
  const Text body = Left(line, static_cast<int>(line.size()) - 2);

  // A filler widens to a code the table does not know, so between two codes
  // it is skipped as a pair of its own.
  Text widened;
  widened.reserve(body.size() * 2);
  for (char16_t c : body) {
    if (auto code = FillerCode(c))
      widened += *code;
    else
      widened.push_back(c);
  }

  Text decoded;
  for (std::size_t i = 0; i + 1 < widened.size(); i += 2) {
    if (auto c = CharacterOfCode(widened[i], widened[i + 1])) decoded.push_back(*c);
  }

  const Text lengthField = Left(decoded, static_cast<int>(kLengthFieldDigits));
  const Text rest = Mid(decoded, static_cast<int>(kLengthFieldDigits));
  Text address(tag == kTagHttps ? kHttps : kHttp);
  address += rest;
  if (static_cast<long long>(address.size()) != ParseLeadingInt(lengthField)) return Text();
  return address;
}

std::optional<Text> EncodeAddressLine(TextView address, std::string* error) {
  TextView tag;
  TextView rest;
  if (address.starts_with(kHttps)) {
    tag = kTagHttps;
    rest = address.substr(kHttps.size());
  } else if (address.starts_with(kHttp)) {
    tag = kTagHttp;
    rest = address.substr(kHttp.size());
  } else {
    SetError(error, "the address must begin with \"http://\" or \"https://\"");
    return std::nullopt;
  }
  if (address.size() > kMaxAddressLength) {
    SetError(error, "the address has " + std::to_string(address.size()) +
                        " characters; the length field holds at most " +
                        std::to_string(kMaxAddressLength));
    return std::nullopt;
  }
  if (address.size() < kMinAddressLength) {
    SetError(error, "the address has " + std::to_string(address.size()) +
                        " characters; below " + std::to_string(kMinAddressLength) +
                        " the program uses its default address instead");
    return std::nullopt;
  }

  const std::size_t schemeLength = address.size() - rest.size();
  std::string digits = std::to_string(address.size());
  digits.insert(0, kLengthFieldDigits - digits.size(), '0');
  Text plain = Ascii(digits);
  plain += rest;

  Text line;
  std::size_t fillerIndex = 0;
  for (std::size_t i = 0; i < plain.size(); ++i) {
    auto code = CodeOfCharacter(plain[i]);
    if (!code) {
      // Only characters after the scheme reach here: the digits have codes.
      const std::size_t position = schemeLength + (i - kLengthFieldDigits);
      const bool pair = IsHighSurrogate(plain[i]) && i + 1 < plain.size() &&
                        IsLowSurrogate(plain[i + 1]);
      SetError(error, "character " + std::to_string(position + 1) + " (\"" +
                          ToUtf8(TextView(plain).substr(i, pair ? 2 : 1)) +
                          "\") has no code; write it percent-encoded");
      return std::nullopt;
    }
    line += *code;
    // Fillers go only between two codes, where they cannot shift the pairs.
    if ((i + 1) % kCodesPerFiller == 0 && i + 1 < plain.size()) {
      line.push_back(kAddressFillers[fillerIndex % kAddressFillers.size()].character);
      ++fillerIndex;
    }
  }
  line += tag;
  return line;
}

Text ReadHomeAddressFile(Platform& platform, TextView moduleDir) {
  Text path(moduleDir);
  path += res::kHomeAddressFileName;
  const auto bytes = platform.files.ReadFile(path);
  if (!bytes) return DefaultHomeAddressUnopenable();
  const auto text = DecodeFileText(platform.system, *bytes);
  if (!text) return DefaultHomeAddressUnopenable();

  // The last line long enough to be an address line decides, even when it
  // turns out not to be one.
  Text address;
  for (const Text& line : SplitLines(*text)) {
    if (line.size() >= kMinLineLength) address = DecodeAddressLine(line);
  }
  if (address.size() < kMinAddressLength) return DefaultHomeAddressUnusable();
  return address;
}

}  // namespace zorvel
