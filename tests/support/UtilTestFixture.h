// Fixture of the utility, file, settings, text and notification tests: the scripted Java side
// (with its check that no local reference is left behind), a temporary folder per test as the
// external writable path, and the manual clock.
#pragma once

#include "ScriptedJavaFixture.h"
#include "TempFolder.h"
#include "platform/jni/JavaValue.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class UtilTestFixture : public testsupport::ScriptedJavaFixture {
 protected:
  static constexpr int64_t kStartMillis = 1700000000000;

  void SetUp() override;
  void TearDown() override;

  // The test's own folder, with a trailing "/".
  const std::string& tempDir() const { return temp_->path(); }

  // The method answers with a fixed value. A method of a class the Java side does not offer is
  // added for the test, recorded like the others.
  void answer(const char* className, const char* method, const char* signature, jni::Value value);
  // The core helper's file methods as on the desktop (the real file system).
  void useFileHelper();
  // Every method of the class missing.
  void removeClass(const char* className);

  // The arguments of every recorded call of a method, as texts, oldest first.
  std::vector<std::vector<std::string>> calls(const char* className, const char* method);

  static std::string readFile(const std::string& path);
  static void writeFile(const std::string& path, const std::string& content);
  static bool exists(const std::string& path);

 private:
  std::unique_ptr<testsupport::TempFolder> temp_;
  std::set<std::string> addedClasses_;
};
