// GLib (file names, user folders, directory listing): drive C: of the
// program's paths, kept in one folder of the Linux file system.
//
// The program names local files as Windows paths ("C:/Work/a.dwg", also
// "c:\Work\a.dwg").  Drive C: is a folder chosen by the user (environment
// variable ZORVEL_C_DRIVE, by default $XDG_DATA_HOME/zorvel/c-drive); no C:
// path can name anything outside it, because ".." stops at the drive's root
// as it does on Windows.  Native absolute paths ("/home/u/parts/a.dwg") may
// be read (opened, copied from) but never written.  Every other path (other
// drives, network shares, relative paths) names nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace zorvel {

// A program path sorted by what it may name; pure, touches no disk.
struct ProgramPath {
  enum class Kind {
    kDriveC,          // `components`: the folders and name below C:, resolved
    kNativeAbsolute,  // `native`: a Linux path beginning with "/"
    kUnsupported,     // other drives, "//server/share", relative paths
  };
  Kind kind = Kind::kUnsupported;
  std::vector<Text> components;
  Text native;
};

// Backslashes count as separators; "." and empty names are dropped; ".." goes
// up one folder and stays at the root when there is none ("C:/a/../../b" is
// "C:/b").  "C:" without a separator means the root, as if the current
// folder of drive C: were its root.
ProgramPath ClassifyProgramPath(TextView path);

// Where a program path lies on the Linux file system.
struct NativePath {
  std::string path;         // in the file-name encoding of GLib
  bool onDriveC = false;    // inside the drive's folder: may be written
  bool isDriveRoot = false; // the drive's folder itself: never written over
};

class CDrive {
 public:
  // `rootFolder`: an absolute Linux path (a relative one is taken from the
  // current folder).
  explicit CDrive(std::string rootFolder);

  // ZORVEL_C_DRIVE when set and not empty, otherwise
  // $XDG_DATA_HOME/zorvel/c-drive.
  static std::string DefaultRootFolder();

  const std::string& RootFolder() const { return root_; }
  // Creates the drive's folder (and its parents) when missing.
  bool EnsureRootExists() const;

  // The Linux path of a program path, nullopt for one that names nothing.
  // Folders and names below C: that do not exist as written but exist in
  // another case are taken as they exist, since Windows paths ignore case
  // ("C:/work/A.DWG" finds "C:/Work/a.dwg").
  std::optional<NativePath> Map(TextView path) const;

 private:
  std::string root_;
};

}  // namespace zorvel
