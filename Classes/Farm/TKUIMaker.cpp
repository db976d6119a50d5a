// TKUIMaker: construction phases, production queue and timer, outputs and collection.
#include "TKUIMaker.h"

#include <algorithm>
#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "Classes/Common/TKItemKeys.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Sound/SoundManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelController.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "TKMakerCCB.h"
#include "Classes/Makers/TKMakerOperationManager.h"
#include "Classes/Makers/TKMakerOperationModel.h"
#include "Classes/Makers/TKMakerOutputManager.h"
#include "Classes/Notifications/TKNotificationManager.h"
#include "Classes/Notifications/TKNotificationModel.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/UI/UIAnimation/TKPreConstruction.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGMakerProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationProduct.h"
#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {

// The model keeps one of these states: 1 while the construction time runs, 2 when it is over but
// the site still covers the building, 3 once the site has been opened.
constexpr int kStateUnderConstruction = 1;
constexpr int kStateFinished = 2;
constexpr int kStateBuilt = 3;
constexpr int kFallbackSlots = 2;

TKVGStorageOperationProduct* productFor(const std::string& key) {
  return dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(key));
}

// An unknown key, or a key of another kind of product, counts as zero seconds, so such a step is
// over as soon as it starts.
int32_t processingTime(const std::string& key) {
  TKVGStorageOperationProduct* product = productFor(key);
  return product ? product->getProcessingTime() : 0;
}

TKTutorialManager* tutorial() { return TKGameState::sharedGameState()->getTutorialManager(); }

// Steps already done are left alone, so callers may report a step each time its event happens.
void markStepDone(int step) {
  TKTutorialManager* manager = tutorial();
  if (manager && !manager->isDone(step)) manager->setDone(step);
}

int currentTutorialStep() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  return user ? user->getTutorialStep() : -1;
}

TKMakerOperationManager* queueManager() { return TKGameState::sharedGameState()->getMakerOperationManager(); }
TKMakerOutputManager* outputManager() { return TKGameState::sharedGameState()->getMakerOutputManager(); }

// Both the queue and the outputs are read from the front: index 0 is the product being made in the
// one and the next to be collected in the other. Null covers a missing list, an empty one and an
// entry of another type.
TKMakerOperationModel* firstRecord(KWArray* list) {
  return list && list->count() > 0 ? dynamic_cast<TKMakerOperationModel*>(list->getValueAtIndex(0)) : nullptr;
}

// Numbers follow the last record, not the count: with records 4, 5 and 6 the next is 7, even if
// earlier ones have gone. An emptied list starts again at 1. This relies on the last record
// holding the highest number.
int32_t nextOrderId(KWArray* list) {
  if (!list || list->count() == 0) return 1;
  auto* last = dynamic_cast<TKMakerOperationModel*>(list->getValueAtIndex(list->count() - 1));
  return last ? last->getOrderId() + 1 : 1;
}

// A new record of the maker's product; null when no client id can be had.
KWRef<TKMakerOperationModel> newRecord(int32_t orderId, const std::string& makerId, const std::string& key) {
  TKGameState* state = TKGameState::sharedGameState();
  const std::string cid = state->getClientId(state->getGameMode() == kGameModeVisitingNeighbour);
  if (cid.empty()) return {};
  // The record is filled through the same kind of key map that populate reads, so the four key
  // names here must match the ones it looks up.
  KWRef<KWMap> map = KWRef<KWMap>::adopt(new KWMap());
  KWRef<KWInt> order = KWRef<KWInt>::adopt(new KWInt(orderId));
  map->setKeyValue("order_id", order.get());
  for (auto [name, value] : {std::pair<const char*, std::string>{"cid", cid}, {"maker_id", makerId}, {"meta_id", key}}) {
    KWRef<KWString> text = KWRef<KWString>::adopt(new KWString(value));
    map->setKeyValue(name, text.get());
  }
  KWRef<TKMakerOperationModel> record = KWRef<TKMakerOperationModel>::adopt(new TKMakerOperationModel());
  record->populate(map.get());
  return record;
}

// A value of the maker's model; zero without a model.
template <class Value>
Value modelValue(const TKMaker* maker, Value (TKMaker::*get)() const) {
  // The getter comes in as a member pointer, so the null check on the model is written once for
  // the plain getters below.
  return maker ? (maker->*get)() : Value();
}

