// TKMysteryBoxUnlockAnimation: the full-screen layer of an opened mystery box, read from
// "TKMysteryBoxUnlockAnimation.ccbi", showing the reward's picture. The reward is given when the
// layer is built; the first touch sends the reward icons flying from the box to the HUD, lets the
// box disappear and removes the layer. While shown it swallows every touch.
#pragma once

#include <string>

#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKMysteryBoxModel.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKMysteryBoxUnlockAnimation : public engine::Layer,
                                    public engine::SelectorResolver,
                                    public KWLayoutMembers {
 public:
  static constexpr const char* kLayoutFile = "TKMysteryBoxUnlockAnimation.ccbi";
  static constexpr int kTouchPriority = -132;

  // Read and fitted for the box, with the reward given (autoreleased); none when the document
  // gives none, and then nothing is given.
  static TKMysteryBoxUnlockAnimation* getInstance(TKMysteryBoxModel* model);
  static TKMysteryBoxUnlockAnimation* create();
  bool init() override { return engine::Layer::init(); }

  // The reward's picture: the gem or coin icon, or the item's thumbnail.
  static std::string rewardPictureFor(const std::string& key);

  void registerWithTouchDispatcher() override;
  // The first touch starts the flight and the box's disappearance, and removes the layer.
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }

  TKMysteryBoxModel* getModel() const { return m_model.get(); }

  KW_LAYOUT_MEMBER(engine::Sprite, itemImage_);

 private:
  KWRef<TKMysteryBoxModel> m_model;
  bool m_touched = false;
};
