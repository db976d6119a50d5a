// TKUIRoadsideShop: the stall's picture and sold icon, its tap, reported sales and unlock steps.
#include "TKUIRoadsideShop.h"

#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKVGRoadsideShopProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGUnlockInfo.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopLayer.h"
#include "Classes/UI/RoadSideShop/TKRoadSideShopManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace {

// Draws the stall's sold icon, opens the shop pop-up and reads how far the slot unlocks have come.
// A short bubble animation ends in a callback that asks the pop-up manager to show the shop layer.
// Reported sales first update the shop manager, then start the icon's pulse on a later tick. The
// unlock methods pair tables from the stall's product row with stage indexes kept in the stall
// model, so both must be present for a stage to be read or advanced.
constexpr float kSoldIconX = 0;
constexpr float kSoldIconY = 180;
constexpr float kPulseSeconds = 0.25f;
constexpr float kBubbleSeconds = 0.09f;
constexpr float kBubbleScale = 1.1f;

// A null manager gives false through the loop condition, and null slots are skipped.
bool anySlotIn(TKRoadSideShopManager* shops, tk_kShopSlotStatus status) {
  for (int i = 0; shops && i < shops->getAvaliableSlotsCount(); ++i) {
    TKShopSlotModel* slot = shops->getSlotAtIndex(i);
    if (slot && slot->getStatus() == status) return true;
  }
  return false;
}

}  // namespace

TKUIRoadsideShop::TKUIRoadsideShop(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced) {
  TKRoadsideShop* shop = stall();
  const std::string folder = shop ? shop->getResourceFolder() : std::string();
  m_soldIcon = engine::RefPtr<engine::Sprite>::retain(engine::Sprite::create(folder + "2.png"));
  m_soldIcon->setPosition(engine::Point(kSoldIconX, kSoldIconY));
  addChild(m_soldIcon.get(), kSoldIconZ);

  TKGameState* state = TKGameState::sharedGameState();
  TKRoadSideShopManager* shops = state->getRoadsideShopMananger();
  bool blink = false;
  if (state->getGameMode() == kGameModeOwnFarm) blink = anySlotIn(shops, kShopSlotStatusSold);
  if (state->getGameMode() == kGameModeVisitingNeighbour) blink = anySlotIn(shops, kShopSlotStatusAdvertised);
  updateBlinksoldNotificationIcon(blink);

  if (TKMainController* controller = TKMainController::getMainController()) controller->setRoadSideShopUIInstance(this);
  if (m_image) m_image->setAnchorPoint(engine::Point(0.5f, 0.1f));
}

TKUIRoadsideShop::~TKUIRoadsideShop() {
  TKMainController* controller = TKMainController::getMainController();
  // Unregisters only itself, so a stall view that registered later stays in place.
  if (controller && controller->getRoadSideShopUIInstance() == this) controller->setRoadSideShopUIInstance(nullptr);
}

// Gives null when the model is missing or of another type, so callers check the result before use.
TKRoadsideShop* TKUIRoadsideShop::stall() const { return dynamic_cast<TKRoadsideShop*>(m_model.get()); }

TKVGRoadsideShopProduct* TKUIRoadsideShop::row() const {
  TKRoadsideShop* model = stall();
  return model ? model->getMetaModel() : nullptr;
}

// ---- tap ----

bool TKUIRoadsideShop::handelClickOnObject() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  return true;
}

void TKUIRoadsideShop::applyBubbleEffect() {
  // Ignores taps while the bubble runs; bubbleEffectCallback clears the flag at its end.
  if (getIsBubbleEffectRunning()) return;
  setIsBubbleEffectRunning(true);
  auto* grow = engine::ScaleBy::create(kBubbleSeconds, kBubbleScale);
  // ScaleBy is relative, so its reverse brings back the scale the stall had: 1.0 grows to 1.1 and
  // returns to 1.0.
  auto* back = grow->reverse();
  runAction(engine::Sequence::create(grow, back, engine::CallFunc::create([this] { bubbleEffectCallback(); }), nullptr));
}

void TKUIRoadsideShop::bubbleEffectCallback() {
  // Keeps this view alive to the last line, which still writes to it after the pop-up code has
  // run.
  engine::RefPtr<TKUIRoadsideShop> self = engine::RefPtr<TKUIRoadsideShop>::retain(this);
  TKGameState* state = TKGameState::sharedGameState();
  TKPopUpManager* popups = state->getPopUpManager();
  // When no pop-up can be added the tap has no further effect, but the running flag is still
  // cleared below so the next tap works.
  if (popups && popups->canAdd()) {
    if (TKRoadSideShopLayer* shop = TKRoadSideShopLayer::getInstance(this, 0)) {
      shop->setTag(kPopUpTagRoadsideShop);
      popups->addAndShowPopUp(shop);
      if (state->getGameMode() != kGameModeVisitingNeighbour)
        TKAnalyticsManager::sharedTKAnalyticsManager()->logUIOpenEventId("ROADSIDEUIOPEN");
    }
  }
  setIsBubbleEffectRunning(false);
}

