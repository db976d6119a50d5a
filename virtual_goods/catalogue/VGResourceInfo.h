// One downloadable resource of a catalogue object, read from one entry of "_resource_info".
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class VGResourceInfo : public KWObject {
 public:
  // Fields separated by ",": index, version, ships-with-the-app flag, extension code, and an
  // optional fifth: the SHA-256 (hex) of the file that is downloaded for it.
  explicit VGResourceInfo(const std::string& entry);

  int16_t getID() const { return m_index; }
  int32_t getVersion() const { return m_version; }
  bool isLocal() const { return m_local; }
  int32_t getExtension() const { return m_extension; }
  // Empty when the catalogue names no digest; then the download is not checked against one.
  const std::string& getDigest() const { return m_digest; }

 private:
  int16_t m_index = 0;  // 1 a single picture, 2 a pack unpacked into a folder
  int32_t m_version = 0;
  bool m_local = false;
  int32_t m_extension = 0;  // 2 a zip archive pack
  std::string m_digest;
};
