// Zip archives built in memory for the server's downloads (store databases, resource packs):
// the entries in the order given, deflated, with a fixed date, so the same content always gives
// the same bytes (and so the same version and digest).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace devserver {

// An entry's name and content; a name ending in "/" is a folder entry with no content.
using ZipEntries = std::vector<std::pair<std::string, std::string>>;

class ZipArchive {
 public:
  // The archive's bytes; the scratch file holds it while minizip writes and is removed after.
  static bool build(const ZipEntries& entries, const std::string& scratchPath, std::string* archive,
                    std::string* error);
};

}  // namespace devserver
