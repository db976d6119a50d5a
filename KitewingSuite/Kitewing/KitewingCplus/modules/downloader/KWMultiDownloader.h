// Downloads a batch of files with at most three transfers at a time, lets the owner accept each
// finished file, and reports the batch once.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWDownloaderProgressDelegate.h"
#include "KWMultiDownloaderDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObjectTS.h"

class KWArray;
class KWMapI;
class KWNetworkHandler;

class KWMultiDownloader : public KWObjectTS, public KWDownloaderProgressDelegate {
 public:
  static constexpr int kMaxRunning = 3;

  enum HandlerState { kStateNotStarted = 0, kStateRunning = 1, kStateFailed = 2, kStateSucceeded = 3 };

  // Null when either is null; otherwise a downloader (one reference, the caller's) for the
  // download requests of the array, in order, skipping any whose full path came earlier.
  static KWMultiDownloader* getNewInstance(KWMultiDownloaderDelegate* delegate, KWArray* requests);
  ~KWMultiDownloader() override;

  // Starts the batch, or the downloads that failed when a finished batch is started again.
  // Nothing happens while the batch runs, after invalidate, or when nothing is left to fetch.
  void start();
  // Cancels every transfer still in the table and silences them; the downloader reports no more.
  void invalidate();

  int getLastFailedStatusCode() const;
  int getHandlerState() const;

  // Reports of the downloader's network handlers.
  bool webAuthResponse(KWResponse* response) override;
  bool webAuthResponse(KWResponse* response, const std::string& serverHash) override;
  void webResponseSucess(KWResponse* response) override;
  void webResponseFailure(KWResponse* response, kKWResponseStatusCode code) override;
  void webResponseProgress(KWResponse* response, long long first, long long second,
                           int value) override;

  // One lock shared by every downloader: the handler tables, the counters, the next handler.
  static std::mutex sDownloaderMutex_;

 private:
  explicit KWMultiDownloader(KWMultiDownloaderDelegate* delegate);
  void addRequestHandler(KWNetworkHandler* handler);
  // Takes the handler at the round's next position, tagged with its batch index and retained;
  // null when every handler of the round has started. Called under the shared lock.
  KWNetworkHandler* takeNextToStartLocked();
  // Whether the round still waits for this handler's report; take marks it reported.
  bool isAwaitingReportLocked(KWResponse* response) const;
  bool takeReportLocked(KWResponse* response);
  void stepForward();
  void finishBatch();

  KWMapI* m_handlers;  // batch index -> handler; a handler leaves when its download succeeds
  KWMultiDownloaderDelegate* m_delegate;
  int m_handlerState = kStateNotStarted;
  int m_lastFailedStatusCode = 0;
  int m_processed = 0;
  int m_started = 0;
  int m_total = 0;
  int m_succeeded = 0;
  int m_nextBatchIndex = 0;
  bool m_invalidated = false;
  std::vector<int> m_round;  // batch indices sent by the current start, in order
  std::set<int> m_reported;  // batch indices of the round whose report was counted
};