// ---- sold icon ----

void TKUIRoadsideShop::itemsSoldedNotification(KWArray* soldItems) {
  if (TKRoadSideShopManager* shops = TKGameState::sharedGameState()->getRoadsideShopMananger())
    shops->updateFromServer(soldItems);
  // Interval, repeat count and delay are all 0, so the blink starts once on a coming tick and not
  // inside the notification. It is scheduled even when there is no shop manager to update.
  schedule(ENGINE_SCHEDULE_SEL(TKUIRoadsideShop::blinkOnNextTick), 0, 0, 0);
}

void TKUIRoadsideShop::blinkOnNextTick(float) { blinksoldNotificationIcon(); }

void TKUIRoadsideShop::updateBlinksoldNotificationIcon(bool on) {
  if (on) {
    blinksoldNotificationIcon();
    return;
  }
  // The pulse repeats forever and would keep changing the scale, so it is stopped before the rest
  // scale is set.
  m_soldIcon->stopAllActions();
  m_soldIcon->setVisible(false);
  m_soldIcon->setScale(kSoldIconRestScale);
}

void TKUIRoadsideShop::blinksoldNotificationIcon() {
  TKRoadSideShopManager* shops = TKGameState::sharedGameState()->getRoadsideShopMananger();
  // While the shop is open the icon is left as it is; a missing manager does not prevent the
  // blink.
  if (shops && shops->getIsRoadSideShopOpened()) return;
  m_soldIcon->setVisible(true);
  // Clears an earlier pulse, as repeated calls would otherwise stack endless actions that all set
  // the scale.
  m_soldIcon->stopAllActions();
  // One pulse takes 0.5 seconds and ends at the rest scale, where the next one starts.
  auto* pulse = engine::Sequence::create(engine::ScaleTo::create(kPulseSeconds, 1.0f),
                                         engine::ScaleTo::create(kPulseSeconds, kSoldIconRestScale), nullptr);
  m_soldIcon->runAction(engine::RepeatForever::create(pulse));
}

// ---- unlock stages ----

KWArray* TKUIRoadsideShop::getPremiumSlotsUnlockInfo() const {
  TKVGRoadsideShopProduct* product = row();
  return product ? product->getSlotsUnlockInfo() : nullptr;
}

KWArray* TKUIRoadsideShop::getSocialSlotsUnlockInfo() const {
  TKVGRoadsideShopProduct* product = row();
  return product ? product->getSlotsSocialUnlockInfo() : nullptr;
}

// Returns 0 when the table or the model is missing, and -1 when the stage lies outside the table.
// With three entries, stage 2 reads the last one and stage 3 gives -1.
int TKUIRoadsideShop::getCurrentUnlockFriendCount() const {
  KWArray* friends = getSocialSlotsUnlockInfo();
  TKRoadsideShop* model = stall();
  if (!friends || !model) return 0;
  const int stage = model->getSocialUnlockIndex();
  if (stage < 0 || stage >= friends->count()) return -1;
  return friends->getIntValueAtIndex(stage, -1);
}

// Null means there is no price to show: table or model missing, stage out of range, or an entry of
// another type.
TKVGUnlockInfo* TKUIRoadsideShop::getCurrentUnlockPremiumCostInfo() const {
  KWArray* prices = getPremiumSlotsUnlockInfo();
  TKRoadsideShop* model = stall();
  if (!prices || !model) return nullptr;
  const int stage = model->getPremiumUnlockIndex();
  if (stage < 0 || stage >= prices->count()) return nullptr;
  return dynamic_cast<TKVGUnlockInfo*>(prices->getValueAtIndex(stage));
}

void TKUIRoadsideShop::increamentAvaliableSlotCount() {
  if (TKRoadsideShop* model = stall()) model->setAvaliableSlotCount(model->getAvaliableSlotsCount() + 1);
}

// Stops at the last entry: with three entries the index goes 0, 1, 2 and then stays at 2. An empty
// table leaves it unchanged, because 0 is not below -1.
void TKUIRoadsideShop::increamentSocialInfoIndex() {
  TKRoadsideShop* model = stall();
  KWArray* friends = getSocialSlotsUnlockInfo();
  if (model && friends && model->getSocialUnlockIndex() < friends->count() - 1)
    model->setSocialUnlockIndex(model->getSocialUnlockIndex() + 1);
}

// Same limit as for the friend stages, but against the price table and with its own index, so the
// two unlock paths advance independently.
void TKUIRoadsideShop::increamentPremiumInfoIndex() {
  TKRoadsideShop* model = stall();
  KWArray* prices = getPremiumSlotsUnlockInfo();
  if (model && prices && model->getPremiumUnlockIndex() < prices->count() - 1)
    model->setPremiumUnlockIndex(model->getPremiumUnlockIndex() + 1);
}
