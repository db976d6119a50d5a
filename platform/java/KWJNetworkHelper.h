// "com/vrl/kitewing/network/KWJNetworkHelper": fetches and downloads by request id, reported to
// the native callbacks onNativeFetchSuccess/Failure and onNativeDownloadProgress/Failure/Success.
// On the desktop each exchange runs on a worker thread through libcurl; the reply's
// "X-ZAR-RESPONSE-HASH" header is passed on as the response hash. Progress reports carry the bytes
// done and the total in thousands and the percentage.
#pragma once

#include "platform/java/HelperClass.h"
#include "platform/jni/JavaValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace javaside {

class KWJNetworkHelper {
 public:
  static const HelperClass& helperClass();

  // Report a result to the native side on the calling thread (a worker, or the test).
  static void postFetchSuccess(int32_t id, jni::Bytes body, std::optional<std::string> responseHash);
  static void postFetchFailure(int32_t id, int32_t code);
  static void postDownloadProgress(int32_t id, int64_t done, int64_t total, int32_t percent);
  static void postDownloadFailure(int32_t id, int32_t code);
  static void postDownloadSuccess(int32_t id);
};

}  // namespace javaside