// Sets a value of the maker's model and records the model in the change set; nothing without one.
template <class Value>
void recordValue(TKMaker* maker, void (TKMaker::*set)(Value), Value value) {
  // Unlike setState, this records the model even when the value is unchanged.
  if (!maker) return;
  (maker->*set)(value);
  TKDeltaManager::sharedDeltaManager()->addObject(maker, kObjectTypeMaker);
}

}  // namespace

TKUIMaker::TKUIMaker(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()) {
  setImageIsAnimationNode(true);
  // The phases' state and records now; their nodes when the maker is first shown.
  if (remainingConstruction() > 0) {
    underConstruction();
  } else if (getState() == kStateBuilt) {
    constructionComplete(false);
  } else {
    preConstruction();
  }
}

void TKUIMaker::buildVisual() {
  // An empty sprite serves as the holder for whatever the phase shows. It must exist before
  // showPhase, which adds its nodes to m_image and gives up without it.
  replaceImage(engine::Sprite::create());
  showPhase();
  TKMaker* maker = getMakerModel();
  updateOrientationOnLoad(maker ? maker->getOrientation() : kObjectOrientation0);
}

void TKUIMaker::showPhase() {
  // The growing step changes the scale of the building node, so it is stopped before that node is
  // removed.
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::growStep));
  // Both pointers refer to nodes below m_image. They are cleared before the children go, so that
  // neither is left pointing at a removed node, and the phases that need them set them again.
  m_animationNode = nullptr;
  m_outputsNode = nullptr;
  if (!m_image) return;
  m_image->removeAllChildrenWithCleanup(true);
  switch (m_phase) {
    case Phase::kBuilding: {
      engine::RefPtr<engine::LayoutReader> reader = engine::RefPtr<engine::LayoutReader>::adopt(
          new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
      if (engine::Node* site = reader->readNodeGraphFromFile("Makerconstruction.ccbi")) m_image->addChild(site);
      return;
    }
    case Phase::kSiteFinished:
      // The finished building already lies hidden under the site, so constructionComplete can
      // reveal it without building the picture again.
      addAnimationNode(false);
      if (TKPreConstruction* site = TKPreConstruction::getInstance()) {
        // constructionComplete finds the site again by this tag to play its dust.
        site->setTag(kPopUpTagConstructionSite);
        m_image->addChild(site);
      }
      return;
    case Phase::kBuilt:
      addAnimationNode(true);
      addOutputsNode();
      return;
  }
}

// The outputs hang below the building node and so share its visibility and scale. The state change
// at the end catches up with a production that started while there was no node to animate.
void TKUIMaker::addOutputsNode() {
  if (!m_animationNode) return;
  m_outputsNode = engine::Node::create();
  m_animationNode->addChild(m_outputsNode, kOutputsZ);
  renderOutputs();
  m_animationNode->changeState(m_running ? "Running" : "Idle");
}

TKMakerCCB* TKUIMaker::getAnimationNode() {
  // Asking for the node builds the picture if it was not shown yet. The result can still be null,
  // as during construction there is no building node.
  ensureVisual();
  return m_animationNode;
}

engine::Node* TKUIMaker::getOutputsNode() {
  ensureVisual();
  return m_outputsNode;
}

TKUIMaker::~TKUIMaker() {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::preConstruction));
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::scheduleMakerOperation));
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::growStep));
  if (m_animationNode) m_animationNode->removeFromParentAndCleanup(true);
  m_animationNode = nullptr;
  // The state is checked for null here because the sprite may be destroyed when the game state is
  // already gone.
  TKGameState* state = TKGameState::existingGameState();
  // On a visit the neighbour's queue and outputs are dropped together with the sprite. On the
  // player's own farm they stay with their managers.
  if (state && state->getGameMode() == kGameModeVisitingNeighbour && m_model) {
    if (TKMakerOutputManager* outputs = state->getMakerOutputManager()) outputs->deleteMakerOutputs(m_model->getClientId());
    if (TKMakerOperationManager* queue = state->getMakerOperationManager()) queue->deleteMakerOperations(m_model->getClientId());
  }
}

TKMaker* TKUIMaker::getMakerModel() const { return dynamic_cast<TKMaker*>(m_model.get()); }

