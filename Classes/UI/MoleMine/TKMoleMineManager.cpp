// TKMoleMineManager: constants, record, taps, runs and the award.
#include "TKMoleMineManager.h"

#include <cstdlib>
#include <vector>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Farm/HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "TKMoleMine.h"
#include "Classes/Backend/Models/TKMoleMineModel.h"
#include "TKMoleMinePopUp.h"
#include "Classes/GameState/TKNeighbourGameState.h"
#include "TKUIMoleMine.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKVGGameConstants.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "platform/engine/Sprite.h"

namespace {
// Takes the mine through its states: free, processing, completed and free again, with locked for
// players below the unlock level. Loading settles on a record, puts the mine on the farm and picks
// up a run in progress. startProcessing draws the reward and starts the timer on the mine's node,
// whose end comes back to mineOperationDone. A tap on a completed mine then pays out the stored
// reward. The methods share m_model, and those that run the mine return early while it is null.
constexpr const char* kRewardEvent = "MINEREWARD";
constexpr float kBubbleRise = 350;

// No user counts as level 0, which is below a positive unlock level but passes the -1 given when
// the constants are missing.
int levelOf(TKUser* user) { return user ? user->getLevel() : 0; }

engine::Node* mineObject() {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  return layer ? layer->getChildByTag(kPopUpTagMoleMine) : nullptr;
}

}  // namespace

TKMoleMineManager::~TKMoleMineManager() { setModel(nullptr); }

void TKMoleMineManager::setModel(TKMoleMineModel* model) {
  m_model = KWRef<TKMoleMineModel>::retain(model);
}

KWMap* TKMoleMineManager::constants() {
  // Looked up afresh on each call; a missing row or one of another type gives null.
  auto* row = dynamic_cast<TKVGGameConstants*>(TKUtil::getGameConstants());
  return row ? row->getMoleMineConstants() : nullptr;
}

int TKMoleMineManager::constant(const char* key) const {
  KWMap* map = constants();
  // A missing map and a missing key both read as -1, so callers cannot tell them apart.
  return map ? map->getIntValueForKey(key, -1) : -1;
}

int TKMoleMineManager::getMoleMineUnlockLevel() const { return constant("unlock_level"); }
int TKMoleMineManager::getWaitTime() const { return constant("wait_time"); }
int TKMoleMineManager::speedUpCost() const { return constant("speed_up_cost"); }
int TKMoleMineManager::getMinDynamiteUseLimit() const { return constant("min_dynamite_limit"); }
int TKMoleMineManager::getMaxDynamiteUseLimit() const { return constant("max_dynamite_limit"); }

KWMap* TKMoleMineManager::getOutPutItemsProbMap() const {
  KWMap* map = constants();
  return map ? dynamic_cast<KWMap*>(map->getValueForKey("items_prob_map")) : nullptr;
}

std::string TKMoleMineManager::getMoleMineName() const { return TKUtil::localisedText("MOLE_MINE_NAME_TEXT"); }

// The flag is a snapshot, taken again at each load and each tap.
void TKMoleMineManager::refreshEnabled() { m_enabled = constants() != nullptr; }

std::string TKMoleMineManager::truncateAndGetItemKey(const std::string& reward) {
  // Cuts at the last underscore, so keys may contain underscores themselves: "gold_bar_3" gives
  // "gold_bar". A reward without one is all key.
  const size_t cut = reward.rfind('_');
  return cut == std::string::npos ? reward : reward.substr(0, cut);
}

int TKMoleMineManager::truncateAndGetItemCount(const std::string& reward) {
  const size_t cut = reward.rfind('_');
  if (cut == std::string::npos) return 0;
  const std::string tail = reward.substr(cut + 1);
  if (tail.empty()) return 0;
  char* end = nullptr;
  const long count = std::strtol(tail.c_str(), &end, 10);
  // The whole tail must be a number: "gold_bar_3" gives 3, while "gold_bar_3x" and "gold_bar_-2"
  // give 0.
  if (end == tail.c_str() || *end != '\0' || count < 0 || count > INT32_MAX) return 0;
  return static_cast<int>(count);
}

