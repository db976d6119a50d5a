// TKAskHelpManager: the records, the queue step, the poll and the dispatch of help requests.
#include "TKAskHelpManager.h"

#include <algorithm>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKGameStateHandler.h"
#include "Classes/Main/TKMainController.h"
#include "TKHelpModel.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"

TKAskHelpManager::TKAskHelpManager() : m_helpRecords(KWMakeRef<KWArray>()) {}

// Both timers call back into this object, so neither may outlive it. The scheduler may already be
// gone at shutdown, hence the null check.
TKAskHelpManager::~TKAskHelpManager() {
  stopPolling();
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKAskHelpManager::showErrorMessage), this);
}

void TKAskHelpManager::addObject(TKHelpModel* record) {
  if (!record) return;
  if (!m_helpRecords) m_helpRecords = KWMakeRef<KWArray>();
  m_helpRecords->addValue(record);
}

// Matches by client id, not by pointer, so another object with the same id will do. Only the first
// match goes, and the loop ends there because the deletion shifts the indexes.
void TKAskHelpManager::removeObject(TKHelpModel* record) {
  if (!record || !m_helpRecords) return;
  for (int i = 0; i < m_helpRecords->count(); ++i) {
    auto* held = static_cast<TKHelpModel*>(m_helpRecords->getValueAtIndex(i));
    if (held->getClientID() != record->getClientID()) continue;
    m_helpRecords->deleteValueAtIndex(i);
    return;
  }
}

void TKAskHelpManager::clearHelpItems() { m_helpRecords = KWMakeRef<KWArray>(); }

// Appends to the records already held without looking for duplicates; a caller wanting a fresh
// list calls clearHelpItems first. An unreadable entry is logged and skipped, and null entries add
// nothing; the result is true in either case.
bool TKAskHelpManager::loadFromServer(KWArray* entries) {
  for (int i = 0; entries && i < entries->count(); ++i) {
    KWRef<TKHelpModel> record = KWMakeRef<TKHelpModel>();
    KWMap* entry = asKWMap(entries->getValueAtIndex(i));
    if (record->populate(entry)) {
      addObject(record.get());
    } else {
      KWLog::log("\n LOG: TKAskHelpManager:: help record %d (%s) cannot be read; skipped", i,
                 entry ? entry->getStringValueForKey("cid", "").c_str() : "no map");
    }
  }
  return true;
}

void TKAskHelpManager::updateFromServer(KWArray*) {}

// The queue's reference keeps the handler alive until its outcome arrives. A null handler adds
// nothing but still runs the queue step.
void TKAskHelpManager::updateHandlerQueue(TKAskHelpHandler* handler) {
  if (handler) m_queue.push_back(engine::RefPtr<TKAskHelpHandler>::retain(handler));
  startRequestPostMechanism();
}

// Chooses between the regular game-state posts and the help queue. With an empty queue the posts
// resume, except during a neighbour visit; otherwise they are stopped and the queue waits until
// the post status lets it go.
void TKAskHelpManager::startRequestPostMechanism() {
  TKGameState* state = TKGameState::sharedGameState();
  if (m_queue.empty()) {
    if (state->getGameMode() != kGameModeVisitingNeighbour) state->startPostMechanism();
    return;
  }
  state->stopPostMechanism();
  const int status = state->getPostDataStatus();
  KWLog::log("\n LOG: postSatatus, %d", status);
  if (status == tk_kPostDataStatusDisabled) {
    // One repeating timer is enough however many requests are queued meanwhile.
    if (m_polling) return;
    m_polling = true;
    engine::Director::getInstance()->getScheduler()->scheduleSelector(
        ENGINE_SCHEDULE_SEL(TKAskHelpManager::waitAndWatchForGamePostStatus), this, kPollSeconds,
        engine::Scheduler::kRepeatForever, 0.0f, false);
    return;
  }
  // A post in flight: its success calls gameStatePostSuccess.
  if (status == tk_kPostDataStatusInProgress) return;
  dispatch();
}

// Keeps waiting through a post in progress as well as the disabled status. The timer is stopped
// before the dispatch, so one wait leads to one dispatch.
void TKAskHelpManager::waitAndWatchForGamePostStatus(float) {
  const int status = TKGameState::sharedGameState()->getPostDataStatus();
  KWLog::log("\n LOG: postSatatus, %d", status);
  if (status == tk_kPostDataStatusInProgress || status == tk_kPostDataStatusDisabled) return;
  stopPolling();
  dispatch();
}

void TKAskHelpManager::stopPolling() {
  if (!m_polling) return;
  m_polling = false;
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance())
    scheduler->unscheduleSelector(ENGINE_SCHEDULE_SEL(TKAskHelpManager::waitAndWatchForGamePostStatus), this);
}

void TKAskHelpManager::gameStatePostSuccess() {
  if (!m_queue.empty()) dispatch();
}

// Moves the queue on whatever the result code, so a refused request does not block those behind
// it. With A and B queued, A's outcome erases A and sends B at once, without checking the post
// status again; after B the queue is empty and the regular posts may resume.
void TKAskHelpManager::askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap*, tk_kHelpRequestErrorCode, int) {
  // Holds this manager until the step returns, whatever the next request's answer does.
  engine::RefPtr<TKAskHelpManager> self = engine::RefPtr<TKAskHelpManager>::retain(this);
  if (handler) {
    auto found = std::find_if(m_queue.begin(), m_queue.end(), [handler](const auto& held) { return held.get() == handler; });
    if (found != m_queue.end()) m_queue.erase(found);
  }
  if (!m_queue.empty()) {
    // Held locally because an answer arriving before the send returns would re-enter this method
    // and erase the queue's own reference.
    engine::RefPtr<TKAskHelpHandler> head = m_queue.front();
    // Must come before the send: a handler without a manager reports its outcome to nobody, and
    // the queue would stop there.
    head->setDelegate(this);
    head->sendRequestToServer();
    return;
  }
  startRequestPostMechanism();
}

// The timer callback receives only a float, so text and position wait in fields. A second call
// before it fires replaces the first message.
void TKAskHelpManager::scheduleErrorMessage(const std::string& text, const engine::Point& position) {
  m_errorText = text;
  m_errorPosition = position;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKAskHelpManager::showErrorMessage), this, 0.0f, 0, 0.0f, false);
}

void TKAskHelpManager::showErrorMessage(float) {
  // A coordinate of -1 on either axis means there is no place for the bubble: (-1, 200) shows
  // nothing.
  if (m_errorText.empty() || m_errorPosition.x == -1 || m_errorPosition.y == -1) return;
  TKMainController* controller = TKMainController::getMainController();
  // Without a main controller the message is dropped, not scheduled again.
  if (!controller) return;
  controller->addBubbleLabel(m_errorText, m_errorPosition, 0.0f, kBubbleRise, false, engine::Color3B(255, 255, 255),
                             true);
}
