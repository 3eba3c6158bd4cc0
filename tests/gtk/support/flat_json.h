// Reading the probe's output: one flat JSON object per line (string, number
// and boolean values, no nesting).
#pragma once

#include <map>
#include <optional>
#include <string>

namespace zorvel::testing {

struct FlatJson {
  // Strings unescaped to UTF-8; numbers and booleans as written.
  std::map<std::string, std::string> fields;
  std::string Get(const std::string& key) const {
    auto it = fields.find(key);
    return it == fields.end() ? std::string() : it->second;
  }
  bool Has(const std::string& key) const { return fields.count(key) != 0; }
};

// Empty when the line is not such an object.
std::optional<FlatJson> ParseFlatJson(const std::string& line);

}  // namespace zorvel::testing