int TKUIMaker::getState() const {
  TKMaker* maker = getMakerModel();
  return maker ? maker->getState() : kStateUnderConstruction;
}

void TKUIMaker::setState(int state) {
  TKMaker* maker = getMakerModel();
  // An unchanged state is not recorded again, so repeated calls, such as those of the constructor
  // on every load, add nothing to the change set.
  if (!maker || maker->getState() == state) return;
  maker->setState(state);
  TKDeltaManager::sharedDeltaManager()->addObject(maker, kObjectTypeMaker);
}

int32_t TKUIMaker::getStartTime() const { return modelValue(getMakerModel(), &TKMaker::getStartTime); }

void TKUIMaker::setStartTime(int32_t time) { recordValue(getMakerModel(), &TKMaker::setStartTime, time); }

int32_t TKUIMaker::getCreationTime() const { return modelValue(getMakerModel(), &TKMaker::getCreationTime); }

void TKUIMaker::setCreationTime(int32_t time) { recordValue(getMakerModel(), &TKMaker::setCreationTime, time); }

int32_t TKUIMaker::getConstructionTime() const { return modelValue(getMakerModel(), &TKMaker::getConstructionTime); }

int TKUIMaker::getAvailableSlots() const {
  TKMaker* maker = getMakerModel();
  if (!maker) return kFallbackSlots;
  const int slots = maker->getAvailableSlots();
  // A stored count outside 1 to the total is not used: with a total of 6, both 0 and 7 give the
  // fallback of 2.
  return slots < 1 || slots > maker->getTotalSlots() ? kFallbackSlots : slots;
}

bool TKUIMaker::canAddSlot() const {
  TKMaker* maker = getMakerModel();
  return maker && maker->canAddSlot();
}

bool TKUIMaker::addSlot() {
  TKMaker* maker = getMakerModel();
  if (!maker) return false;
  // The model is recorded whether or not a slot was added; the caller learns the outcome from the
  // return value.
  const bool added = maker->addSlot();
  TKDeltaManager::sharedDeltaManager()->addObject(maker, kObjectTypeMaker);
  return added;
}

int TKUIMaker::getEmptySlots() const {
  KWArray* queue = getMakerOperations();
  // The product being made stays in the queue until it is ready and so takes a slot: 3 slots with
  // one running and one waiting leave 1. The result can fall below zero if the queue is longer
  // than the slots, which is why callers test for less than 1.
  return getAvailableSlots() - (queue ? queue->count() : 0);
}

KWArray* TKUIMaker::getMakerOperations() const {
  TKMakerOperationManager* manager = queueManager();
  return manager && m_model ? manager->getMakerOperations(m_model->getClientId()) : nullptr;
}

KWArray* TKUIMaker::getMakerOutPuts() const {
  TKMakerOutputManager* manager = outputManager();
  return manager && m_model ? manager->getMakerOutputs(m_model->getClientId()) : nullptr;
}

int32_t TKUIMaker::remainingConstruction() const {
  return TKUtil::getRemainingTime(getCreationTime(), getConstructionTime());
}

// ---- construction ----

void TKUIMaker::underConstruction() {
  m_constructionComplete = false;
  // The phase is stored even when nothing is built yet; buildVisual shows it later. The other
  // phase changes work the same way.
  m_phase = Phase::kBuilding;
  if (hasBuiltVisual()) showPhase();
}

void TKUIMaker::underConstructionScheduler() {
  const int32_t remaining = remainingConstruction();
  // With no time left there is nothing to announce or to wait for, and the state must not fall
  // back to under construction. This also lets populateSlotsFromServer call the method for a built
  // maker.
  if (remaining < 1) return;
  TKMaker* maker = getMakerModel();
  if (maker) {
    TKVGMakerProduct* row = maker->getMetaModel();
    const std::string message = (row ? row->getName() : std::string()) + " " +
                                KWLocaleManager::sharedInstance()->getValueForKey("NOTIFICATION_CONSTRUCTION_COMPLETE");
    TKNotificationManager* notifications = TKNotificationManager::sharedNotificationManager();
    KWRef<TKNotificationModel> notification = KWRef<TKNotificationModel>::adopt(new TKNotificationModel(
        maker->getClientId(), message, remaining, static_cast<int32_t>(os::nowSeconds()), getConstructionTime(),
        notifications->generateNotificationId(), kObjectTypeMaker));
    notifications->addNotification(notification.get());
  }
  setState(kStateUnderConstruction);
  // A timer left from an earlier call is removed first, so that construction ends only once.
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::preConstruction));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKUIMaker::preConstruction), static_cast<float>(remaining));
}

