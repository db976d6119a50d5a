// Bridge functions of the file operations: the Java core helper's folders and files and the
// utility helper's text cipher.
#pragma once

#include <string>

bool createDirectoryStructureJNI(const std::string& path);
bool moveFileJNI(const std::string& from, const std::string& to);
bool copyFileJNI(const std::string& from, const std::string& to);
bool doFileExistJNI(const std::string& path);
bool deleteFileAtPathJNI(const std::string& path);
bool moveAssetsFileToExternalAssetsJNI(const std::string& name);
std::string getEncryptedStringJNI(const std::string& text);
std::string getDecryptedStringJNI(const std::string& text);
