// TKTutorialHarvestCropPopUp: reading the card, the sweep over the patches, their reset and the
// confirm button.
#include "TKTutorialHarvestCropPopUp.h"

#include <cstring>

#include "Classes/Common/TKUtil.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Tutorial/TKTutorialHarvestPatch.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Sprite.h"

namespace {
// The member names of box i and patch i are these with i + 1 appended.
constexpr const char* kBoxName = "box_";
constexpr const char* kPatchName = "TKCropUI_";
}  // namespace

TKTutorialHarvestCropPopUp* TKTutorialHarvestCropPopUp::create() {
  return engine::createAutoreleased<TKTutorialHarvestCropPopUp>();
}

TKTutorialHarvestCropPopUp::TKTutorialHarvestCropPopUp() : TKLayoutLayer<engine::Layer>(kTouchPriority) {}

bool TKTutorialHarvestCropPopUp::init() {
  if (!engine::Layer::init()) return false;
  // The tick is set up here rather than in getInstance, so a card that the layout reader builds
  // through create() follows its sprite as well.
  schedule(ENGINE_SCHEDULE_SEL(TKTutorialHarvestCropPopUp::updateCrops), kTickSeconds);
  return true;
}

TKTutorialHarvestCropPopUp::~TKTutorialHarvestCropPopUp() {
  // The scheduler does not hold the card: a card freed without clean-up must not tick on.
  unscheduleAllSelectors();
  // The delegate is cleared only while it is still this card, so an object that has taken over the
  // role keeps it.
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
}

// The manager has to be taken before the demonstration can run, because the reader leaves it in
// the card's user object. The members are tested one by one: a layout without a title, menu or
// background still gives a working card.
TKTutorialHarvestCropPopUp* TKTutorialHarvestCropPopUp::getInstance(const std::string& title) {
  TKTutorialHarvestCropPopUp* card = KWReadLayoutView<TKTutorialHarvestCropPopUp>(kLayoutFile);
  if (!card) return nullptr;
  card->takeAnimationManager();
  if (engine::LayoutAnimationManager* manager = card->getAnimationManager())
    manager->runAnimationsForSequenceNamedTweenDuration(kDemonstration, 0);
  card->resetCropsState();
  card->setTouchEnabled(true);
  if (card->titleLabel) card->titleLabel->setString(title);
  if (card->confirmMenu) card->confirmMenu->setHandlerPriority(kTouchPriority);
  if (card->backgroundSprite_) TKUtil::exactFitResolution(card->backgroundSprite_.get());
  return card;
}

void TKTutorialHarvestCropPopUp::takeAnimationManager() {
  auto* manager = dynamic_cast<engine::LayoutAnimationManager*>(getUserObject());
  setAnimationManager(manager);
  // The manager retains its delegate: only while on stage, so that leaving breaks the cycle.
  if (manager && isRunning()) manager->setDelegate(this);
}

// The card is not yet running when getInstance takes the manager, so takeAnimationManager leaves
// the delegate unset. Without this step the end of the timeline would never reach
// completedAnimationSequenceNamed.
void TKTutorialHarvestCropPopUp::onEnter() {
  engine::Layer::onEnter();
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKTutorialHarvestCropPopUp::onExit() {
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) {
    if (manager->getDelegate() == this) manager->setDelegate(nullptr);
  }
  engine::Layer::onExit();
}

void TKTutorialHarvestCropPopUp::updateCrops(float) {
  // Without the sprite there is nothing to follow; a box or patch the layout lacks is passed over.
  if (!movingSprite) return;
  // A node's position and bounding box are both in its parent's space, so the test needs the
  // sprite and the boxes to share one parent space in the layout.
  const engine::Point at = movingSprite->getPosition();
  for (int i = 0; i < kPatchCount; ++i) {
    // Only the box whose index equals the counter can match. With the counter at 2, a sprite over
    // box_4 changes nothing, while over box_3 it harvests patch 3 and moves the counter to 3.
    if (harvestCounter != i || !boxes[i] || !boxes[i]->boundingBox().containsPoint(at)) continue;
    // After the sixth box (5 + 1) % 6 gives 0, so the counter stays a valid index. The return
    // below limits a tick to one harvest; without it the next pass would match the new counter,
    // and overlapping boxes would turn together.
    harvestCounter = (i + 1) % kPatchCount;
    if (patches[i]) patches[i]->changeState(TKTutorialHarvestPatch::kHarvested);
    return;
  }
}

// The counter is left alone here; a caller that wants a new sweep must also zero it.
void TKTutorialHarvestCropPopUp::resetCropsState() {
  for (const engine::RefPtr<TKTutorialHarvestPatch>& patch : patches) {
    if (patch) patch->changeState(TKTutorialHarvestPatch::kStanding);
  }
}

void TKTutorialHarvestCropPopUp::completedAnimationSequenceNamed(const char*) {
  resetCropsState();
  // If a timeline ended with the counter at 3, the next run would otherwise wait for box_4 while
  // patches 1 to 3 stood unharvested.
  harvestCounter = 0;
}

void TKTutorialHarvestCropPopUp::confirmButtonPressed(engine::Ref*) {
  // Finishing the step removes the card.
  engine::RefPtr<TKTutorialHarvestCropPopUp> self = engine::RefPtr<TKTutorialHarvestCropPopUp>::retain(this);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKTutorialManager::finishRecordedStep();
}

engine::SEL_MenuHandler TKTutorialHarvestCropPopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                   const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKTutorialHarvestCropPopUp::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

// Boxes and patches sit in arrays, so their names are built here: "box_3" goes to boxes[2] and
// "TKCropUI_3" to patches[2]. Other names are left to the members declared with KW_LAYOUT_MEMBER.
bool TKTutorialHarvestCropPopUp::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this || !name) return false;
  for (int i = 0; i < kPatchCount; ++i) {
    const std::string suffix = std::to_string(i + 1);
    if (KW_BIND_LAYOUT_MEMBER(name, (kBoxName + suffix).c_str(), node, boxes[i])) return true;
    if (KW_BIND_LAYOUT_MEMBER(name, (kPatchName + suffix).c_str(), node, patches[i])) return true;
  }
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