void TKUIMaker::addAnimationNode(bool visible) {
  if (!m_image) return;
  const std::string folder = TKUtil::getResourceFolderPath(m_model ? m_model->getStoreKey() : std::string(), 2);
  // The layout file is found by the store key's resource folder. If it cannot be loaded the node
  // stays null, and the users of m_animationNode check for that.
  m_animationNode = TKMakerCCB::getInstance(folder + "1.ccbi", folder);
  if (!m_animationNode) return;
  m_animationNode->setVisible(visible);
  m_image->addChild(m_animationNode);
}

void TKUIMaker::preConstruction(float) {
  // The method is the timer's target but is also called directly, by the constructor and by
  // speedUpCurrentProcess, so a timer still waiting is cancelled here.
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::preConstruction));
  markStepDone(kTutorialStepSpeedUpConstruction);
  setState(kStateFinished);
  m_constructionComplete = false;
  m_phase = Phase::kSiteFinished;
  if (hasBuiltVisual()) showPhase();
}

void TKUIMaker::constructionComplete(bool) {
  setState(kStateBuilt);
  markStepDone(kTutorialStepRemoveCover);
  m_constructionComplete = true;
  // This has to be read before the phase is overwritten in the next line. It tells an opening in
  // front of the player, which is animated, from a maker loaded as already built.
  const bool fromSite = m_phase == Phase::kSiteFinished;
  m_phase = Phase::kBuilt;
  // Off view the building shows when first shown, grown.
  if (!hasBuiltVisual()) return;
  // Without a site to open, or without the hidden building node, the picture is made anew at full
  // size and with no animation.
  if (!fromSite || !m_animationNode) {
    showPhase();
    return;
  }
  if (auto* site = dynamic_cast<TKPreConstruction*>(m_image ? m_image->getChildByTag(kPopUpTagConstructionSite) : nullptr)) {
    site->playDustEffect();
  }
  // Growing starts at 0.68 while the building is still hidden. Each step of 0.04 seconds adds
  // 0.04, so the seventh step finds about 0.92, passes the 0.9 limit and makes the building
  // visible behind the dust.
  m_animationNode->setScale(0.68f);
  schedule(ENGINE_SCHEDULE_SEL(TKUIMaker::growStep), 0.04f);
  // The site phase made no outputs node, so it is added now that the maker counts as built.
  addOutputsNode();
}

void TKUIMaker::growStep(float) {
  if (!m_animationNode) {
    unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::growStep));
    return;
  }
  const float scale = m_animationNode->getScale();
  if (scale > 0.9f) m_animationNode->setVisible(true);
  // The scale runs slightly past full size, to about 1.04, and is then set to exactly 1. That
  // gives a small bounce and also removes the rounding error of the repeated additions.
  if (scale < 1.04f) {
    m_animationNode->setScale(scale + 0.04f);
    return;
  }
  m_animationNode->setScale(1.0f);
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::growStep));
}

void TKUIMaker::confirmMoveModelAndUIObjectToLoction(GridPoint location, const engine::Point& position,
                                                     bool fromInventory) {
  // Construction starts with the first placing of a bought maker. Moving an existing one neither
  // restarts the timer nor counts for the quest.
  if (getIsNewlyBought()) {
    underConstructionScheduler();
    TKObject* model = getobjectModel();
    if (TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager(); quests && model) {
      quests->performQuestAction(kQuestActionPlaceMaker, model->getStoreKey(), 1);
    }
  }
  TKUIObject::confirmMoveModelAndUIObjectToLoction(location, position, fromInventory);
}

// ---- queue and timer ----

