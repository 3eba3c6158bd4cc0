#include "app/zorvel_app.h"

#include "app/home_address_file.h"
#include "res/strings.h"

namespace zorvel {

namespace {

// The name is trimmed by this set of characters, not by the suffix ".EXE":
// the program tag of INDEX.EXE is <IND>.  Running instances recognise each
// other by that tag, so it has to stay exactly this.
constexpr TextView kExeSuffixCharacters = u".EX";

}  // namespace

ProgramNames DeriveProgramNames(TextView modulePath) {
  const Text path = Replace(modulePath, u"\\", u"/");
  // Only a-z: the names are formed before the process's locale is set.
  const Text upper = MakeUpperAscii(path);
  const int lastSlash = ReverseFind(upper, u'/');

  ProgramNames names;
  names.exeName = Mid(upper, lastSlash + 1);
  Text trimmed = names.exeName;
  while (!trimmed.empty() && kExeSuffixCharacters.find(trimmed.back()) != TextView::npos)
    trimmed.pop_back();
  names.programTag = u"<" + trimmed + u">";
  // From the path itself, so the folder keeps its case.
  names.moduleDir = Left(path, lastSlash + 1);
  return names;
}

CZorvelApp::CZorvelApp(Platform& platform) : platform_(platform) {
  // The restart-manager flags and the taskbar application id of the Windows
  // build have no counterpart here; backends that know an application id use
  // res::kAppId themselves.

  // The path comes whole, however long.  When the system cannot tell it, the
  // user is told and start-up goes on with an empty path: the names become
  // empty and root.addr is looked for by its bare name.
  Text modulePath;
  if (auto path = platform_.system.GetModuleFileName())
    modulePath = std::move(*path);
  else
    platform_.system.MessageBox(res::kMsgModuleName);

  ProgramNames names = DeriveProgramNames(modulePath);
  m_strModuleDir = std::move(names.moduleDir);
  m_strExeName = std::move(names.exeName);
  m_strProgramTag = std::move(names.programTag);

  m_strQuoteSubstitute = u"&";
  m_bTopMost = false;
  m_bPageSettingsDone = false;

  // From here on upper-casing is the full one of the Japanese locale; the
  // text helpers provide it as MakeUpper, so no process locale is changed.

  m_strHomeAddress = ReadHomeAddressFile(platform_, m_strModuleDir);
}

}  // namespace zorvel
