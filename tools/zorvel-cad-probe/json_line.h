// One JSON object on one line, built field by field, for the probe's output.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel::probe {

class JsonLine {
 public:
  JsonLine& Add(std::string_view key, std::string_view utf8Value);
  JsonLine& Add(std::string_view key, const char* utf8Value) {
    return Add(key, std::string_view(utf8Value));
  }
  JsonLine& Add(std::string_view key, std::int64_t value);
  JsonLine& Add(std::string_view key, std::uint64_t value);
  JsonLine& Add(std::string_view key, int value) { return Add(key, std::int64_t{value}); }
  JsonLine& Add(std::string_view key, bool value);
  JsonLine& AddMilliseconds(std::string_view key, double ms);
  // The bytes as lower-case hexadecimal, two digits each, in order.
  JsonLine& AddHex(std::string_view key, const std::vector<std::uint8_t>& bytes);
  std::string str() const { return "{" + fields_ + "}"; }

 private:
  void Key(std::string_view key);
  std::string fields_;
};

// A JSON string literal (quotes included); control characters as \uXXXX.
std::string JsonString(std::string_view utf8);

}  // namespace zorvel::probe
