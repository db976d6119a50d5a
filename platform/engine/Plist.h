// Reader of XML property lists: dict becomes a Dictionary, array an Array, every scalar a String
// (true "1", false "0").
#pragma once

#include <string>

namespace engine {
class Dictionary;
namespace plist {

// A new dictionary (the caller owns the reference), or none when the file is missing or bad.
Dictionary* readDictionaryFile(const std::string& path);
Dictionary* readDictionaryText(const std::string& xml);

}  // namespace plist
}  // namespace engine
