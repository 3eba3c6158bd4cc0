// page-settings: what the program takes from a menu page's settings block.
#include <filesystem>

#include "app/app_state.h"
#include "commands/page_settings.h"
#include "disk_file_system.h"
#include "json_writer.h"
#include "subcommands.h"

namespace zorvel::menu_tool {
namespace {

Text SourceText(const std::vector<std::uint8_t>& bytes) {
  std::string_view utf8(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The browser hands over the document's text; a byte-order mark of the
  // file is not part of it.
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") utf8.remove_prefix(3);
  return FromUtf8(utf8);
}

}  // namespace

int RunPageSettings(const std::string& file, std::ostream& out, std::ostream& err) {
  const auto bytes = ReadWholeFile(std::filesystem::path(file));
  if (!bytes) {
    err << "zorvel-menu: cannot read " << file << '\n';
    return kExitFailure;
  }
  const Text source = SourceText(*bytes);

  // The values the program holds after this page as its first one,
  // starting from its own defaults.
  ZorvelState state;
  const bool examined = ApplyPageSettings(state, [&source] { return source; });
  const bool blockFound = examined && ReadPageSettings(source).bBlockFound;

  JsonWriter json;
  json.BeginObject()
      .Key("examined").Bool(examined)
      .Key("blockFound").Bool(blockFound)
      .Key("quoteSubstitute").String(state.m_strQuoteSubstitute)
      .Key("topMost").Bool(state.m_bTopMost)
      .EndObject();
  out << json.Result() << '\n';
  return kExitOk;
}

}  // namespace zorvel::menu_tool
