// WebViewDelegate: leaving the live web view on destruction.
#include "WebViewDelegate.h"

#include "LayerWebView.h"

WebViewDelegate::~WebViewDelegate() { LayerWebView::forgetDelegate(this); }
