// Whole-file reads shared by the settings and catalogue readers.
#pragma once

#include <string>

namespace devserver {

// Reads the file at path into text; false when it cannot be opened or is a folder.
bool readWholeFile(const std::string& path, std::string* text);

}  // namespace devserver
