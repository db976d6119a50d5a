// Unpacks a zip archive into a folder (catalogue stores and resource packs arrive this way).
// Entries are checked before anything is written: no entry may land outside the destination.
#pragma once

#include <string>

class KWZipUtil {
 public:
  // Unpacks every entry of the archive under the destination folder (which ends with "/"),
  // creating the folders it needs and replacing files of the same name. False when the archive
  // cannot be opened, holds no entry, holds an entry whose name could leave the destination,
  // or an entry cannot be read, checked or written; a file that failed is never left behind.
  // The overwrite flag has no effect: files are always replaced.
  static bool unzipFileAtPath(const std::string& archivePath, const std::string& destination,
                              bool overwrite);

  // True for a relative entry name made only of "/"-separated components, none of them "..",
  // with no backslash and no drive letter.
  static bool isSafeEntryName(const std::string& name);

  KWZipUtil() = delete;
};