void TKUIMaker::handleInputOperation(TKOperation* productIcon) {
  if (!productIcon) return;
  TKMaker* maker = getMakerModel();
  if (getEmptySlots() < 1) {
    TKAnalyticsManager::sharedTKAnalyticsManager()->logMakerQueueFull("MAKERQUEUEFULL", getAvailableSlots(),
                                                                      maker ? maker->getStoreKey() : std::string());
    if (TKMainController* controller = TKMainController::getMainController()) {
      controller->addBubbleLabel(KWLocaleManager::sharedInstance()->getValueForKey("PRODUCTION_QUEUE_FULL"),
                                 getPosition(), 0, 350, false, engine::Color3B(255, 255, 255), false);
    }
    engine::log("%s", "\n LOG: no slot is available");
    return;
  }
  TKGameState* state = TKGameState::sharedGameState();
  KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
  state->stopPosting();
  if (!checker->checkResourcesAvailablity(productIcon, TKResourceChecker::kDefaultMessage)) {
    if (!checker->getDidShowPopUp()) {
      // No popup means no answer will come to resume posting.
      state->resumePosting();
      return;
    }
    m_pendingProduct = engine::RefPtr<TKOperation>::retain(productIcon);
    m_offerHold.hold();
    state->resumePosting();
    if (TKMainController* controller = TKMainController::getMainController()) controller->removeAttributeWindow(true, false);
    return;
  }
  checker->deductItemsFromInventory(productIcon, ingredientsPoint());
  state->resumePosting();
  const std::string key = productIcon->getKey();
  if (!m_running) {
    if (currentTutorialStep() == kTutorialStepQueueBread && maker && maker->getStoreKey() == TKItemKey::kBreadMaker) markStepDone(kTutorialStepQueueBread);
  }
  queueProduct(key);
  if (TKMainController* controller = TKMainController::getMainController()) controller->refreshAttributeWindow();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logMakerCollectAndAddProduct(
      "MAKERADDQUEUE", maker ? maker->getStoreKey() : std::string(), key);
}

void TKUIMaker::queueProduct(const std::string& itemKey) {
  // An idle maker starts on the product at once, with start 0 meaning now. A running one only gets
  // it appended, and scheduleMakerOperation takes it up in its turn.
  if (!m_running) startRunning(itemKey, 0);
  addMakerOperation(itemKey);
}

void TKUIMaker::startRunning(const std::string& itemKey, int32_t start) {
  // The flag is set even when there is no picture; addOutputsNode reads it to choose the animation
  // later.
  m_running = true;
  if (m_animationNode) m_animationNode->changeState("Running");
  runScheduler(itemKey, start);
}

engine::Point TKUIMaker::ingredientsPoint() const {
  const engine::Point at = getPosition();
  return engine::Point(at.x - 100, at.y + 100);
}

void TKUIMaker::resourceNeededCallback(bool confirmed, int) {
  // Only a confirmed offer takes the ingredients and queues the product. The hold and the kept
  // product are given up in either case, so a repeated answer queues nothing more.
  if (confirmed && m_pendingProduct) {
    KWRef<TKResourceChecker> checker = KWRef<TKResourceChecker>::adopt(new TKResourceChecker(this));
    checker->deductItemsFromInventory(m_pendingProduct.get(), ingredientsPoint());
    queueProduct(m_pendingProduct->getKey());
  }
  m_offerHold.release();
  m_pendingProduct.reset();
  engine::log("%s", "\n LOG: Resource Needed CallBack");
}

void TKUIMaker::runScheduler(const std::string& itemKey, int32_t start) {
  if (start == 0) start = TKUtil::serverTime32();
  // The step ends at its nominal end, never before the server clock says so.
  const int32_t remaining = std::max(TKUtil::getRemainingTime(start, processingTime(itemKey)), 0);
  setStartTime(start);
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::scheduleMakerOperation));
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKUIMaker::scheduleMakerOperation), static_cast<float>(remaining));
}

void TKUIMaker::scheduleMakerOperation(float) {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::scheduleMakerOperation));
  // Kept alive while the outputs change.
  engine::RefPtr<TKUIMaker> self = engine::RefPtr<TKUIMaker>::retain(this);
  // The finished product leaves the queue here, so the first record read below is already the next
  // one. Swapping the two would run the same product twice.
  operationOutputReady(true);
  if (getEmptySlots() < 1) return;
  // The next step counts from now and not from the end of the last one, so a step that was sped up
  // brings the rest of the queue forward.
  if (TKMakerOperationModel* next = firstRecord(getMakerOperations())) {
    engine::log("%s", "\n LOG: run schedule on next operation");
    runScheduler(next->getMetaId(), 0);
    return;
  }
  m_running = false;
  // Zero marks that no step is running; the next start writes a real time.
  setStartTime(0);
  if (m_animationNode) m_animationNode->changeState("Idle");
  engine::log("%s", "\n LOG: all operations completed");
}

