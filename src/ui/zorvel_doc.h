// The single document.  It holds no data: the program is a single-document
// application only because the framework needs a document for its view.
#pragma once

#include "platform/app_framework.h"

namespace zorvel {

class CZorvelDoc : public IDocumentEvents {
 public:
  explicit CZorvelDoc(IAppFramework& framework) : framework_(framework) {}

  bool OnNewDocument() override;
  // Nothing is stored: a saved document file is empty.
  std::vector<std::uint8_t> SaveContent() override;
  // Nothing is taken from an opened file.
  bool LoadContent(std::span<const std::uint8_t> content) override;
  bool OnCmdMsg(unsigned commandId) override;

 private:
  IAppFramework& framework_;
};

}  // namespace zorvel
