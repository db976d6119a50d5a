// Runs the "server/config" request and judges its reply: which app versions may run and whether
// the server closes the game. Holds the configuration object for the rest of the run.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "virtual_goods/network/VGRequestHandlerDelegate.h"

class VGConfigHandlerDelegate;
class VGConfigObject;
class VGRequestHandler;

class VGConfigHandler : public KWObject, public VGRequestHandlerDelegate {
 public:
  // Loader failure codes of the configuration step.
  static constexpr int kCodeRequestFailed = 0;
  static constexpr int kCodeNewerVersion = 1;
  static constexpr int kCodeForcedUpdate = 2;
  static constexpr int kCodeCloseGame = 5;
  static constexpr int kCodeNoGlobalConfig = 100;

  explicit VGConfigHandler(VGConfigHandlerDelegate* delegate);
  ~VGConfigHandler() override;

  // Requests the configuration, or judges the one already loaded again without a request.
  virtual void start();
  // Cancels the request and forgets the delegate.
  virtual void invalidate();
  void vgRequestSucess(VGRequestHandler* request) override;
  void vgRequestFailed(VGRequestHandler* request, unsigned int status) override;

  // Takes over the object (the caller's reference).
  void setConfigObject(VGConfigObject* config);
  VGConfigObject* getConfigObject() const { return m_config; }
  // Drops the request and clears the configuration values (a loader reset).
  void freeMe();

 private:
  void freeRequest();
  // The verdict on the loaded configuration: kVerdictGoOn, else a failure code with its text. A
  // configuration judged before skips the newer-version question: the player chose to go on.
  int judge(bool firstJudgement, std::string& message) const;
  void reportVerdict(bool firstJudgement);
  void reportFailure(int code, const std::string& message);

  static constexpr int kVerdictGoOn = -1;

  VGRequestHandler* m_request = nullptr;
  VGConfigHandlerDelegate* m_delegate;
  VGConfigObject* m_config = nullptr;
  int64_t m_startClock = 0;
};
