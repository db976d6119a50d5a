// The desktop network helper: each fetch or download on a worker thread, cancellable by id.
#include "platform/java/KWJNetworkHelper.h"

#include "platform/java/HttpClient.h"
#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

namespace javaside {
namespace {

using Flag = std::shared_ptr<std::atomic<bool>>;

// Running exchanges by id, one table for fetches and one for downloads; a set flag cancels.
struct Running {
  // Guards both tables. The flags themselves are atomic, so workers poll them without taking it.
  std::mutex mutex;
  std::map<int32_t, Flag> fetches;
  std::map<int32_t, Flag> downloads;
};
// Never destroyed: workers still finishing while the process exits (JavaSide's destructor joins
// them) must find it intact.
Running& running() {
  static Running* r = new Running();
  return *r;
}

Flag track(std::map<int32_t, Flag>& table, int32_t id) {
  std::lock_guard<std::mutex> lock(running().mutex);
  Flag flag = std::make_shared<std::atomic<bool>>(false);
  // A reused id now belongs to the newer exchange. The older one keeps its own flag through its
  // shared pointer and runs on, but cancelling by id no longer reaches it.
  table[id] = flag;
  return flag;
}

void untrack(std::map<int32_t, Flag>& table, int32_t id, const Flag& flag) {
  std::lock_guard<std::mutex> lock(running().mutex);
  auto it = table.find(id);
  // The flag comparison keeps an older exchange that finishes late from erasing the entry of a
  // newer one with the same id.
  if (it != table.end() && it->second == flag) table.erase(it);
}

void cancel(std::map<int32_t, Flag>& table, int32_t id) {
  std::lock_guard<std::mutex> lock(running().mutex);
  auto it = table.find(id);
  // Only raises the flag; the worker removes the entry itself. An id that is not running is
  // ignored.
  if (it != table.end()) it->second->store(true);
}

// The file name may hold subfolders but never climbs out of the download folder.
bool staysInFolder(const std::string& file) {
  // Counts how deep the path is after each part. "a/../b" goes 1, 0, 1 and passes; "a/../../b"
  // goes 1, 0, -1 and is refused.
  int depth = 0;
  for (const auto& part : std::filesystem::path(file).relative_path()) {
    if (part == "..") {
      if (--depth < 0) return false;
    } else if (!part.empty() && part != ".") {
      ++depth;
    }
  }
  return true;
}

std::optional<std::string> optionalText(const jni::Value& v) {
  // Keeps a null Java String apart from an empty one.
  if (v.isNull()) return std::nullopt;
  return v.asString();
}

// fetch(url, params, headers, id, method, connectTimeout, requestTimeout, hasBody)
jni::Value fetch(const jni::Args& a) {
  HttpRequest request;
  request.url = a[0].asString();
  request.parameters = optionalText(a[1]);
  request.headers = optionalText(a[2]);
  const int32_t id = a[3].asInt();
  request.method = a[4].asInt();
  request.connectTimeoutSeconds = a[5].asInt();
  request.requestTimeoutSeconds = a[6].asInt();
  request.hasBody = a[7].asBool();
  // Tracked before the worker starts, so an invalidate call made right after fetch returns finds
  // the flag.
  Flag cancelled = track(running().fetches, id);
  // The job outlives this call, so it takes copies of the request and the flag pointer and does
  // not touch the JNI arguments.
  JavaSide::instance().startWorker([request, id, cancelled] {
    auto stop = [&] { return cancelled->load() || JavaSide::instance().stopping(); };
    HttpResult result = HttpClient::perform(request, stop, nullptr);
    // From here a cancel by id finds no entry and the result is still reported; one that came
    // earlier is caught by the stop test below.
    untrack(running().fetches, id, cancelled);
    if (stop()) return;  // a cancelled exchange reports nothing
    if (result.failureCode != 0) {
      KWJNetworkHelper::postFetchFailure(id, result.failureCode);
      return;
    }
    KWJNetworkHelper::postFetchSuccess(id, std::move(result.body), std::move(result.responseHash));
  });
  return jni::Null{};
}

// download(url, folder, file, id, params, headers, method, connectTimeout, requestTimeout)
jni::Value download(const jni::Args& a) {
  HttpRequest request;
  request.url = a[0].asString();
  // Joined without a separator, so the folder has to end in one: "dl/" and "a.bin" give
  // "dl/a.bin".
  request.downloadPath = a[1].asString() + a[2].asString();
  const int32_t id = a[3].asInt();
  request.parameters = optionalText(a[4]);
  request.headers = optionalText(a[5]);
  request.method = a[6].asInt();
  request.connectTimeoutSeconds = a[7].asInt();
  request.requestTimeoutSeconds = a[8].asInt();
  if (a[1].asString().empty() || a[2].asString().empty() || !staysInFolder(a[2].asString())) {
    // Reported on the calling thread before download returns; no worker is started and the id is
    // not tracked.
    KWJNetworkHelper::postDownloadFailure(id, 5);
    return jni::Null{};
  }
  Flag cancelled = track(running().downloads, id);
  JavaSide::instance().startWorker([request, id, cancelled] {
    auto stop = [&] { return cancelled->load() || JavaSide::instance().stopping(); };
    // Starts at -1 so that 0 percent counts as a change and is reported.
    int32_t lastPercent = -1;
    auto progress = [&](int64_t done, int64_t total) {
      // Without a known total there is no percentage, and the division below needs a nonzero one.
      if (total <= 0) return;
      // Multiplied in 64 bits before the division, which rounds down: 1,500,000 of 4,000,000 bytes
      // gives 37, reported as 1500, 4000 and 37.
      const int32_t percent = static_cast<int32_t>(done * 100 / total);
      // Drops repeats, so the native side is called when the whole percentage changes and not for
      // every chunk received.
      if (percent == lastPercent) return;
      lastPercent = percent;
      KWJNetworkHelper::postDownloadProgress(id, done / 1000, total / 1000, percent);
    };
    HttpResult result = HttpClient::perform(request, stop, progress);
    untrack(running().downloads, id, cancelled);
    // Covers both a cancelled id and a Java side being uninstalled; neither success nor failure is
    // then reported.
    if (stop()) return;
    if (result.failureCode != 0) {
      KWJNetworkHelper::postDownloadFailure(id, result.failureCode);
      return;
    }
    KWJNetworkHelper::postDownloadSuccess(id);
  });
  return jni::Null{};
}

jni::Value invalidateFetcherWithTag(const jni::Args& a) {
  cancel(running().fetches, a[0].asInt());
  return jni::Null{};
}

jni::Value invalidateDownloaderWithTag(const jni::Args& a) {
  cancel(running().downloads, a[0].asInt());
  return jni::Null{};
}

void resetState() {
  // uninstall joins the workers before it calls this, so those exchanges have already ended when
  // the tables are emptied.
  std::lock_guard<std::mutex> lock(running().mutex);
  running().fetches.clear();
  running().downloads.clear();
}

}  // namespace

const HelperClass& KWJNetworkHelper::helperClass() {
  static const HelperClass cls{
      kNetworkHelper,
      {
          {"fetch", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V", &fetch},
          {"download", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;ILjava/lang/String;Ljava/lang/String;III)V",
           &download},
          {"invalidateFetcherWithTag", "(I)V", &invalidateFetcherWithTag},
          {"invalidateDownloaderWithTag", "(I)V", &invalidateDownloaderWithTag},
      },
      &resetState};
  return cls;
}

void KWJNetworkHelper::postFetchSuccess(int32_t id, jni::Bytes body, std::optional<std::string> responseHash) {
  // Moving the body selects the NativeArg overload that hands the bytes over instead of passing
  // them by const reference. The native callback takes the id after the result, the reverse of the
  // order used here.
  callNativeNow(kNetworkHelper, "onNativeFetchSuccess", std::move(body), id, responseHash);
}

void KWJNetworkHelper::postFetchFailure(int32_t id, int32_t code) {
  callNativeNow(kNetworkHelper, "onNativeFetchFailure", code, id);
}

void KWJNetworkHelper::postDownloadProgress(int32_t id, int64_t done, int64_t total, int32_t percent) {
  // Passes done and total on as they come; the caller has already divided them by 1000.
  callNativeNow(kNetworkHelper, "onNativeDownloadProgress", done, total, percent, id);
}

void KWJNetworkHelper::postDownloadFailure(int32_t id, int32_t code) {
  callNativeNow(kNetworkHelper, "onNativeDownloadFailure", code, id);
}

void KWJNetworkHelper::postDownloadSuccess(int32_t id) { callNativeNow(kNetworkHelper, "onNativeDownloadSuccess", id); }

}  // namespace javaside
