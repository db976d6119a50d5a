// TKAskHelpManager: the base of every help manager: the help records of one farm and a queue of
// help requests, sent one at a time and only while no game-state post is in flight. While the
// queue holds requests the periodic game-state post (and the local write) stays stopped; once it
// runs empty posting resumes, unless a neighbour is being visited.
#pragma once

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKAskHelpHandler.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Types.h"

class KWMap;
class TKHelpModel;

class TKAskHelpManager : public engine::Ref {
 public:
  // How often the queue looks again while posting is disabled.
  static constexpr float kPollSeconds = 0.2f;
  // The rise of the error bubble.
  static constexpr float kBubbleRise = 350.0f;

  TKAskHelpManager();
  ~TKAskHelpManager() override;

  // Appends a record.
  void addObject(TKHelpModel* record);
  // Removes the first record with the same client id; nothing when none matches.
  void removeObject(TKHelpModel* record);
  // The records (lent).
  KWArray* getHelpItems() const { return m_helpRecords.get(); }

  // Adds a record for each entry that populates; entries that are no map are skipped. True.
  virtual bool loadFromServer(KWArray* entries);
  // Nothing in the base.
  virtual void updateFromServer(KWArray* entries);
  // Queues the request (the queue retains it) and runs the queue step.
  virtual void updateHandlerQueue(TKAskHelpHandler* handler);
  // The outcome of a request, and the dispatch step (handler null): drops the finished request
  // and sends the head, or resumes posting once the queue is empty. A derived manager acts on
  // the outcome and then calls this.
  virtual void askHelpSuccessCallback(TKAskHelpHandler* handler, KWMap* response, tk_kHelpRequestErrorCode code,
                                      int tag);

  // The queue step: stops the periodic post and dispatches now (status 0), after the running
  // post's success (status 1) or when the poll sees posting enabled again (status 2).
  void startRequestPostMechanism();
  // The poll, every kPollSeconds while posting is busy or disabled.
  void waitAndWatchForGamePostStatus(float dt);
  bool isPolling() const { return m_polling; }
  // Called by the game-state handler after each successful post.
  void gameStatePostSuccess();
  // Shows the error text at the error position, when both are set (the next frame's selector).
  void showErrorMessage(float dt);

  // The queued requests, oldest first.
  const std::vector<engine::RefPtr<TKAskHelpHandler>>& getRequestQueue() const { return m_queue; }
  const std::string& getErrorText() const { return m_errorText; }
  const engine::Point& getErrorPosition() const { return m_errorPosition; }

 protected:
  // For a derived callback: the text and position of the bubble, shown the next frame.
  void scheduleErrorMessage(const std::string& text, const engine::Point& position);
  // The place of the request being prepared and of the next error text.
  void setErrorPosition(const engine::Point& position) { m_errorPosition = position; }
  // Drops every record (a reload of the records).
  void clearHelpItems();
  void dispatch() { askHelpSuccessCallback(nullptr, nullptr, kHelpRequestSuccess, 0); }

 private:
  void stopPolling();

  KWRef<KWArray> m_helpRecords;
  std::vector<engine::RefPtr<TKAskHelpHandler>> m_queue;
  std::string m_errorText;
  engine::Point m_errorPosition{-1, -1};
  bool m_polling = false;
};
