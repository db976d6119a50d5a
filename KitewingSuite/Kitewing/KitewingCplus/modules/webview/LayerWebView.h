// LayerWebView: the native handle of a web page that the Java side lays over the game. Only one
// page at a time: the newest handle is the one the back-button event reaches, and destroying
// any handle ends that. The exported WebViewHelper callbacks live in LayerWebView.cpp.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "platform/engine/Types.h"

namespace engine {
class String;
}
class WebViewDelegate;

class LayerWebView : public KWObject {
 public:
  LayerWebView();
  ~LayerWebView() override;

  // Keeps the delegate (not owned), then asks the Java side for the page: the rectangle in the
  // frame-size units of the GL view, the flag, and the address (empty when url has no text).
  // The second argument has no effect.
  void initData(const engine::Rect& rect, bool ignored, WebViewDelegate* delegate, bool flag, engine::String* url);
  void webViewDidFinishLoad() {}

  static void removeWebView();
  static void hideWebView(bool hidden);
  static float getScreenWidth();   // 0 when the Java side cannot say
  static float getScreenHeight();

  WebViewDelegate* getDelegate() const { return delegate_; }

  // The newest live handle, or null.
  static LayerWebView* staticSelfRef_;

  // The back-button event: the live handle's delegate hears webViewRemoved(), if there is one.
  static void backButtonClicked();
  // Called by a delegate's destructor: the live handle forgets it.
  static void forgetDelegate(WebViewDelegate* delegate);

 private:
  WebViewDelegate* delegate_ = nullptr;
};
