// TKTreeRevivalManager: the records read from the server, the four tree requests, the friends'
// help from the server and the refusals shown at the tree.
#include "TKTreeRevivalManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKDeltaManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Main/TKMainController.h"
#include "TKHelpModel.h"
#include "TKTreeRevival.h"
#include "TKTreeRevivalHandler.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "services/analytics/TKAnalyticsManager.h"

// Ends a running poll, which would otherwise call into the freed manager.
TKTreeRevivalManager::~TKTreeRevivalManager() { stopWaiting(); }

// Records already held are not cleared, so loading the same list twice adds its entries twice. A
// null list adds nothing, replaces the kept list and still returns true.
bool TKTreeRevivalManager::loadFromServer(KWArray* entries) {
  m_entries = KWRef<KWArray>::retain(entries);
  for (int i = 0; entries && i < entries->count(); ++i) {
    KWRef<TKTreeRevival> record = KWMakeRef<TKTreeRevival>();
    KWMap* entry = asKWMap(entries->getValueAtIndex(i));
    if (record->populate(entry))
      addObject(record.get());
    else
      KWLog::log("\n LOG: tree revival record %d (%s) skipped", i,
                 entry ? entry->getStringValueForKey("cid", "").c_str() : "no map");
  }
  return true;
}

// A linear search in list order: with two records for one client id, the earlier one is found. The
// cast is unchecked, so the list may hold nothing but help models.
TKHelpModel* TKTreeRevivalManager::getRevivalModelByCID(const std::string& clientId) const {
  KWArray* records = getHelpItems();
  for (int i = 0; records && i < records->count(); ++i) {
    auto* record = static_cast<TKHelpModel*>(records->getValueAtIndex(i));
    if (record->getClientID() == clientId) return record;
  }
  return nullptr;
}

TKHelpModel* TKTreeRevivalManager::getTreeRevivalModelByTreeObject(TKTrees* tree) const {
  return tree ? getRevivalModelByCID(tree->getClientId()) : nullptr;
}

// Goes from the client id to the tree model in the current farm, then from the model's location to
// the sprite on the grid. Null if the farm or grid is missing, the id is empty, no tree matches,
// or something other than a tree sprite stands at that point.
TKUITree* TKTreeRevivalManager::getTreeByCID(const std::string& clientId) {
  TKGameState* state = TKGameState::existingGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  TKMainController* controller = TKMainController::getMainController();
  TKGridController* grid = controller ? controller->getGridController() : nullptr;
  if (!farm || !grid || clientId.empty()) return nullptr;
  // getTreesR() hands over its array, so it is adopted and released on return. The sprite belongs
  // to the grid, not to this array.
  KWRef<KWArray> trees = KWRef<KWArray>::adopt(farm->getTreesR());
  for (int i = 0; trees && i < trees->count(); ++i) {
    auto* tree = dynamic_cast<TKTrees*>(trees->getValueAtIndex(i));
    if (!tree || tree->getClientId() != clientId) continue;
    return dynamic_cast<TKUITree*>(grid->getUIObjectAtModelPoint(tree->getLocation()));
  }
  return nullptr;
}

void TKTreeRevivalManager::displayHelpNotificationICons() {
  KWArray* records = getHelpItems();
  for (int i = 0; records && i < records->count(); ++i) {
    auto* record = static_cast<TKHelpModel*>(records->getValueAtIndex(i));
    // Records whose tree has no sprite on the farm shown now are passed over.
    if (TKUITree* sprite = getTreeByCID(record->getClientID()))
      sprite->updateHelpNotificationIConByScheduler(record->getHelpStatus(), false);
  }
}

// The point (-1, -1) stands for no place, when there is no tree or no background layer.
engine::Point TKTreeRevivalManager::placeOf(TKTrees* tree) {
  TKMainController* controller = TKMainController::getMainController();
  engine::TMXLayer* layer = controller ? controller->getBackgroundTMXLayer() : nullptr;
  if (!layer || !tree) return engine::Point(-1, -1);
  return Settings::getPositionAt(layer, tree->getLocation());
}

