// "com/vrl/kitewing/core/KWJCoreHelper": files and folders on the real file system, copies of the
// app package's assets into the writable tree, and the dialogs (logged on the desktop; the loading
// dialog's shown state is kept).
#pragma once

#include "platform/java/HelperClass.h"

namespace javaside {

class KWJCoreHelper {
 public:
  static const HelperClass& helperClass();

  // Hands the writable folder (DeviceSettings::externalWritablePath, created first) to the native
  // side's setNativeExternalWriteablePath, now and on this thread, as the app does before the
  // engine starts. False when the native side exports no such method.
  static bool announceExternalWritablePath();
};

}  // namespace javaside
