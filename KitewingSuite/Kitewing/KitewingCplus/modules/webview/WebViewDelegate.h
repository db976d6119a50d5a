// WebViewDelegate: the popup that owns a web view. webViewRemoved() comes once the player closed
// the page; the owner then releases its LayerWebView and leaves the scene. A delegate that is
// destroyed first leaves the live web view, so a late back-button event reaches nobody.
#pragma once

class WebViewDelegate {
 public:
  WebViewDelegate() = default;
  WebViewDelegate(const WebViewDelegate&) = delete;
  WebViewDelegate& operator=(const WebViewDelegate&) = delete;
  virtual ~WebViewDelegate();

  virtual void webViewRemoved() = 0;
};