void TKUIMaker::operationOutputReady(bool notify) {
  // The reference keeps the record valid to the end of the method, although deleteMakerOperation
  // takes it out of the queue.
  KWRef<TKMakerOperationModel> record = KWRef<TKMakerOperationModel>::retain(firstRecord(getMakerOperations()));
  if (!record) return;
  // Loading passes false for products that became ready while the player was away; only the timer
  // and the speed-up adjust notifications.
  if (notify) {
    // The product is ready now: its notification goes, and the later ones come sooner by what
    // was left of this step.
    const int32_t remaining = std::max(TKUtil::getRemainingTime(getStartTime(), processingTime(record->getMetaId())), 0);
    // At the normal end of a step the time passed on is 0. If a step of 300 seconds is sped up
    // after 120, the later notifications move forward by 180.
    TKNotificationManager::sharedNotificationManager()->deleteNotificationWithOperationId(
        record->getMakerId() + "|" + record->getClientId(), remaining);
  }
  TKMaker* maker = getMakerModel();
  if (currentTutorialStep() == kTutorialStepSpeedUpBread && maker && maker->getStoreKey() == TKItemKey::kBreadMaker) markStepDone(kTutorialStepSpeedUpBread);
  TKGameState* state = TKGameState::sharedGameState();
  // The output is added and the queue entry removed within one stop of posting, as the two changes
  // describe a single move.
  state->stopPosting();
  addMakerOutput(record.get());
  deleteMakerOperation();
  state->resumePosting();
}

void TKUIMaker::addMakerOperation(const std::string& itemKey) {
  TKMaker* maker = getMakerModel();
  TKMakerOperationManager* manager = queueManager();
  if (!maker || !manager) return;
  SoundManager::sharedSoundManager()->playMakerEffect(maker->getStoreKey(), "Queue");
  // The number must come from the queue as it is before the record is added.
  KWRef<TKMakerOperationModel> record = newRecord(nextOrderId(getMakerOperations()), maker->getClientId(), itemKey);
  if (record) manager->addSlotOperation(record.get(), true);
}

void TKUIMaker::addMakerOutput(TKMakerOperationModel* queueRecord) {
  TKMaker* maker = getMakerModel();
  TKMakerOutputManager* manager = outputManager();
  if (!maker || !manager || !queueRecord) return;
  // The output is a new record, numbered by the outputs list. The queue record supplies only the
  // product key, since its own number belongs to the other list.
  KWRef<TKMakerOperationModel> record =
      newRecord(nextOrderId(getMakerOutPuts()), maker->getClientId(), queueRecord->getMetaId());
  if (!record) return;
  manager->addOutput(record.get(), true);
  renderOutputs();
}

void TKUIMaker::deleteMakerOperation() {
  if (TKMakerOperationManager* manager = queueManager()) {
    // The manager gets only the maker's id. Callers count on it to drop the first record: the
    // loading loop reads the front of the queue again on each turn and would not advance
    // otherwise.
    if (m_model) manager->deleteOperation(m_model->getClientId());
  }
}

void TKUIMaker::deleteMakerOutput() {
  if (TKMakerOutputManager* manager = outputManager()) {
    if (m_model) manager->deleteOutput(m_model->getClientId());
  }
}

// ---- outputs ----