TKMoleMine* TKMoleMineManager::findMineNode() {
  // The same tag is used at two levels: on the farm object in the main layer, and on the animated
  // node below that object's image. A break anywhere in this chain gives null.
  auto* object = dynamic_cast<TKUIObject*>(mineObject());
  engine::Node* holder = object ? object->getImage() : nullptr;
  return holder ? dynamic_cast<TKMoleMine*>(holder->getChildByTag(kPopUpTagMoleMine)) : nullptr;
}

void TKMoleMineManager::loadMoleMine() {
  refreshEnabled();
  TKGameState* state = TKGameState::sharedGameState();
  const int unlock = getMoleMineUnlockLevel();
  // Stays true in game modes other than the two below. On the own farm the player's level decides,
  // on a visit the neighbour's.
  bool open = true;
  if (state->getGameMode() == kGameModeOwnFarm) {
    open = levelOf(state->getUser()) >= unlock;
  } else if (state->getGameMode() == kGameModeVisitingNeighbour) {
    TKNeighbourGameState* neighbour = state->getNeighbourGameState();
    open = levelOf(neighbour ? neighbour->getUser() : nullptr) >= unlock;
  }
  // The level only sets the state of a new record; one that is already there keeps its state.
  if (!m_model) {
    KWRef<TKMoleMineModel> fresh = KWMakeRef<TKMoleMineModel>();
    fresh->setMineState(open ? kMineStateFree : kMineStateLocked);
    setModel(fresh.get());
  }
  addMoleMineToGrid();
  // Must follow addMoleMineToGrid, because the timer is started on the node found below the farm
  // object.
  if (m_model->getMineState() == kMineStateProcessing) checkRemainingProcessTime();
}

bool TKMoleMineManager::loadModelFromServer(KWMap* map) {
  // The first record wins; later maps are ignored while a model is set.
  if (m_model) return true;
  KWRef<TKMoleMineModel> record = KWMakeRef<TKMoleMineModel>(map);
  // A record without a reward is dropped, which leaves loadMoleMine to make a new one. The result
  // is true either way.
  if (!record->getRewardMeta().empty()) setModel(record.get());
  return true;
}

void TKMoleMineManager::addMoleMineToGrid() {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* layer = controller ? controller->getMainLayer() : nullptr;
  if (!layer || !m_model) return;
  // Removes the earlier object first, so loading again does not stack two mines under one tag.
  if (layer->getChildByTag(kPopUpTagMoleMine)) layer->removeChildByTag(kPopUpTagMoleMine, true);
  auto mine = engine::RefPtr<TKUIMoleMine>::adopt(
      new TKUIMoleMine(m_model.get(), engine::Point(TKMoleMineModel::kLayerX, TKMoleMineModel::kLayerY)));
  layer->addChild(mine.get(), mine->getZOrder(), kPopUpTagMoleMine);
  mine->replaceImagewithCCbi(true);
}

void TKMoleMineManager::showBubble(const std::string& text) const {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  engine::Node* object = mineObject();
  // Without a mine on the farm the bubble starts from (0, 0).
  const engine::Point at = object ? object->getPosition() : engine::Point(0, 0);
  controller->addBubbleLabel(text, at, 0, kBubbleRise, false, engine::Color3B(255, 255, 255), false);
}

void TKMoleMineManager::handleTouchOnMoleMine() {
  refreshEnabled();
  if (!m_enabled) {
    showBubble(TKUtil::localisedText("MESSAGE_COMING_SOON"));
    return;
  }
  if (!m_model) loadMoleMine();
  if (!m_model) return;
  const int unlock = getMoleMineUnlockLevel();
  // Checked before the state, and against the player's own level even if the record says free.
  if (levelOf(TKGameState::sharedGameState()->getUser()) < unlock) {
    showBubble(KWLocaleManager::formatText(TKUtil::localisedText("MINE_UNLOCK_BUBBLE_MESSAGE"), {std::to_string(unlock)}));
    return;
  }
  switch (m_model->getMineState()) {
    case kMineStateFree:
      if (TKMoleMinePopUp* popUp = TKMoleMinePopUp::getInstance()) {
        TKControlLayer::sharedControlLayer()->addChild(popUp, kZOrderPopUp);
      }
      break;
    case kMineStateCompleted:
      // For a completed record this changes no state and only plays the timeline; the award then
      // needs that state to pay out.
      mineOperationDone();
      awardUserWithMineOutputProduct();
      break;
    // Taps on a locked or processing mine do nothing.
    default:
      break;
  }
}

