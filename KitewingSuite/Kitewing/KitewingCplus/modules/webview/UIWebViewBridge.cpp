// UIWebViewBridge: keeps its view and does nothing else.
#include "UIWebViewBridge.h"

void UIWebViewBridge::setLayerWebView(LayerWebView* view, const engine::Rect&, bool, bool, const std::string&) {
  layerWebView_ = view;
}

void UIWebViewBridge::backClicked(void*) {}
