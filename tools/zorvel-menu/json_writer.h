// A small writer of compact JSON text for the tool's reports.  Strings come
// in as UTF-16 and go out as UTF-8; control characters and lone surrogates,
// which UTF-8 cannot carry or a reader would stumble on, are written as
// \uXXXX escapes so that every code unit of the input stays visible.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "text/text.h"

namespace zorvel::menu_tool {

// `text` as a quoted JSON string.
std::string JsonString(TextView text);

class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The name of the next member of the open object.
  JsonWriter& Key(std::string_view asciiName);
  JsonWriter& String(TextView text);
  JsonWriter& Bool(bool value);
  JsonWriter& Number(std::int64_t value);

  const std::string& Result() const { return out_; }

 private:
  // Writes the separator that the next value needs in the open container.
  void BeforeValue();

  std::string out_;
  // One entry per open container: whether it already holds a value.
  std::vector<bool> hasValue_;
  bool afterKey_ = false;
};

}  // namespace zorvel::menu_tool
