// The desktop web view helper: the one page in memory.
#include "platform/java/WebViewHelper.h"

#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "platform/os/os.h"

#include <mutex>

namespace javaside {

// Keeps one page and the last opened address behind gMutex. Native code changes them through the
// method table from helperClass, and the host reads them with page and lastOpenedUrl. Removal by
// native code and the back button both go through takePageAway, and whichever of them gets true
// sends the callback. The callback runs with gMutex released, since native code may answer it by
// calling straight back into these functions.
const char* const kWebViewHelper = "com/vrl/kitewing/modules/WebViewHelper";

namespace {

const char* const kTag = "WebViewHelper";
std::mutex gMutex;
std::optional<WebViewHelper::Page> gPage;
std::string gOpenedUrl;

// The arguments come in the order of the signature: four floats, the boolean, then the string. A
// page already shown is replaced without a back-button callback, and the new one starts visible.
jni::Value initWebView(const jni::Args& a) {
  WebViewHelper::Page page;
  page.x = static_cast<float>(a[0].asDouble());
  page.y = static_cast<float>(a[1].asDouble());
  page.width = static_cast<float>(a[2].asDouble());
  page.height = static_cast<float>(a[3].asDouble());
  page.flag = a[4].asBool();
  page.url = a[5].asString();
  os::logPrint(os::kLogInfo, kTag, "initWebView %s at %g,%g size %gx%g", page.url.c_str(), page.x, page.y,
               page.width, page.height);
  std::lock_guard<std::mutex> lock(gMutex);
  gPage = std::move(page);
  return jni::Null{};
}

// True when a page was shown and is now gone.
bool takePageAway() {
  // Test and reset share one lock, so when native code and the player end the same page at once,
  // only one of them sees true.
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gPage) return false;
  gPage.reset();
  return true;
}

jni::Value removeWebView(const jni::Args&) {
  if (!takePageAway()) {
    os::logPrint(os::kLogInfo, kTag, "removeWebView: no page shown");
    return jni::Null{};
  }
  os::logPrint(os::kLogInfo, kTag, "removeWebView");
  WebViewHelper::postBackbuttonClicked();
  return jni::Null{};
}

jni::Value hideWebView(const jni::Args& a) {
  const bool hidden = a[0].asBool();
  os::logPrint(os::kLogInfo, kTag, "hideWebView %d", hidden ? 1 : 0);
  std::lock_guard<std::mutex> lock(gMutex);
  // With no page the request is dropped; it is not remembered for the next page.
  if (gPage) gPage->hidden = hidden;
  return jni::Null{};
}

jni::Value getScreenWidth(const jni::Args&) {
  return static_cast<float>(JavaSide::instance().settings().number("screenWidth"));
}

jni::Value getScreenHeight(const jni::Args&) {
  return static_cast<float>(JavaSide::instance().settings().number("screenHeight"));
}

jni::Value openUrl(const jni::Args& a) {
  std::lock_guard<std::mutex> lock(gMutex);
  gOpenedUrl = a[0].asString();
  os::logPrint(os::kLogInfo, kTag, "openUrl %s", gOpenedUrl.c_str());
  return jni::Null{};
}

void resetState() {
  std::lock_guard<std::mutex> lock(gMutex);
  gPage.reset();
  gOpenedUrl.clear();
}

}  // namespace

const HelperClass& WebViewHelper::helperClass() {
  // Built once, on the first call. Each signature must match the text native code looks up,
  // because it is part of the registry key.
  static const HelperClass cls{kWebViewHelper,
                               {
                                   {"initWebView", "(FFFFZLjava/lang/String;)V", &initWebView},
                                   {"removeWebView", "()V", &removeWebView},
                                   {"hideWebView", "(Z)V", &hideWebView},
                                   {"getScreenWidth", "()F", &getScreenWidth},
                                   {"getScreenHeight", "()F", &getScreenHeight},
                                   {"openUrl", "(Ljava/lang/String;)V", &openUrl},
                               },
                               &resetState};
  return cls;
}

std::optional<WebViewHelper::Page> WebViewHelper::page() {
  std::lock_guard<std::mutex> lock(gMutex);
  // The caller gets a copy made under the lock, so later changes do not reach it.
  return gPage;
}

std::string WebViewHelper::lastOpenedUrl() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gOpenedUrl;
}

void WebViewHelper::pressBack() {
  if (takePageAway()) postBackbuttonClicked();
}

void WebViewHelper::postBackbuttonClicked() { callNativeNow(kWebViewHelper, "onBackbuttonClicked"); }

void WebViewHelper::postPageFinishedLoaded() { callNativeNow(kWebViewHelper, "pageFinishedLoaded"); }

}  // namespace javaside
