// TKMailBoxManager: the newspaper's adverts; one per game state. It fetches the player's list
// ("user/<id>/news", sent again twice on failure), keeps it for the newspaper popup, which reuses
// it for a while, drops adverts that turned stale while the player visits or buys from a seller,
// and switches the blinking notice of the farm's mailbox while the special item sale runs.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class KWArray;
class KWMap;
class TKNewsModel;
class TKNewsPaperLayer;
class VGRequestHandler;

class TKMailBoxManager : public engine::Ref, public VGRequestHandlerDelegate {
 public:
  // getIsServerSuccess after a good reply, and before any or after a fetch that failed for good.
  static constexpr int kFetchSucceeded = 1;
  static constexpr int kFetchFailed = 2;
  // Failed attempts sent again before a fetch gives up.
  static constexpr int kMaxRetries = 2;
  static constexpr int kRequestTag = 1;

  TKMailBoxManager();
  ~TKMailBoxManager() override;

  // A fetch that the layer waits for (its indicator shows); retry keeps the waiting layer and the
  // retry count. During a fetch no second request goes: the layer waits for the one in flight.
  void getNewsPaperFromServer(TKNewsPaperLayer* layer, bool retry);
  // A fetch that no popup waits for.
  void getNewsPaperFromServer();
  void sendCallToServer();

  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int code) override;

  // The frame after a fetch ends: the waiting layer hides its indicator and builds its view.
  void initNewsView(float dt);
  // Runs the selector of this manager once, on the next frame.
  void sendSelectorCallToUpdat(engine::SEL_SCHEDULE selector);

  // Replaces the list with the accepted adverts of the maps; true.
  bool loadFromServer(KWArray* adverts);
  // The list, or none when it holds no advert.
  KWArray* getNewsArray() const;
  // None outside 0..count-1.
  TKNewsModel* getNewsAtIndex(int index) const;
  int getTotalNewsCount() const;
  int getlastGetNewspaperTime() const { return m_lastFetchTime; }
  int getIsServerSuccess() const { return m_fetchResult; }
  bool isFetchInFlight() const { return m_inFlight; }

  // The seller's first advert of the item goes.
  void markItemAsSold(const std::string& userId, const std::string& metaId);
  // The seller's first advert goes unless its item is among the KWString keys of metaIds.
  void removeInvalidUsersFromNewspaper(const std::string& userId, KWArray* metaIds);

  // The mailbox's notice on and off; nothing changes on a farm without a mailbox.
  void showBlinkingSprite();
  void hideBlinkingSprite();
  // Whether the notice was last asked to show.
  bool isBlinkingSpriteShown() const { return m_noticeShown; }

 private:
  void setNewsPaperLayerRef(TKNewsPaperLayer* layer);
  // Schedules the view's build when a layer waits and is still on the screen.
  void buildWaitingView();
  void endRequest();
  void setNotice(bool shown);

  engine::RefPtr<TKNewsPaperLayer> m_waitingLayer;
  KWRef<KWMap> m_requestParams;
  KWRef<KWArray> m_adverts;
  bool m_inFlight = false;
  int m_retryCount = 0;
  int m_lastFetchTime = 0;
  KWRef<VGRequestHandler> m_request;
  int m_fetchResult = kFetchFailed;
  bool m_noticeShown = false;
};
