// TKUIStorage: the tap and the bounce of the barn and silo sprites.
#include "TKUIStorage.h"

#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Storage/TKStorageType.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Ref.h"

// Answers a tap with a sound only; the popup waits for the bounce, whose last action calls
// bubbleEffectCallback to open the panel and clear the running flag.
bool TKUIStorage::handelClickOnObject() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  return true;
}

void TKUIStorage::applyBubbleEffect() {
  setIsBubbleEffectRunning(true);
  auto* grow = engine::ScaleBy::create(kBubbleTime, kBubbleScale);
  // The reverse scales by 1 / 1.1, so the sprite is back at its starting scale after 2 × 0.09 =
  // 0.18 seconds.
  auto* back = grow->reverse();
  runAction(engine::Sequence::create(grow, back, engine::CallFunc::create([this] { bubbleEffectCallback(); }), nullptr));
}

void TKUIStorage::bubbleEffectCallback() {
  // Holds the sprite so that the flag can still be cleared if opening the panel releases it.
  engine::RefPtr<TKUIStorage> self = engine::RefPtr<TKUIStorage>::retain(this);
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    if (getObjectType() == kObjectTypeBarn) hud->openStoragePanel(kGStorageTypeBarn, false);
    if (getObjectType() == kObjectTypeSilo) hud->openStoragePanel(kGStorageTypeSilo, false);
  }
  setIsBubbleEffectRunning(false);
}
