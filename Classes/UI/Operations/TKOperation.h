// TKOperation: the operation icon of the attribute window that the player drags onto farm
// objects or taps: it stands for an item key (a product, a tool, or "0_0_0"). Here so far: the
// icon, its key and the touch hooks; dragging, collisions and the attribute window are not
// built yet.
#pragma once

#include <string>

#include "engine/Sprite.h"
#include "engine/TouchDelegate.h"

class TKOperation : public engine::Sprite, public engine::TouchDelegate {
 public:
  // Shows the icon; missing art gives the engine's placeholder, so the button still works.
  virtual bool initWithImage(const std::string& image);

  void setKey(const std::string& key) { m_key = key; }
  const std::string& getKey() const { return m_key; }
  // Hides the dragged icon.
  void hideOperationSprite() { setVisible(false); }

  // The touch that began on the icon ended.
  virtual void handleTouchEnd(engine::Touch* touch);

  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void touchDelegateRetain() override { retain(); }
  void touchDelegateRelease() override { release(); }

 private:
  std::string m_key;
};
