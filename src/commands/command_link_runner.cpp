#include "commands/command_link_runner.h"

#include "cadlink/cad_window_discovery.h"
#include "cadlink/command_delivery.h"
#include "fileactions/download.h"
#include "fileactions/open_run_copy.h"
#include "res/strings.h"

namespace zorvel {

namespace {

enum class Afterwards { kGoOn, kStop };

class LinkRun {
 public:
  LinkRun(Platform& platform, const ZorvelState& state) : platform_(platform), state_(state) {}

  Afterwards Perform(const LinkCommand& command) {
    const Text& keyword = command.strKeyword;
    if (keyword == u"SENDMSGC") {
      SearchCadWindowOnce();
      SendCommandLine(platform_, state_.m_strQuoteSubstitute, command.strArguments);
      return Afterwards::kStop;
    }
    if (keyword == u"SENDMSGS") {
      SearchCadWindowOnce();
      SendCommandLine(platform_, state_.m_strQuoteSubstitute, command.strArguments);
      return Afterwards::kGoOn;
    }
    if (keyword == u"SENDMSGM") {
      SearchCadWindowOnce();
      SendKeySequence(platform_, command.strArguments);
      return Afterwards::kStop;
    }
    if (keyword == u"DOWNLOAD") {
      if (DownloadFile(platform_, command.strFirst, command.strSecond) != 0) return Afterwards::kGoOn;
      // Shown even when the download has told the user something of its own:
      // this is the message that says the rest of the link was abandoned.
      platform_.system.MessageBox(res::kMsgDownloadFailed);
      return Afterwards::kStop;
    }
    if (keyword == u"FILEOPEN") {
      ShellOpenFile(platform_, command.strFirst, command.strSecond);
      return Afterwards::kGoOn;
    }
    if (keyword == u"WINEXEC") {
      RunProgram(platform_, command.strFirst, command.strSecond);
      return Afterwards::kGoOn;
    }
    if (keyword == u"FILECOPY") {
      // A failed copy has already shown its message; a later command may
      // rely on the copied file, so the link stops.
      return CopyToPath(platform_, command.strFirst, command.strSecond) ? Afterwards::kGoOn
                                                                         : Afterwards::kStop;
    }
    return Afterwards::kGoOn;  // the parser hands over table keywords only
  }

 private:
  // The CAD window is looked for once per link, just before its first
  // sending command; later sends of the same link reuse what was found.
  void SearchCadWindowOnce() {
    if (bCadWindowSearched_) return;
    FindCadWindow(platform_);
    bCadWindowSearched_ = true;
  }

  Platform& platform_;
  const ZorvelState& state_;
  bool bCadWindowSearched_ = false;
};

}  // namespace

void RunLinkCommands(Platform& platform, const ZorvelState& state,
                     const std::vector<LinkCommand>& commands) {
  LinkRun run(platform, state);
  for (const LinkCommand& command : commands)
    if (run.Perform(command) == Afterwards::kStop) return;
}

bool HandleNavigation(Platform& platform, const ZorvelState& state, TextView url) {
  const ParsedCommandLink parsed = ParseCommandLink(url);
  if (!parsed.bCommandLink) return false;
  RunLinkCommands(platform, state, parsed.commands);
  return true;
}

}  // namespace zorvel
