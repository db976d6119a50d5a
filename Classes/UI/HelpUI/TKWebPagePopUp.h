// TKWebPagePopUp: the base of the popups that lay a page in a native web view over a popup with a
// title and a close button (help, the charity partner's page). On iPhone and iPad the popup
// leaves the screen at once when closed; elsewhere once the web view reports that it has gone,
// and until then it lets touches through.
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/WebViewDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class LayerWebView;

class TKWebPagePopUp : public TKLayoutPopUp, public WebViewDelegate {
 public:
  static constexpr int kTouchPriority = -132;

  ~TKWebPagePopUp() override;
  bool init() override;

  // The web view's rectangle for a GL view frame of width by height device pixels.
  static engine::Rect webViewRectForFrame(float width, float height);
  // Whether the popup leaves the screen at once when closed (iPhone and iPad builds).
  static bool removesAtOnce();

  // Opens the popup's page in the web view.
  void addWebView();
  void closePopUpClicked(engine::Ref* sender);
  void removePopUp() override;
  void webViewRemoved() override;
  LayerWebView* getWebView() const { return webView.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, crossMenu);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 protected:
  TKWebPagePopUp();

  // After the document is read: the title's text for the key, the page opened, touches on, the
  // close menu at the popup's priority, the background fitted to the screen.
  void prepare(engine::LabelTTF* title, const char* titleKey);
  // The page this popup shows.
  virtual std::string pageUrl() const = 0;

 private:
  KWRef<LayerWebView> webView;
};
