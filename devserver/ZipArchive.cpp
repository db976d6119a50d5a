// Writing an archive through minizip's zip side.
#include "ZipArchive.h"

#include <zip.h>

#include <filesystem>

#include "FileText.h"

namespace devserver {

// Writes the entries to the scratch file one by one, closes the zip and reads the finished file
// back into archive. The first entry that fails ends the loop, yet the close and the removal still
// run.
bool ZipArchive::build(const ZipEntries& entries, const std::string& scratchPath, std::string* archive,
                       std::string* error) {
  zipFile zip = zipOpen64(scratchPath.c_str(), APPEND_STATUS_CREATE);
  if (!zip) {
    *error = "cannot write " + scratchPath;
    return false;
  }
  zip_fileinfo info{};
  // tm_mon stays 0, which is January, as minizip counts months from 0.
  info.tmz_date.tm_year = 2024;  // a fixed date keeps the archive the same for the same content
  info.tmz_date.tm_mday = 1;
  bool written = true;
  std::string failed;
  for (const auto& entry : entries) {
    written = zipOpenNewFileInZip(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION) == ZIP_OK &&
              zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())) == ZIP_OK &&
              zipCloseFileInZip(zip) == ZIP_OK;
    if (!written) {
      failed = entry.first;
      break;
    }
  }
  // Closing writes the central directory and frees the handle, so it comes before the read and
  // also follows a failed entry.
  const bool closed = zipClose(zip, nullptr) == ZIP_OK;
  const bool read = written && closed && readWholeFile(scratchPath, archive);
  std::error_code ignored;
  std::filesystem::remove(scratchPath, ignored);
  if (!read) *error = failed.empty() ? "cannot finish the archive " + scratchPath : "cannot zip " + failed;
  return read;
}

}  // namespace devserver
