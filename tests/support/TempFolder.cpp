// mkdtemp-made folders for tests.
#include "TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "farmtest-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so afterwards pattern holds the real folder name.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The overload with an error code reports failure without throwing, which matters in a
  // destructor, where an escaping exception would end the process.
  std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::readFile(const std::string& name) const {
  std::ifstream in(path_ + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testsupport
