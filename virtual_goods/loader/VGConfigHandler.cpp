// The configuration request and the version, forced-update and close-game verdicts. A verdict
// that stops the game holds again on every retry with the stored reply.
#include "VGConfigHandler.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "VGConfigHandlerDelegate.h"
#include "VGConfigObject.h"
#include "VGLoaderHooks.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"
#include "platform/os/os.h"

namespace {

// A start either sends the "server/config" request or, when the held configuration is already
// loaded, goes straight to judging it. A reply runs from vgRequestSucess through populate into the
// configuration object, and judge then reads that object to pick the one callback the delegate
// gets. The object therefore has to be handed over with setConfigObject before start. After
// invalidate the delegate is gone, and start and both report methods do nothing.
const char kAnalyticsStep[] = "CONFIG_DOWNLOAD";

void logStep(int64_t startClock, bool success) {
  TKAnalyticsManager::sharedTKAnalyticsManager()->logGameDownloadProgress(
      kAnalyticsStep, VGLoaderHooks::progress(), startClock, TKAnalyticsManager::downloadClock(),
      success);
}

}  // namespace

VGConfigHandler::VGConfigHandler(VGConfigHandlerDelegate* delegate) : m_delegate(delegate) {}

VGConfigHandler::~VGConfigHandler() {
  freeRequest();
  if (m_config) m_config->release();
}

void VGConfigHandler::setConfigObject(VGConfigObject* config) {
  if (m_config) m_config->release();
  m_config = config;
}

void VGConfigHandler::freeRequest() {
  if (!m_request) return;
  // The request holds this handler as its delegate and release gives up just one reference, so the
  // request is invalidated first in case it lives on.
  m_request->invalidate();
  m_request->release();
  m_request = nullptr;
}

void VGConfigHandler::start() {
  KWLog::log("\n LOG: VGConfigHandler::start");
  if (!m_delegate) return;
  if (m_config && m_config->isLoaded()) {
    // Passing false lets a player who went on past the newer-version question continue, while
    // forced updates and a closed game still stop the start.
    reportVerdict(false);
    return;
  }
  // A start during a running request replaces it, so at most one request is held.
  freeRequest();
  m_request = new VGRequestHandler(this, "server/config", 1);
  m_startClock = TKAnalyticsManager::downloadClock();
  m_request->start(nullptr);
}

void VGConfigHandler::invalidate() {
  if (!m_delegate) return;
  freeRequest();
  m_delegate = nullptr;
}

// The delegate and the configuration object both stay. With the object's loaded flag cleared, the
// next start sends a new request.
void VGConfigHandler::freeMe() {
  freeRequest();
  if (m_config) m_config->freeMe();
}

int VGConfigHandler::judge(bool firstJudgement, std::string& message) const {
  const float bundled = KWUtil::getBundledVersion();
  const float server = m_config->getAppVersion();
  const float lastForced = m_config->getLastForceUpdateVersion();
  message = m_config->getVersionUpdateText();
  if (m_config->isForceUpdate() && server > bundled) return kCodeForcedUpdate;
  if (server > bundled) {
    // With bundled 1.0, server 1.2 and last forced 1.1, the update is forced even though the force
    // flag is off. With bundled 1.15 it is only a newer version, asked about once. The value -1
    // means no version was ever forced.
    if (lastForced != -1.0f && bundled < lastForced) return kCodeForcedUpdate;
    if (firstJudgement) return kCodeNewerVersion;
  }
  // Reached also when a newer version was already declined, so closing the game still applies
  // then.
  message = m_config->getGameCloseText();
  if (m_config->shouldCloseGame()) return kCodeCloseGame;
  message.clear();
  return kVerdictGoOn;
}

void VGConfigHandler::reportVerdict(bool firstJudgement) {
  VGConfigHandlerDelegate* delegate = m_delegate;
  if (!delegate) return;
  std::string message;
  int code = judge(firstJudgement, message);
  if (code == kVerdictGoOn)
    delegate->configHandlerSuccess(this);
  else
    delegate->configHandlerFailed(this, message, code);
}

void VGConfigHandler::reportFailure(int code, const std::string& message) {
  if (m_delegate) m_delegate->configHandlerFailed(this, message, code);
}

void VGConfigHandler::vgRequestSucess(VGRequestHandler* request) {
  VGResponse* response = request ? request->getResponse() : nullptr;
  KWObject* value = response ? response->getResponseMap() : nullptr;
  KWMap* reply = value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
  if (!reply || !reply->getValueForKey("GlobalConfig")) {
    // This response is built only to look up the localized text for the code.
    KWRef<VGResponse> noConfig = KWMakeRef<VGResponse>(static_cast<uint32_t>(kCodeNoGlobalConfig), "");
    reportFailure(kCodeNoGlobalConfig, noConfig->getLocalizedMessage());
    return;
  }
  if (!m_config) return;
  m_config->populate(reply);
  // Logged before the verdict, so the download counts as a success even if the verdict stops the
  // game.
  logStep(m_startClock, true);
  reportVerdict(true);
}

void VGConfigHandler::vgRequestFailed(VGRequestHandler* request, unsigned int) {
  logStep(m_startClock, false);
  VGResponse* response = request ? request->getResponse() : nullptr;
  reportFailure(kCodeRequestFailed, response ? response->getLocalizedMessage() : std::string());
}
