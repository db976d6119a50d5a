// The desktop core helper over std::filesystem.
#include "platform/java/KWJCoreHelper.h"

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <atomic>
#include <filesystem>

namespace javaside {
namespace fs = std::filesystem;
namespace {

// Carries out file requests with std::filesystem and answers each with a boolean, while dialog
// requests are only logged. Paths are used as given, except for asset copies, whose source and
// target are built from the folders in DeviceSettings. The file functions pass an error_code, so a
// file system error becomes false instead of an exception crossing into the JNI layer. The one
// piece of state is the loading dialog's flag, cleared on uninstall.
const char* const kTag = "KWJCoreHelper";
// Atomic, so calls from different threads can set and read it without a lock.
std::atomic<bool> gLoadingDialogShowing{false};

jni::Value createDirectoryStructure(const jni::Args& a) {
  const std::string path = a[0].asString();
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks for the outcome, since create_directories returns false for a folder that already exists.
  // An existing folder thus counts as success, and a plain file at the path as failure.
  return fs::is_directory(path, ec);
}

jni::Value moveFile(const jni::Args& a) {
  const std::string from = a[0].asString(), to = a[1].asString();
  if (from.empty() || to.empty()) return false;
  std::error_code ec;
  // Tried first because within one file system it needs no copying; an existing target file is
  // replaced.
  fs::rename(from, to, ec);
  if (!ec) return true;
  // Across file systems a move is a copy and a delete.
  if (!fs::is_regular_file(from, ec)) return false;
  // The source is deleted only after a complete copy, so a failed copy leaves it in place.
  if (!fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) || ec) return false;
  fs::remove(from, ec);
  // False here means the delete failed: the target is written and the source may still exist.
  return !ec;
}

jni::Value copyFile(const jni::Args& a) {
  const std::string from = a[0].asString(), to = a[1].asString();
  std::error_code ec;
  // Only regular files are copied; a folder gives false.
  if (from.empty() || to.empty() || !fs::is_regular_file(from, ec)) return false;
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

jni::Value doFileExist(const jni::Args& a) {
  const std::string path = a[0].asString();
  std::error_code ec;
  // True for folders as well as files.
  return !path.empty() && fs::exists(path, ec);
}

jni::Value deleteFileAtPath(const jni::Args& a) {
  const std::string path = a[0].asString();
  std::error_code ec;
  // remove returns false when nothing was there, so deleting a missing file reports false. A
  // folder is removed only when it is empty.
  return !path.empty() && fs::remove(path, ec) && !ec;
}

// An asset name stays inside the asset root, as the package's asset manager allows.
bool isAssetName(const fs::path& name) {
  if (name.empty() || name.is_absolute()) return false;
  // Compares whole path parts: "a..b" passes, while "img/../a.png" is refused even though it would
  // end up inside the root.
  for (const auto& part : name) {
    if (part == "..") return false;
  }
  return true;
}

jni::Value moveAssetsFileToExternalAssets(const jni::Args& a) {
  const fs::path name = a[0].asString();
  if (!isAssetName(name)) return false;
  DeviceSettings& settings = JavaSide::instance().settings();
  const fs::path target = fs::path(settings.externalWritablePath()) / "assets" / name;
  std::error_code ec;
  // An earlier copy is kept and counts as success, so a changed package asset does not replace it.
  // For "img/a.png" the target is "assets/img/a.png" under the writable folder.
  if (fs::is_regular_file(target, ec)) return true;
  const fs::path source = fs::path(settings.assetsPath()) / name;
  if (!fs::is_regular_file(source, ec)) return false;
  // copy_file does not create missing folders. An error here needs no test of its own, as the copy
  // then fails and gives false.
  fs::create_directories(target.parent_path(), ec);
  return fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec) && !ec;
}

jni::Value showAlertDialog(const jni::Args& a) {
  os::logPrint(os::kLogInfo, kTag, "alert dialog: %s | %s", a[0].asString().c_str(), a[1].asString().c_str());
  return jni::Null{};
}

jni::Value showExitDialog(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "exit dialog");
  return jni::Null{};
}

jni::Value showLoadingDialog(const jni::Args& a) {
  os::logPrint(os::kLogInfo, kTag, "loading dialog: %s | %s", a[0].asString().c_str(), a[1].asString().c_str());
  gLoadingDialogShowing = true;
  return jni::Null{};
}

jni::Value hideLoadingDialog(const jni::Args&) {
  gLoadingDialogShowing = false;
  return jni::Null{};
}

jni::Value isLoadingDialogShowing(const jni::Args&) { return gLoadingDialogShowing.load(); }

void resetState() { gLoadingDialogShowing = false; }

}  // namespace

const HelperClass& KWJCoreHelper::helperClass() {
  static const HelperClass cls{
      kCoreHelper,
      {
          {"createDirectoryStructure", "(Ljava/lang/String;)Z", &createDirectoryStructure},
          {"moveFile", "(Ljava/lang/String;Ljava/lang/String;)Z", &moveFile},
          {"copyFile", "(Ljava/lang/String;Ljava/lang/String;)Z", &copyFile},
          {"doFileExist", "(Ljava/lang/String;)Z", &doFileExist},
          {"deleteFileAtPath", "(Ljava/lang/String;)Z", &deleteFileAtPath},
          {"moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", &moveAssetsFileToExternalAssets},
          {"showAlertDialog", "(Ljava/lang/String;Ljava/lang/String;)V", &showAlertDialog},
          {"showExitDialog", "()V", &showExitDialog},
          {"showLoadingDialog", "(Ljava/lang/String;Ljava/lang/String;)V", &showLoadingDialog},
          {"hideLoadingDialog", "()V", &hideLoadingDialog},
          {"isLoadingDialogShowing", "()Z", &isLoadingDialogShowing},
      },
      &resetState};
  return cls;
}

bool KWJCoreHelper::announceExternalWritablePath() {
  const std::string path = JavaSide::instance().settings().externalWritablePath();
  std::error_code ec;
  fs::create_directories(path, ec);
  // The result tells only whether the native method was found and called, not whether the folder
  // could be created.
  return callNativeNow(kCoreHelper, "setNativeExternalWriteablePath", path);
}

}  // namespace javaside
