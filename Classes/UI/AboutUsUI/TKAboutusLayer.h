// TKAboutusLayer: the about popup: the configured about page in a native web view laid over the
// popup, with a more-apps button when the partner SDK or an Amazon store page is there. Read from
// "TKAboutusLayer.ccbi". On Android the layer leaves the screen once the web view reports that it
// has gone; until then it lets touches through.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/WebViewDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/tessera/TesseraWrapperDelegate.h"

class LayerWebView;

class TKAboutusLayer : public TKLayoutPopUp, public WebViewDelegate, public TesseraWrapperDelegate {
 public:
  static constexpr int kTouchPriority = -132;
  // The page is this much lower than the help page's frame.
  static constexpr float kHeightReduction = 66;

  // The popup read from its document with its web view open, autoreleased; none when the
  // document gives none.
  static TKAboutusLayer* getInstance();
  static TKAboutusLayer* create();
  TKAboutusLayer();
  ~TKAboutusLayer() override;
  bool init() override;

  void addWebView();
  void checkMoreAppsButtonFeature();
  void closePopUpClicked(engine::Ref* sender);
  void moreAppsBtnPressed(engine::Ref* sender);
  void enableButton(float dt = 0);
  void onTesseraProcessEnded(float dt);
  void amazonAppStoreProcessStarted();
  bool getButtonsEnabled() const { return buttonsEnabled; }
  LayerWebView* getWebView() const { return webView.get(); }

  void removePopUp() override;
  void webViewRemoved() override;
  void tesseraProcessEnded() override;
  void tesseraProcessStarted() override;
  void tesseraWrapperInstalledFriendsSuccess(const std::string&, const std::string&) override {}

  // Off the stage the popup stops being the partner wrapper's delegate.
  void onExit() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, closeMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLbl_);
  KW_LAYOUT_MEMBER(engine::MenuItem, moreAppBtn);
  KW_LAYOUT_MEMBER(engine::LabelTTF, moreAppBtnLbl_);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  KWRef<LayerWebView> webView;
  bool buttonsEnabled = true;
};