void TKMoleMineManager::startProcessing(const std::string& dynamiteKey, int count) {
  // Starting only from free keeps a second start from overwriting the reward and start time of a
  // run in progress.
  if (!m_model || count < 1 || m_model->getMineState() != kMineStateFree) return;
  const std::string reward = TKUtil::getByProbability(getOutPutItemsProbMap());
  // Returns before anything is changed, so a failed draw uses up no dynamite.
  if (reward.empty() || reward == "0") {
    KWLog::log("\n LOG: TKMoleMineManager:: no reward drawn, no run started");
    return;
  }
  TKGameState* state = TKGameState::sharedGameState();
  // Every path from here must reach resumePosting, so put no early return between the two calls.
  state->stopPosting();
  // The reward is fixed at the start of the run and kept in the record; the award later reads it
  // from there and draws nothing.
  m_model->setRewardMeta(reward);
  m_model->setStartTime(VGGameLoader::sharedInstance()->getServerTime());
  m_model->setDynamiteCount(count);
  m_model->setMineState(kMineStateProcessing);
  m_model->updateMineItemsOnServer();
  TKCentralStorageWrapper::sharedStorageWrapper()->consumeItemForKey(dynamiteKey, count, engine::Point(0, 0));
  state->resumePosting();
  checkRemainingProcessTime();
}

void TKMoleMineManager::checkRemainingProcessTime() {
  if (!m_model || TKGameState::sharedGameState()->getGameMode() != kGameModeOwnFarm) return;
  const int32_t finish = static_cast<int32_t>(m_model->getFinishTime());
  const int32_t now = TKUtil::serverTime32();
  if (now == finish) {
    mineOperationDone();
    return;
  }
  if (TKMoleMine* node = findMineNode()) {
    const int64_t left = static_cast<int64_t>(finish) - now;
    node->scheduleMoleMine(left > 0 ? static_cast<float>(left) : 0.0f);
  }
}

void TKMoleMineManager::mineOperationDone() {
  if (!m_model) return;
  // Only a processing record is moved on and written to the server, so calling this again just
  // replays the completed timeline. Free and locked records stop at the check below.
  if (m_model->getMineState() == kMineStateProcessing) {
    m_model->setMineState(kMineStateCompleted);
    m_model->updateMineItemsOnServer();
  }
  if (m_model->getMineState() != kMineStateCompleted) return;
  if (TKMoleMine* node = findMineNode()) node->playAnimation(kMineStateCompleted);
}

void TKMoleMineManager::awardUserWithMineOutputProduct() {
  // The state goes back to free further down, so a second call pays nothing.
  if (!m_model || m_model->getMineState() != kMineStateCompleted) return;
  // A copy, because the record's reward is cleared before this method ends.
  const std::string reward = m_model->getRewardMeta();
  const std::string key = truncateAndGetItemKey(reward);
  const int count = truncateAndGetItemCount(reward);
  const bool currency = key == TKItemKey::kGems || key == TKItemKey::kCoins;
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  if (currency) {
    const kGPremiumItemType type = key == TKItemKey::kGems ? kGPremiumItemTypeGems : kGPremiumItemTypeCoins;
    TKMainController::updateAndLogCurrency(count, kGArithmaticOperationTypeAdd, type, kRewardEvent);
  } else if (!key.empty() && count > 0) {
    TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, count);
  }
  // Done whether or not something was added, so the mine becomes free again even after an
  // unreadable reward.
  m_model->setRewardMeta("");
  m_model->setMineState(kMineStateFree);
  m_model->updateMineItemsOnServer();
  state->resumePosting();
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->updatePlayerHud();
  if (TKMoleMine* node = findMineNode()) node->playAnimation(kMineStateFree);
}
