// GLib GKeyFile: the per-user store of integer settings, in place of the
// registry.  One key file, by default $XDG_CONFIG_HOME/zorvel/profile.ini,
// holds one group per registry key, named like the key:
//
//   [Software\BRANTEX,Inc.\Zorvel\Zorvel]
//   TOP=30
//
// Before SetRegistryKey the group is the section's name alone.  Every write
// rewrites the file atomically (a temporary file renamed over it), so a
// crash leaves either the old values or the new ones, never a torn file.
#pragma once

#include <string>

#include "platform/profile_store.h"

namespace zorvel {

class GKeyFileProfileStore : public IProfileStore {
 public:
  explicit GKeyFileProfileStore(std::string keyFilePath);

  // $XDG_CONFIG_HOME/zorvel/profile.ini
  static std::string DefaultKeyFilePath();

  const std::string& KeyFilePath() const { return path_; }

  void SetRegistryKey(TextView company, TextView application) override;
  // The value read as a 32-bit signed number: what a REG_DWORD holds, so
  // 4294967295 reads as -1.  The default for an absent entry or one that is
  // not a whole number in the 32-bit range.
  int GetProfileInt(TextView section, TextView entry, int defaultValue) override;
  bool WriteProfileInt(TextView section, TextView entry, int value) override;

 private:
  std::string GroupName(TextView section) const;

  std::string path_;
  std::string keyPrefix_;  // "Software\<company>\<application>\" once set
};

}  // namespace zorvel
