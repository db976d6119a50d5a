// KWFileUtil: folder paths by concatenation, whole-file text reads and writes done natively, the
// rest forwarded to the Java side.
#include "KWFileUtil.h"

#include <cstdio>

#include "KWFileUtilJni.h"

// Builds folder paths from one shared root and handles file text with C stdio, while the remaining
// operations go through the JNI functions. The root starts empty, so setExternalWriteablePath must
// run first; until then paths come out relative, such as "cache/".
std::string KWFileUtil::smExternalWriteablePath_;

std::string KWFileUtil::getExternalWriteablePath() { return smExternalWriteablePath_; }
void KWFileUtil::setExternalWriteablePath(const std::string& path) { smExternalWriteablePath_ = path; }

// Nothing inserts a separator: root "/x/" gives "/x/document/", but "/x" would give "/xdocument/".
std::string KWFileUtil::getDocumentDirectoryPath() { return smExternalWriteablePath_ + "document/"; }
std::string KWFileUtil::getCacheDirectoryPath() { return smExternalWriteablePath_ + "cache/"; }
std::string KWFileUtil::getTempDirectoryPath() { return smExternalWriteablePath_ + "temp/"; }

bool KWFileUtil::writeStringToFile(const std::string& content, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  // Empty content counts as 0 of 0 bytes written, so it succeeds and leaves an empty file.
  const size_t written = content.empty() ? 0 : std::fwrite(content.data(), 1, content.size(), file);
  const bool flushed = std::fflush(file) == 0;
  // Buffered bytes may fail only at flush or close, so both results count; closing is a separate
  // statement so that a failed flush cannot skip it.
  const bool closed = std::fclose(file) == 0;
  return written == content.size() && flushed && closed;
}

std::string KWFileUtil::getStringFromFile(const std::string& path) {
  // Existence is asked of Java, so without that method even a present file reads as empty.
  if (!doFileExist(path)) return std::string();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::string();
  std::string content;
  char buffer[16384];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, got);
  // fread returns 0 at the end and on error alike; ferror tells them apart and needs the file
  // still open. A partial read is discarded.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? std::string() : content;
}

bool KWFileUtil::createDirectoryStructure(const std::string& path) { return createDirectoryStructureJNI(path); }
bool KWFileUtil::moveFile(const std::string& from, const std::string& to) { return moveFileJNI(from, to); }
bool KWFileUtil::copyFile(const std::string& from, const std::string& to) { return copyFileJNI(from, to); }

bool KWFileUtil::hasParentStep(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find_first_of("/\\", start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

bool KWFileUtil::doFileExist(const std::string& path) { return doFileExistJNI(path); }
bool KWFileUtil::deleteFileAtPath(const std::string& path) { return deleteFileAtPathJNI(path); }

std::string KWFileUtil::getBundledPathWithFile(const std::string& name) {
  if (!moveAssetsFileToExternalAssetsJNI(name)) return std::string();
  return smExternalWriteablePath_ + "assets/" + name;
}

std::string KWFileUtil::getEncryptedString(const std::string& text) { return getEncryptedStringJNI(text); }
std::string KWFileUtil::getDecryptedString(const std::string& text) { return getDecryptedStringJNI(text); }
