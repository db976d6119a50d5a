// LayerWebView: the WebViewHelper calls and the Java side's web view events.
#include "LayerWebView.h"

#include <jni.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "WebViewDelegate.h"
#include "platform/engine/String.h"

namespace {
const char* const kWebViewHelper = "com/vrl/kitewing/modules/WebViewHelper";
}  // namespace

LayerWebView* LayerWebView::staticSelfRef_ = nullptr;

LayerWebView::LayerWebView() { staticSelfRef_ = this; }

// Neither the Java call nor the clearing of the pointer depends on which handle this is, so
// destroy an old handle before creating its replacement.
LayerWebView::~LayerWebView() {
  KWLog::log("\n DEBUG: LayerWebView::~LayerWebView removing the web view");
  removeWebView();
  staticSelfRef_ = nullptr;
}

void LayerWebView::initData(const engine::Rect& rect, bool, WebViewDelegate* delegate, bool flag,
                            engine::String* url) {
  // Stored before the page is requested, so a back-button event from the new page finds its
  // delegate.
  delegate_ = delegate;
  const std::string address = url != nullptr ? url->str() : std::string();
  // The signature mirrors the argument order: four floats for x, y, width and height, Z for the
  // flag, then the address as a String. Changing one argument means changing the signature and the
  // Java method with it.
  KWJniBridge::callVoid(kWebViewHelper, "initWebView", "(FFFFZLjava/lang/String;)V", rect.origin.x, rect.origin.y,
                        rect.size.width, rect.size.height, flag, address);
}

void LayerWebView::removeWebView() { KWJniBridge::callVoid(kWebViewHelper, "removeWebView", "()V"); }

void LayerWebView::hideWebView(bool hidden) { KWJniBridge::callVoid(kWebViewHelper, "hideWebView", "(Z)V", hidden); }

float LayerWebView::getScreenWidth() { return KWJniBridge::callFloat(kWebViewHelper, "getScreenWidth", "()F", 0.0f); }

float LayerWebView::getScreenHeight() {
  return KWJniBridge::callFloat(kWebViewHelper, "getScreenHeight", "()F", 0.0f);
}

void LayerWebView::backButtonClicked() {
  KWLog::log("\n DEBUG: LayerWebView back button clicked");
  // The delegate usually releases this handle, so nothing of it is read after the call.
  if (staticSelfRef_ != nullptr && staticSelfRef_->delegate_ != nullptr) staticSelfRef_->delegate_->webViewRemoved();
  KWLog::log("\n DEBUG: LayerWebView back button handled");
}

void LayerWebView::forgetDelegate(WebViewDelegate* delegate) {
  // The comparison keeps a delegate that the live handle does not use from clearing the one it
  // does.
  if (staticSelfRef_ != nullptr && staticSelfRef_->delegate_ == delegate) staticSelfRef_->delegate_ = nullptr;
}

extern "C" {

// Both reach the engine thread before anything is touched.
JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_WebViewHelper_onBackbuttonClicked(JNIEnv*, jclass) {
  // The lambda captures nothing: the live handle is looked up when the engine thread runs it, so a
  // handle destroyed in the meantime is simply not found.
  KWJniCallback::toEngineThread("WebViewHelper.onBackbuttonClicked", [] { LayerWebView::backButtonClicked(); });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_modules_WebViewHelper_pageFinishedLoaded(JNIEnv*, jclass) {
  // The event is only logged; webViewDidFinishLoad is not called from here.
  KWJniCallback::toEngineThread("WebViewHelper.pageFinishedLoaded",
                                [] { KWLog::log("\n DEBUG: WebViewHelper page finished loading"); });
}

}  // extern "C"