bool TKTreeRevivalManager::askForHelpForTree(TKTrees* tree) {
  if (!tree || m_busy) return false;
  // Stays set until prepareDeltaAndGenrateHandler() has taken the pending record. There is one
  // pending slot, so a second ask or end request in between is refused.
  m_busy = true;
  TKGameState::sharedGameState()->stopPostMechanism();
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) {
    KWRef<TKTreeRevival> created = KWMakeRef<TKTreeRevival>();
    addObject(created.get());
    // The pointer outlives the local reference because the record list now holds the record.
    record = created.get();
  }
  record->setClientID(tree->getClientId());
  record->setHelpStatus(kHelpTypeAsked);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForTreeRevive("TREEASKHELP");
  TKDeltaManager::sharedDeltaManager()->addObject(record, kObjectTypeTreeRevival);
  // The record and the kind must both be set before checkAndCreateHandler(), which may build the
  // request at once.
  m_pendingRecord = KWRef<KWObject>::retain(record);
  m_pendingKind = kHelpRequestAskForHelp;
  checkAndCreateHandler();
  return true;
}

// Uses neither the busy flag nor the pending slot, so a help can be queued while an ask or an end
// request still waits.
void TKTreeRevivalManager::reviveNeighborTree(TKTrees* tree) {
  if (!tree || TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm) return;
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) return;
  record->setHelpStatus(kHelpTypeHelped);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForTreeRevive("TREEHELP");
  auto* handler = new TKTreeRevivalHandler(kHelpRequestDoHelp);
  // The visitor's own changes stay out of the help.
  handler->prepareDeltaToPostWR(record->getHelpNeighbourDataR(), false);
  handler->setPosition(placeOf(tree));
  updateHandlerQueue(handler);
  // Drops the reference from new; from here the handler lives by the one the queue holds.
  handler->release();
}

// Status and change set are updated at once, but the record stays in the list until the request
// body is built. With sendGift true the helper gets a voucher, otherwise the request is a cancel.
bool TKTreeRevivalManager::removeHelpRequiredTree(TKTrees* tree, bool sendGift) {
  if (!tree || m_busy || TKGameState::sharedGameState()->getGameMode() == kGameModeVisitingNeighbour) return false;
  TKHelpModel* record = getTreeRevivalModelByTreeObject(tree);
  if (!record) return false;
  m_busy = true;
  TKGameState::sharedGameState()->stopPostMechanism();
  record->setHelpStatus(kHelpTypeFinished);
  TKDeltaManager::sharedDeltaManager()->removeObject(record, kObjectTypeTreeRevival);
  m_pendingRecord = KWRef<KWObject>::retain(record);
  // The place is worked out now, while the tree is at hand; the handler made later, possibly after
  // a wait, reads it back through getErrorPosition().
  setErrorPosition(placeOf(tree));
  m_pendingKind = sendGift ? kHelpRequestSendGift : kHelpRequestRemoveFromServer;
  checkAndCreateHandler();
  return true;
}

// A multi-step change of a tree sprite disables posting; the request waits until it is whole.
void TKTreeRevivalManager::checkAndCreateHandler() {
  if (TKGameState::sharedGameState()->getPostDataStatus() != tk_kPostDataStatusDisabled) {
    prepareDeltaAndGenrateHandler();
    return;
  }
  // One poll is enough, as it picks up whatever is pending when posting is enabled again.
  if (m_waiting) return;
  m_waiting = true;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKTreeRevivalManager::waitAndWatchGamePostStatus), this, kPollSeconds,
      engine::Scheduler::kRepeatForever, 0.0f, false);
}

