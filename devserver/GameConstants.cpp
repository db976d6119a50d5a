// Reading the game constants' document.
#include "GameConstants.h"

#include "FileText.h"
#include "JsonText.h"

namespace devserver {

bool GameConstants::loadFile(const std::string& path, std::string* error) {
  std::string text;
  if (!readWholeFile(path, &text)) {
    *error = "cannot read the game constants " + path;
    return false;
  }
  if (loadText(text, error)) return true;
  *error = path + ": " + *error;
  return false;
}

bool GameConstants::loadText(const std::string& text, std::string* error) {
  rapidjson::Document document;
  if (!JsonText::parse(text, &document) || !document.IsObject()) {
    *error = "the game constants are not one JSON object";
    return false;
  }
  // The swap comes after both checks, so a failed load keeps the constants held before, at first
  // the empty object. It takes over the parsed document's allocator too, which owns the members'
  // memory.
  document_.Swap(document);
  return true;
}

}  // namespace devserver
