// Fixture of the utility, file, settings, text and notification tests.
#include "UtilTestFixture.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "platform/jni/JavaClassRegistry.h"
#include "platform/os/os.h"

void UtilTestFixture::SetUp() {
  ScriptedJavaFixture::SetUp();
  os::testing::useManualClock(kStartMillis);
  temp_ = std::make_unique<testsupport::TempFolder>();
  // The folder has to exist before its path becomes the external writable path.
  KWFileUtil::setExternalWriteablePath(temp_->path());
}

void UtilTestFixture::TearDown() {
  // Only classes that answer had to extend are removed, and each goes as a whole, so later tests
  // do not find the added methods.
  for (const std::string& cls : addedClasses_) jni::JavaClassRegistry::instance().removeClass(cls);
  // Settings changed by the test are written into its own folder now, not at exit into the
  // folder the process runs in.
  KWUserDefaults::purgeSharedInstance();
  KWFileUtil::setExternalWriteablePath("");
  ScriptedJavaFixture::TearDown();
  // The folder is deleted last, after the settings have been written into it.
  temp_.reset();
}

// A method missing from the registry is defined with a handler that forwards to the script's
// dispatch, so its calls are recorded and answered there. The return value is set in either case,
// and a second call for the same method only replaces it.
void UtilTestFixture::answer(const char* className, const char* method, const char* signature, jni::Value value) {
  auto& registry = jni::JavaClassRegistry::instance();
  if (!registry.hasMethod(className, method, signature)) {
    addedClasses_.insert(className);
    // The names are copied into strings because the handler stays in the registry after this call,
    // when the caller's pointers may be gone.
    const std::string cls = className, name = method, sig = signature;
    registry.define(cls, name, sig, [cls, name, sig](const jni::Args& args) {
      return javaside::JavaSide::instance().script().dispatch(cls, name, sig, jni::StaticMethod(), args);
    });
  }
  script().setReturn(className, method, std::move(value));
}

void UtilTestFixture::useFileHelper() { script().useDesktop(javaside::kCoreHelper); }

void UtilTestFixture::removeClass(const char* className) {
  jni::JavaClassRegistry::instance().removeClass(className);
}

std::vector<std::vector<std::string>> UtilTestFixture::calls(const char* className, const char* method) {
  std::vector<std::vector<std::string>> out;
  for (const javaside::JavaCall& call : script().calls(method)) {
    // The script looks calls up by method name alone, so calls of a like-named method in another
    // class are skipped here.
    if (call.classPath != className) continue;
    std::vector<std::string> texts;
    // Strings are kept as they are; other values appear in the form describe() gives them.
    for (const jni::Value& arg : call.args) texts.push_back(arg.is<std::string>() ? arg.asString() : arg.describe());
    out.push_back(texts);
  }
  return out;
}

// A file that cannot be opened reads as empty text, so use exists to tell it from an empty file.
std::string UtilTestFixture::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void UtilTestFixture::writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

// True for folders as well as files, since any successful stat counts.
bool UtilTestFixture::exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}