bool TKUIMaker::collectOutput() {
  TKMakerOperationModel* record = firstRecord(getMakerOutPuts());
  if (!record) return false;
  const std::string key = record->getMetaId();
  TKVGStorageOperationProduct* product = productFor(key);
  const auto* made = dynamic_cast<TKVGOperationProduct*>(product);
  TKGameState* state = TKGameState::sharedGameState();
  state->stopPosting();
  const engine::Point at = getPosition();
  const engine::Point drop(at.x + 30, at.y + 50);
  const bool stored =
      TKCentralStorageWrapper::sharedStorageWrapper()->checkAndAddItem(key, made ? made->getOutputCount() : 1, drop, true);
  if (stored) {
    if (TKMainController* controller = TKMainController::getMainController()) controller->checkAndGenerateTool(drop);
    const int32_t xp = product ? product->getCompletionXp() : 0;
    if (xp != 0) TKLevelController::sharedTKLevelController()->updateExperienceLevel(xp, engine::Point(at.x - 100, at.y));
    if (m_animationNode) {
      if (engine::ParticleSystem* ring = engine::ParticleSystem::create(TKAsset::kConfetti)) {
        ring->setPosition(engine::Point(25, 80));
        m_animationNode->addChild(ring);
      }
    }
    deleteMakerOutput();
    renderOutputs();
    TKMaker* maker = getMakerModel();
    TKAnalyticsManager::sharedTKAnalyticsManager()->logMakerCollectAndAddProduct(
        "MAKERCOLLECT", maker ? maker->getStoreKey() : std::string(), key);
  }
  state->resumePosting();
  return stored;
}

void TKUIMaker::renderOutputs() {
  if (!m_outputsNode) return;
  m_outputsNode->removeAllChildrenWithCleanup(true);
  KWArray* outputs = getMakerOutPuts();
  const int n = outputs ? outputs->count() : 0;
  if (n == 0) return;
  // Up to five icons fit around the maker, from the back places to the front one at the end, which
  // is kept for the next output to be collected.
  static const engine::Point places[5] = {{-60, 110}, {60, 110}, {-40, 80}, {40, 80}, {0, 60}};
  // Outputs are drawn from newest to oldest in groups of five, later groups over earlier ones.
  // With 7 outputs, indices 6 to 2 take places 0 to 4, then 1 and 0 take places 3 and 4.
  for (int group = 0; group * 5 < n; ++group) {
    const int first = n - 5 * group - 1;
    // A group of fewer than five starts further along so that it still ends at place 4. With 3
    // outputs, first is 2 and the icons take places 2, 3 and 4.
    int place = first >= 4 ? 0 : 4 - first;
    for (int index = first; index >= 0 && index > first - 5; --index, ++place) {
      auto* record = dynamic_cast<TKMakerOperationModel*>(outputs->getValueAtIndex(index));
      const std::string key = record ? record->getMetaId() : std::string();
      engine::Sprite* icon = engine::Sprite::create(TKUtil::getThumnailImagePath(key));
      if (!icon) continue;
      icon->setPosition(places[place]);
      // The oldest output is the one collectOutput takes next, so it is drawn larger, with the
      // glow added first to lie behind it.
      if (index == 0) {
        engine::RefPtr<engine::LayoutReader> reader =
            engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
        if (engine::Node* glow = reader->readNodeGraphFromFile("TKGlowSprite.ccbi")) {
          glow->setPosition(places[place]);
          m_outputsNode->addChild(glow);
        }
        icon->setScale(0.65f);
        m_outputsNode->addChild(icon);
        return;
      }
      icon->setScale(0.55f);
      m_outputsNode->addChild(icon);
    }
  }
}

// ---- loading and speed-up ----

void TKUIMaker::populateSlotsFromServer() {
  if (!m_constructionComplete && getState() != kStateBuilt) {
    // A maker still under construction gets its timer back.
    underConstructionScheduler();
    return;
  }
  underConstructionScheduler();
  const int32_t now = TKUtil::serverTime32();
  int32_t total = 0;
  while (TKMakerOperationModel* record = firstRecord(getMakerOperations())) {
    const int32_t duration = processingTime(record->getMetaId());
    total += duration;
    const int32_t remaining = getStartTime() + total - now;
    if (remaining >= 0) {
      if (!m_running) startRunning(record->getMetaId(), now + remaining - duration);
      return;
    }
    operationOutputReady(false);
  }
}

void TKUIMaker::speedUpCurrentProcess() {
  if (m_constructionComplete) {
    if (m_running) scheduleMakerOperation();
    return;
  }
  unschedule(ENGINE_SCHEDULE_SEL(TKUIMaker::preConstruction));
  preConstruction();
  setCreationTime(TKUtil::serverTime32() - getConstructionTime());
}

std::string TKUIMaker::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  TKMaker* maker = getMakerModel();
  auto* row = maker ? maker->getMetaModel() : nullptr;
  if (row) addBuyingFields(info, row, "maker_id");
  return "SHOPMAKER";
}
