// TKBlockLayer: a full-screen layer that swallows taps behind a transparent item and offers a
// close cross; closing it brings the HUD's top bar back. Built in code, no layout document.
#pragma once

#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"

class TKBlockLayer : public engine::Layer {
 public:
  static TKBlockLayer* create();
  TKBlockLayer();
  ~TKBlockLayer() override;
  bool init() override { return true; }

  void closeButtonPressed(engine::Ref* sender);

  engine::RefPtr<engine::MenuItemImage> closeItem;
  engine::RefPtr<engine::MenuItemImage> blockItem;
  engine::RefPtr<engine::Menu> blockMenu;
  engine::RefPtr<engine::Menu> closeMenu;
};
