// UIWebViewBridge: a holder of a LayerWebView for platforms whose web view needs a bridge object.
// Nothing calls it on this platform.
#pragma once

#include <string>

#include "platform/engine/Types.h"

class LayerWebView;

class UIWebViewBridge {
 public:
  // Keeps the view; the other arguments are not used.
  void setLayerWebView(LayerWebView* view, const engine::Rect& rect, bool first, bool second, const std::string& url);
  void backClicked(void* sender);

 private:
  LayerWebView* layerWebView_ = nullptr;
};
