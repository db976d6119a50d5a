// KWFileUtil: the writable folder tree under the external writable path and the file operations
// on it; folders, existence, copies and package assets are handled by the Java core helper.
#pragma once

#include <string>

class KWFileUtil {
 public:
  // The root every folder hangs from; the Java side passes it with a trailing "/".
  static std::string getExternalWriteablePath();
  static void setExternalWriteablePath(const std::string& path);

  // Root + "document/", "cache/", "temp/". None of them creates its folder.
  static std::string getDocumentDirectoryPath();
  static std::string getCacheDirectoryPath();
  static std::string getTempDirectoryPath();

  // Writes every byte of content to path, replacing what was there. True when the whole text was
  // written and the file closed cleanly; a file that cannot be opened is left as it was.
  static bool writeStringToFile(const std::string& content, const std::string& path);
  // The whole file, every byte; empty text when it does not exist or cannot be opened.
  static std::string getStringFromFile(const std::string& path);
  // True when a part of the path between "/" or "\\" is "..", so that it could climb out of the
  // folder it is put under.
  static bool hasParentStep(const std::string& path);

  // Carried out by the Java side; false when its method is missing.
  static bool createDirectoryStructure(const std::string& path);
  static bool moveFile(const std::string& from, const std::string& to);
  static bool copyFile(const std::string& from, const std::string& to);
  static bool doFileExist(const std::string& path);
  static bool deleteFileAtPath(const std::string& path);
  // Root + "assets/" + name once the Java side has the package asset there; empty text otherwise.
  static std::string getBundledPathWithFile(const std::string& name);
  // The Java side's text cipher. A missing cipher enciphers to the empty text, so a secret is
  // never handed back in the clear; a missing decipher gives the text unchanged.
  static std::string getEncryptedString(const std::string& text);
  static std::string getDecryptedString(const std::string& text);

 private:
  static std::string smExternalWriteablePath_;
};
