// TKBlockLayer: the two menus and the close cross.
#include "TKBlockLayer.h"

#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"

// Builds a blocker and a cross in the constructor, each a single-item menu held by the layer's own
// references, and takes the layer down when the cross is tapped.
TKBlockLayer* TKBlockLayer::create() { return engine::createAutoreleased<TKBlockLayer>(); }

TKBlockLayer::TKBlockLayer() {
  closeItem = engine::RefPtr<engine::MenuItemImage>::retain(engine::MenuItemImage::create(
      "TK_cmn_popup_cross_Btn_Normal.png", "TK_cmn_popup_cross_Btn_Pressed.png", "TK_cmn_popup_cross_Btn_Pressed.png",
      this, ENGINE_MENU_SEL(TKBlockLayer::closeButtonPressed)));
  closeItem->setPosition(engine::Point(890, 580));
  // No target or selector is given, so a tap on this item runs no handler here; the item is there
  // only to catch it.
  blockItem = engine::RefPtr<engine::MenuItemImage>::retain(engine::MenuItemImage::create(
      "TK_cmn_transparent_FullScreen.png", "TK_cmn_transparent_FullScreen.png", "TK_cmn_transparent_FullScreen.png"));
  // With the anchor at the lower left corner, the uneven scaling stretches the item right and up
  // from (0, 0).
  blockItem->setAnchorPoint(engine::Point(0, 0));
  blockItem->setScaleX(1.5f);
  blockItem->setScaleY(0.67f);
  blockMenu = engine::RefPtr<engine::Menu>::retain(engine::Menu::createWithItem(blockItem.get()));
  blockMenu->setPosition(engine::Point(0, 0));
  addChild(blockMenu.get());
  // Added after the blocker, so the cross is drawn above it.
  closeMenu = engine::RefPtr<engine::Menu>::retain(engine::Menu::createWithItem(closeItem.get()));
  closeMenu->setPosition(engine::Point(0, 0));
  addChild(closeMenu.get());
}

TKBlockLayer::~TKBlockLayer() = default;

void TKBlockLayer::closeButtonPressed(engine::Ref*) {
  // Removal may drop the last other reference, so this one keeps the layer alive until the method
  // returns.
  engine::RefPtr<TKBlockLayer> self = engine::RefPtr<TKBlockLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  removeFromParentAndCleanup(true);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showTopHud();
}
