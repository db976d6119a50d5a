// TKBlockLayer: the two menus and the close cross.
#include "TKBlockLayer.h"

#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"

TKBlockLayer* TKBlockLayer::create() { return engine::createAutoreleased<TKBlockLayer>(); }

TKBlockLayer::TKBlockLayer() {
  closeItem = engine::MenuItemImage::create("TK_cmn_popup_cross_Btn_Normal.png", "TK_cmn_popup_cross_Btn_Pressed.png",
                                            "TK_cmn_popup_cross_Btn_Pressed.png", this,
                                            ENGINE_MENU_SEL(TKBlockLayer::closeButtonPressed));
  closeItem->setPosition(engine::Point(890, 580));
  blockItem = engine::MenuItemImage::create("TK_cmn_transparent_FullScreen.png", "TK_cmn_transparent_FullScreen.png",
                                            "TK_cmn_transparent_FullScreen.png");
  blockItem->setAnchorPoint(engine::Point(0, 0));
  blockItem->setScaleX(1.5f);
  blockItem->setScaleY(0.67f);
  blockMenu = engine::Menu::createWithItem(blockItem);
  blockMenu->setPosition(engine::Point(0, 0));
  addChild(blockMenu);
  closeMenu = engine::Menu::createWithItem(closeItem);
  closeMenu->setPosition(engine::Point(0, 0));
  addChild(closeMenu);
  for (engine::Ref* held : std::initializer_list<engine::Ref*>{closeItem, blockItem, blockMenu, closeMenu}) held->retain();
}

TKBlockLayer::~TKBlockLayer() {
  for (engine::Ref* held : std::initializer_list<engine::Ref*>{closeItem, blockItem, blockMenu, closeMenu}) {
    if (held) held->release();
  }
}

void TKBlockLayer::closeButtonPressed(engine::Ref*) {
  engine::RefPtr<TKBlockLayer> self = engine::RefPtr<TKBlockLayer>::retain(this);
  SoundManager::sharedSoundManager()->playCancelEffect();
  removeFromParentAndCleanup(true);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showTopHud();
}
