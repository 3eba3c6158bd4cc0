#include "ui/zorvel_doc.h"

#include "res/accelerators.h"

namespace zorvel {

bool CZorvelDoc::OnNewDocument() {
  // No contents to reset, so a new document always succeeds.
  return true;
}

std::vector<std::uint8_t> CZorvelDoc::SaveContent() { return {}; }

bool CZorvelDoc::LoadContent(std::span<const std::uint8_t>) { return true; }

bool CZorvelDoc::OnCmdMsg(unsigned commandId) {
  // The base document's save command; the document has none of its own.
  if (commandId == res::kIdFileSave) {
    framework_.OnFileSave();
    return true;
  }
  return false;
}

}  // namespace zorvel