void TKTreeRevivalManager::waitAndWatchGamePostStatus(float) {
  if (TKGameState::sharedGameState()->getPostDataStatus() == tk_kPostDataStatusDisabled) return;
  // The poll ends before the request is built, so the next tick cannot build it a second time.
  stopWaiting();
  prepareDeltaAndGenrateHandler();
}

void TKTreeRevivalManager::stopWaiting() {
  if (!m_waiting) return;
  m_waiting = false;
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKTreeRevivalManager::waitAndWatchGamePostStatus), this);
}

// Takes the pending record, builds the body for the pending kind and queues a handler for it. A
// cancel or a gift also takes the record out of the list here.
void TKTreeRevivalManager::prepareDeltaAndGenrateHandler() {
  // Keeps the manager alive to the end of the method, even if queueing the request lets go of the
  // last other reference.
  engine::RefPtr<TKTreeRevivalManager> self = engine::RefPtr<TKTreeRevivalManager>::retain(this);
  // The member is cleared next and removeObject() drops the list's hold, so this reference keeps
  // the record alive throughout.
  KWRef<TKHelpModel> record = KWRef<TKHelpModel>::retain(static_cast<TKHelpModel*>(m_pendingRecord.get()));
  m_pendingRecord = KWRef<KWObject>();
  KWMap* data = nullptr;
  if (record) {
    switch (m_pendingKind) {
      case kHelpRequestAskForHelp:
        data = record->getHelpRequestDataR();
        break;
      case kHelpRequestRemoveFromServer:
        data = record->getCancelRequestDataR();
        removeObject(record.get());
        break;
      case kHelpRequestSendGift:
        data = record->getSendGiftDataR();
        removeObject(record.get());
        break;
      default:
        break;
    }
  }
  // Cleared before the check for a body, so a missing record or an unhandled kind doesn't leave
  // the manager refusing every later request.
  m_busy = false;
  if (!data) return;
  auto* handler = new TKTreeRevivalHandler(m_pendingKind);
  handler->setPosition(getErrorPosition());
  // The pending changes join the body when it is sent.
  handler->prepareDeltaToPostWR(data, true);
  updateHandlerQueue(handler);
  handler->release();
}

// An update without a client id, or for an unknown tree, is passed over.
void TKTreeRevivalManager::handleServerUpdates(KWArray* updates) {
  for (int i = 0; updates && i < updates->count(); ++i) {
    KWMap* update = asKWMap(updates->getValueAtIndex(i));
    const std::string cid = update ? update->getStringValueForKey("cid", "") : std::string();
    if (cid.empty()) continue;
    TKHelpModel* record = getRevivalModelByCID(cid);
    // A record in status 4, for example, has been ended by the player, so help arriving late must
    // not fill it again.
    if (!record || record->getHelpStatus() != kHelpTypeAsked) continue;
    record->populate(update);
    TKUITree* sprite = getTreeByCID(cid);
    // The record is already updated at this point; a missing sprite or one being removed just gets
    // no icon.
    if (sprite && sprite->getCurrentState() != TKUITree::kStateRemoving)
      sprite->updateHelpNotificationIConByScheduler(kHelpTypeHelped, true);
  }
}

void TKTreeRevivalManager::askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap*, tk_kHelpRequestErrorCode code,
                                                  int) {
  // Guards against the manager being freed while the base finishes with the request.
  engine::RefPtr<TKTreeRevivalManager> self = engine::RefPtr<TKTreeRevivalManager>::retain(this);
  if (handler && code == kHelpRequestNotFound)
    scheduleErrorMessage(TKUtil::localisedText("TREE_NOT_FOUND"), handler->getPosition());
  else if (handler && code == kHelpRequestAlreadyProcessed)
    scheduleErrorMessage(TKUtil::localisedText("TREE_ALREADY_PROCESSED"), handler->getPosition());
  // Comes last because the messages above still read the handler's position. The base gets null
  // and 0 in place of the response and the tag.
  TKAskHelpManager::askHelpSuccessCallback(handler, nullptr, code, 0);
}
