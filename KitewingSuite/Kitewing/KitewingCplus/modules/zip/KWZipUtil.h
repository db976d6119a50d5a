// Unpacks a zip archive into a folder (catalogue stores and resource packs arrive this way).
// Entries are checked before anything is written: no entry may land outside the destination.
// A backslash in an entry name is a folder separator.
#pragma once

#include <string>

class KWZipUtil {
 public:
  // Unpacks every entry of the archive under the destination folder (which ends with "/"),
  // creating the folders it needs and replacing files of the same name. An entry whose name is
  // unsafe, or whose folder resolves outside the destination through a link, is skipped and
  // logged. False when the archive cannot be opened, holds no entry, or an entry cannot be read,
  // checked or written; a file that failed is never left behind. The overwrite flag has no
  // effect: files are always replaced.
  static bool unzipFileAtPath(const std::string& archivePath, const std::string& destination,
                              bool overwrite);

  // True for a relative entry name (backslashes read as "/") with no ".." component, no drive
  // letter and no NUL byte.
  static bool isSafeEntryName(const std::string& name);
  // The first entry of the archive whose name is not safe, into name; false when every entry's
  // name is safe or the archive cannot be read (the unpack then fails on its own).
  static bool findUnsafeEntry(const std::string& archivePath, std::string* name);
  // The name with every backslash turned into "/".
  static std::string normalisedEntryName(const std::string& name);

  KWZipUtil() = delete;
};
