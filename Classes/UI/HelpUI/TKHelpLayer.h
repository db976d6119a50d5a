// TKHelpLayer: the help popup: the configured help page in a native web view laid over the
// popup. Read from "TKHelpLayer.ccbi". On Android the layer leaves the screen once the web view
// reports that it has gone; until then it lets touches through.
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

class TKHelpLayer : public TKBasePopUp,
                    public WebViewDelegate,
                    public engine::SelectorResolver,
                    public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;

  // The popup read from its document with its web view open, autoreleased; none when the
  // document gives none.
  static TKHelpLayer* getInstance();
  static TKHelpLayer* create();
  ~TKHelpLayer() override;
  bool init() override;

  // The web view's rectangle for a GL view frame of width by height device pixels.
  static engine::Rect webViewRectForFrame(float width, float height);
  // Whether the popup leaves the screen at once when closed (iPhone and iPad builds).
  static bool removesAtOnce();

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
  engine::RefPtr<engine::LabelTTF> helpTitleLbl_;
  engine::RefPtr<engine::Sprite> backgroundSprite_;

 private:
  KWRef<LayerWebView> webView;
};
