// Whole-file reads shared by the settings and catalogue readers.
#include "FileText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace devserver {

bool readWholeFile(const std::string& path, std::string* text) {
  // A folder opens as a stream too, and reads as an empty file.
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream content;
  content << in.rdbuf();
  *text = content.str();
  return true;
}

}  // namespace devserver
