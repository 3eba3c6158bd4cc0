// explain: what the program makes of a navigated URL.
#include "cadlink/command_delivery.h"
#include "commands/command_link_parser.h"
#include "json_writer.h"
#include "subcommands.h"

namespace zorvel::menu_tool {
namespace {

void WriteCommand(JsonWriter& json, const LinkCommand& command, TextView quoteSubstitute) {
  json.BeginObject()
      .Key("keyword").String(command.strKeyword)
      .Key("arguments").String(command.strArguments)
      .Key("first").String(command.strFirst)
      .Key("second").String(command.strSecond);
  if (command.strKeyword == u"SENDMSGC" || command.strKeyword == u"SENDMSGS") {
    json.Key("prepared").BeginArray();
    for (char16_t unit : PrepareCommandText(command.strArguments, quoteSubstitute)) json.Number(unit);
    json.EndArray();
  } else if (command.strKeyword == u"SENDMSGM") {
    // Key sequences are sent upper-cased, as the CAD window receives them.
    json.Key("keys").BeginArray();
    for (const KeyMessage& key : BuildKeyMessages(MakeUpper(command.strArguments))) {
      json.BeginArray()
          .Number(key.message)
          .Number(static_cast<std::int64_t>(key.wParam))
          .Number(key.lParam)
          .EndArray();
    }
    json.EndArray();
  }
  json.EndObject();
}

}  // namespace

int RunExplain(TextView url, TextView quoteSubstitute, std::ostream& out) {
  const ParsedCommandLink parsed = ParseCommandLink(url);
  JsonWriter json;
  json.BeginObject().Key("commandLink").Bool(parsed.bCommandLink).Key("commands").BeginArray();
  for (const LinkCommand& command : parsed.commands) WriteCommand(json, command, quoteSubstitute);
  json.EndArray().EndObject();
  out << json.Result() << '\n';
  return kExitOk;
}

}  // namespace zorvel::menu_tool
