// The per-user store of integer settings (the registry on Windows):
// company key \ application name \ section \ value name.
#pragma once

#include "text/text.h"

namespace zorvel {

class IProfileStore {
 public:
  virtual ~IProfileStore() = default;
  // Chooses where the values live: "Software" \ company \ application.
  virtual void SetRegistryKey(TextView company, TextView application) = 0;
  // The stored 32-bit value read as signed, or `defaultValue` when absent.
  virtual int GetProfileInt(TextView section, TextView entry, int defaultValue) = 0;
  virtual bool WriteProfileInt(TextView section, TextView entry, int value) = 0;
};

}  // namespace zorvel
