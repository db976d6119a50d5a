// TKLearnMoreLayer: the charity partner's page in a native web view laid over a popup with a title
// and a close button. Read from "TKLearnMoreLayer.ccbi". On Android the layer leaves the screen
// once the web view reports that it has gone; until then it lets touches through.
#pragma once

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/webview/WebViewDelegate.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

class LayerWebView;

namespace engine {
class LabelTTF;
class Menu;
class Sprite;
}  // namespace engine

class TKLearnMoreLayer : public TKBasePopUp,
                         public WebViewDelegate,
                         public engine::SelectorResolver,
                         public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;

  // The layer read from its document with its web view open, autoreleased; none when the
  // document gives none.
  static TKLearnMoreLayer* getInstance();
  static TKLearnMoreLayer* create();
  ~TKLearnMoreLayer() override;
  bool init() override;

  void addWebView();
  void closePopUpClicked(engine::Ref* sender);
  void removePopUp() override;
  void webViewRemoved() override;
  LayerWebView* getWebView() const { return webView.get(); }

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch*, engine::Event*) override {}
  void ccTouchCancelled(engine::Touch*, engine::Event*) override {}
  void registerWithTouchDispatcher() override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::RefPtr<engine::Menu> crossMenu;
  engine::RefPtr<engine::LabelTTF> learnMoreTitleLbl_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;

 private:
  KWRef<LayerWebView> webView;
};
