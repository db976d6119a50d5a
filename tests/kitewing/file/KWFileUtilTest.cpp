// File utilities: the folder tree under the writable path, whole-file reads and writes, and the
// operations the Java core helper carries out.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "tests/support/UtilTestFixture.h"
#include "platform/jni/JavaEnvironment.h"

// Java finds this function by its exported name, which spells out package, class and method, so
// renaming any of them breaks the link. The declaration is repeated by hand, and with C linkage
// the linker does not compare parameter types: keep it in step with the definition.
extern "C" void Java_com_vrl_kitewing_core_KWJCoreHelper_setNativeExternalWriteablePath(JNIEnv*, jobject, jstring);

namespace {

const char* const kCore = "com/vrl/kitewing/core/KWJCoreHelper";
const char* const kUtil = "com/vrl/kitewing/modules/UtilHelper";

class KWFileUtilTest : public UtilTestFixture {};

// Each folder getter puts its name straight after the current writable path and adds no separator,
// so the path has to bring its own trailing slash. The getters follow a later change of the path;
// nothing is fixed at the first call.
TEST_F(KWFileUtilTest, FoldersHangUnderTheWritablePath) {
  EXPECT_EQ(KWFileUtil::getExternalWriteablePath(), tempDir());
  EXPECT_EQ(KWFileUtil::getDocumentDirectoryPath(), tempDir() + "document/");
  EXPECT_EQ(KWFileUtil::getCacheDirectoryPath(), tempDir() + "cache/");
  EXPECT_EQ(KWFileUtil::getTempDirectoryPath(), tempDir() + "temp/");
  // An empty path gives the relative "document/", not "/document/" at the root.
  KWFileUtil::setExternalWriteablePath("");
  EXPECT_EQ(KWFileUtil::getDocumentDirectoryPath(), "document/");
}

TEST_F(KWFileUtilTest, TheJavaSideHandsOverTheWritablePath) {
  JNIEnv* env = jni::currentEnv();
  jstring path = env->NewStringUTF("/data/farm/");
  // The object argument is null, so the setter has to work from the path text alone.
  Java_com_vrl_kitewing_core_KWJCoreHelper_setNativeExternalWriteablePath(env, nullptr, path);
  // This code was not entered through a native call from Java, so no return to Java would free the
  // local reference.
  env->DeleteLocalRef(path);
  EXPECT_EQ(KWFileUtil::getCacheDirectoryPath(), "/data/farm/cache/");
}

TEST_F(KWFileUtilTest, WritesReplaceTheWholeFileAndReadsGiveEveryByte) {
  // Reading first asks the core helper whether the file exists, so even a plain read back needs a
  // working helper.
  useFileHelper();
  const std::string path = tempDir() + "state.json";
  ASSERT_TRUE(KWFileUtil::writeStringToFile("a much longer first text", path));
  // The second text is shorter on purpose: a write that did not cut the file would leave "shorth
  // longer first text".
  ASSERT_TRUE(KWFileUtil::writeStringToFile("short", path));
  EXPECT_EQ(KWFileUtil::getStringFromFile(path), "short");

  // The length 6 is given because the constructor would otherwise stop at the first zero byte and
  // keep only "a".
  const std::string withZeros("a\0b\0\0c", 6);
  ASSERT_TRUE(KWFileUtil::writeStringToFile(withZeros, path));
  EXPECT_EQ(KWFileUtil::getStringFromFile(path), withZeros);

  // Reading gives "" for an absent file as well, so it is the checked result of the write that
  // shows the file was really emptied.
  ASSERT_TRUE(KWFileUtil::writeStringToFile("", path));
  EXPECT_EQ(KWFileUtil::getStringFromFile(path), "");
}

TEST_F(KWFileUtilTest, MissingOrUnwritableFilesGiveEmptyAndFalse) {
  useFileHelper();
  EXPECT_EQ(KWFileUtil::getStringFromFile(tempDir() + "absent"), "");
  // Writing does not create missing parent folders; the caller has to make them first.
  EXPECT_FALSE(KWFileUtil::writeStringToFile("x", tempDir() + "no/such/folder/file"));
  // Without the core helper nothing is known to exist, so nothing is read.
  KWFileUtil::writeStringToFile("kept", tempDir() + "kept");
  removeClass(kCore);
  EXPECT_EQ(KWFileUtil::getStringFromFile(tempDir() + "kept"), "");
}

// Scripts one answer per helper method, then checks both directions: the answer comes back as the
// result and the paths arrive in their order. Without the helper class the operations report
// false.
TEST_F(KWFileUtilTest, JavaOperationsPassTheirPathsAndAnswers) {
  const char* const onePath = "(Ljava/lang/String;)Z";
  const char* const twoPaths = "(Ljava/lang/String;Ljava/lang/String;)Z";
  answer(kCore, "createDirectoryStructure", onePath, true);
  answer(kCore, "moveFile", twoPaths, true);
  // Answers false where the others answer true, so a wrapper that returned a constant would be
  // noticed.
  answer(kCore, "copyFile", twoPaths, false);
  answer(kCore, "doFileExist", onePath, true);
  answer(kCore, "deleteFileAtPath", onePath, true);
  EXPECT_TRUE(KWFileUtil::createDirectoryStructure("d/e/"));
  EXPECT_TRUE(KWFileUtil::moveFile("from", "to"));
  EXPECT_FALSE(KWFileUtil::copyFile("src", "dst"));
  EXPECT_TRUE(KWFileUtil::doFileExist("p"));
  EXPECT_TRUE(KWFileUtil::deleteFileAtPath("q"));
  using Calls = std::vector<std::vector<std::string>>;
  EXPECT_EQ(calls(kCore, "createDirectoryStructure"), (Calls{{"d/e/"}}));
  // The outer list holds the calls and the inner one the arguments, so this is one call with two
  // paths. The extra parentheses keep the macro from splitting at the comma inside the braces.
  EXPECT_EQ(calls(kCore, "moveFile"), (Calls{{"from", "to"}}));
  EXPECT_EQ(calls(kCore, "copyFile"), (Calls{{"src", "dst"}}));
  EXPECT_EQ(calls(kCore, "doFileExist"), (Calls{{"p"}}));
  EXPECT_EQ(calls(kCore, "deleteFileAtPath"), (Calls{{"q"}}));

  removeClass(kCore);
  EXPECT_FALSE(KWFileUtil::createDirectoryStructure("d/e/"));
  EXPECT_FALSE(KWFileUtil::moveFile("from", "to"));
  EXPECT_FALSE(KWFileUtil::doFileExist("p"));
  EXPECT_FALSE(KWFileUtil::deleteFileAtPath("q"));
}

TEST_F(KWFileUtilTest, CreatingAFolderThatExistsSucceeds) {
  useFileHelper();
  EXPECT_TRUE(KWFileUtil::createDirectoryStructure(tempDir() + "document/_meta/"));
  // The folder is there by now and the call still reports true, so callers need not check for it
  // first.
  EXPECT_TRUE(KWFileUtil::createDirectoryStructure(tempDir() + "document/_meta/"));
}

// The Java side is asked to put the asset into external storage, and only its true answer yields a
// path: the writable path, "assets/" and the name as given. A false answer or a missing helper
// yields "", so a caller must test for empty before opening.
TEST_F(KWFileUtilTest, BundledPathsNeedTheJavaSideToHoldTheAsset) {
  const char* const signature = "(Ljava/lang/String;)Z";
  answer(kCore, "moveAssetsFileToExternalAssets", signature, true);
  EXPECT_EQ(KWFileUtil::getBundledPathWithFile("Localizable/kw_local"), tempDir() + "assets/Localizable/kw_local");
  EXPECT_EQ(calls(kCore, "moveAssetsFileToExternalAssets"),
            (std::vector<std::vector<std::string>>{{"Localizable/kw_local"}}));
  // Scripting the same method again replaces its earlier answer.
  answer(kCore, "moveAssetsFileToExternalAssets", signature, false);
  EXPECT_EQ(KWFileUtil::getBundledPathWithFile("level.json"), "");
  removeClass(kCore);
  EXPECT_EQ(KWFileUtil::getBundledPathWithFile("level.json"), "");
}

TEST_F(KWFileUtilTest, TheCipherNeverHandsBackTheClearText) {
  const char* const signature = "(Ljava/lang/String;)Ljava/lang/String;";
  // Both answers are fixed texts and no real cipher runs, so the test shows only that results are
  // passed through.
  answer(kUtil, "getEncryptedString", signature, "c2VjcmV0");
  answer(kUtil, "getDecryptedString", signature, "secret");
  EXPECT_EQ(KWFileUtil::getEncryptedString("secret"), "c2VjcmV0");
  EXPECT_EQ(KWFileUtil::getDecryptedString("c2VjcmV0"), "secret");
  removeClass(kUtil);
  // The two directions fail differently. Encryption gives "", so plain text is not mistaken for an
  // encrypted result, while decryption gives its input back unchanged, so a caller cannot tell
  // from an empty result that it failed.
  EXPECT_EQ(KWFileUtil::getEncryptedString("secret"), "");
  EXPECT_EQ(KWFileUtil::getDecryptedString("c2VjcmV0"), "c2VjcmV0");
}

}  // namespace
