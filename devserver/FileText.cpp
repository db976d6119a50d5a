// Whole-file reads shared by the settings and catalogue readers.
#include "FileText.h"

#include <fstream>
#include <sstream>

namespace devserver {

bool readWholeFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream content;
  content << in.rdbuf();
  *text = content.str();
  return true;
}

}  // namespace devserver
