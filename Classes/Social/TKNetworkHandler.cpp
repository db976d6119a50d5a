// TKNetworkHandler: building the signed social-server request and reading its reply. The key,
// the salt, the user key and the body never reach the log.
#include "TKNetworkHandler.h"

#include <utility>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestFetcher.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"
#include "TKNetworkHandlerDelegate.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/VGLoadUtil.h"

namespace {

// A status code the server gave as a number; a text or anything else is no code.
bool isNumber(const KWObject* value) {
  // A null value counts as no code, so the class id is read only from a real object.
  if (!value) return false;
  // The class id decides, not the content: a statusCode sent as the text "1003" falls to the
  // default, and the delegate then gets 102.
  switch (value->getCID()) {
    case kKWClassIdShort:
    case kKWClassIdInt:
    case kKWClassIdIntU:
    case kKWClassIdLong:
    case kKWClassIdLongLong:
    case kKWClassIdFloat:
    case kKWClassIdDouble:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Without a method the request is a GET, so a map later given to start() is not sent.
TKNetworkHandler::TKNetworkHandler(TKNetworkHandlerDelegate* delegate, const std::string& path, int tag)
    : TKNetworkHandler(delegate, path, tag, kKWRequestMethodGet) {}

TKNetworkHandler::TKNetworkHandler(TKNetworkHandlerDelegate* delegate, const std::string& path, int tag,
                                   kKWRequestMethod method)
    : m_delegate(delegate), m_path(path), m_tag(tag), m_method(method) {}

TKNetworkHandler::~TKNetworkHandler() {
  // In a destructor this runs the class's own invalidate(), not an override. It already drops the
  // transport, so the next call returns at its null check.
  invalidate();
  dropNetworkHandler();
}

void TKNetworkHandler::dropNetworkHandler() {
  if (!m_networkHandler) return;
  // The reference moves to a local before the cancel, so the member no longer names the old
  // transport while invalidate() runs, and the local holds it until then.
  KWRef<KWNetworkHandler> handler = std::move(m_networkHandler);
  handler->invalidate();
}

std::string TKNetworkHandler::checksumFor(const std::string& userKey, const std::string& body, int64_t serverTime,
                                          const std::string& key) {
  // The parts are joined without separators, and their order matters: user key "u", body "{}",
  // time 100 and key "k" are hashed as "u{}100k".
  return KWUtil::getSHA256(userKey + body + std::to_string(serverTime) + key);
}

void TKNetworkHandler::start(KWMap* params) {
  KWLog::log("\n LOG: TKNetworkHandler::start");
  if (!m_delegate) return;
  if (getHandlerState() == 1) return;
  dropNetworkHandler();

  const std::string& key = VGGameConfig::sharedInstance()->getSocialServerKey();
  // The checksum needs the key, so this fails before anything is built. The delegate is called
  // before start() returns, so callers must be ready for a callback inside their own call.
  if (key.empty()) {
    KWLog::log("\n LOG: TKNetworkHandler:: no social server key configured, request not sent");
    reportStartFailure(kKWResponseStatusAuthFailed);
    return;
  }

  const std::string url = VGGameConfig::sharedInstance()->getSocialServerURL() + m_path;
  std::string body;
  KWRequest* request = nullptr;
  if (m_method == kKWRequestMethodPost) {
    // A POST with a null or empty map keeps an empty body, and the checksum is then made over that
    // empty text.
    if (params && params->count() > 0) body = KWJsonUtil::getStringFromMap(params);
    request = KWRequestFetcher::getNewInstance(url, m_tag, body);
  } else {
    request = KWRequestFetcher::getNewInstance(url, m_tag, static_cast<KWMap*>(nullptr));
  }
  if (!request) {
    // The text from "?" on stays out of the log: "a/b?x=1" logs "a/b". Without a "?" the whole
    // path is logged.
    KWLog::log("\n LOG: TKNetworkHandler:: no request for path %s", m_path.substr(0, m_path.find('?')).c_str());
    reportStartFailure(kKWResponseStatusStartFailed);
    return;
  }
  request->setTimeoutRequest(kTimeoutSeconds);
  request->setTimeoutConnection(kTimeoutSeconds);

  // Headers and checksum use the same body string the request was made with; changing it in
  // between would make the checksum disagree with what is sent.
  KWRef<KWMap> headers = KWRef<KWMap>::adopt(VGLoadUtil::getHeaderParamsN(body));
  SLCUser* user = VGLoadUtil::getSocialUser();
  const std::string checksum =
      checksumFor(user ? user->getUserKey() : std::string(), body, VGGameLoader::sharedInstance()->getServerTime(), key);
  headers->setKeyValue("X-ZAR-CHECKSUM", KWRef<KWString>::adopt(new KWString(checksum)).get());
  request->setCustomHeaders(headers.get());

  m_networkHandler =
      KWRef<KWNetworkHandler>::adopt(KWNetworkHandler::getNewInstance(static_cast<KWNetworkHandlerDelegate*>(this), request));
  // The creation reference is given up whether or not a handler was made, so this stands before
  // the null check and its early return.
  request->release();
  if (!m_networkHandler) {
    reportStartFailure(kKWResponseStatusStartFailed);
    return;
  }
  // The transport is stored before it starts, so getHandlerState() and an early callback already
  // find it.
  m_networkHandler->start();
}

void TKNetworkHandler::reportStartFailure(kKWResponseStatusCode code) {
  KWRef<TKNetworkHandler> keep = KWRef<TKNetworkHandler>::retain(this);  // the delegate may drop its request
  // The code is stored before the delegate is called, so the delegate can read it through
  // getCurStatusCode().
  m_curStatusCode = static_cast<int>(code);
  if (TKNetworkHandlerDelegate* delegate = m_delegate.get()) delegate->tkRequestFailed(this, static_cast<unsigned int>(code));
}

void TKNetworkHandler::invalidate() {
  dropNetworkHandler();
  // With the delegate gone, a late callback reaches nobody and a further start() returns at its
  // first check, so an invalidated request cannot be used again.
  m_delegate.reset();
}

int TKNetworkHandler::getHandlerState() const { return m_networkHandler ? m_networkHandler->getHandlerState() : 0; }

bool TKNetworkHandler::keepReply(const char* data) {
  // The hash alone decides acceptance: text that yields no map still returns true here, and
  // webResponseSucess() then reports 102.
  m_reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(data));
  return true;
}

bool TKNetworkHandler::webAuthResponse(KWResponse* response, const std::string& serverHash) {
  KWLog::log("\n DEBUG: LOG: Logging TKNetworkHandler::webAuthResponse WITH HEADER");
  KWNetworkHandler* handler = response ? response->getNetworkHandler() : nullptr;
  const char* data = handler ? handler->getResponseData() : nullptr;
  KWLog::log("\n DEBUG: LOG: Logging TKNetworkHandler Server SHA: %s", serverHash.c_str());
  const std::string& salt = VGGameConfig::sharedInstance()->getRequestSalt();
  if (!data || !*data || salt.empty()) return false;
  // The salt goes in front of the raw reply text, before any parsing, so a single changed byte or
  // space gives another hash.
  const std::string clientHash = KWUtil::getSHA256(salt + data);
  KWLog::log("\n DEBUG: LOG: Logging TKNetworkHandler Client SHA: %s", clientHash.c_str());
  // A reply without a hash is refused like one whose hash differs.
  if (serverHash.empty() || clientHash.empty() || serverHash != clientHash) return false;
  return keepReply(data);
}

bool TKNetworkHandler::webAuthResponse(KWResponse* response) {
  KWLog::log("\n DEBUG: TKNetworkHandler::webAuthResponse");
  (void)response;
  // Without the server's response hash nothing vouches for the reply.
  return false;
}

void TKNetworkHandler::webResponseSucess(KWResponse* response) {
  (void)response;
  KWLog::log("\n DEBUG: TKNetworkHandler::webResponseSucess");
  TKNetworkHandlerDelegate* delegate = m_delegate.get();
  if (!delegate) return;
  KWRef<TKNetworkHandler> keep = KWRef<TKNetworkHandler>::retain(this);  // the delegate may drop its request
  // The reply kept by webAuthResponse() is judged here. {"required": {"status": false,
  // "statusCode": 1003}} fails with 1003; without a reply or a "required" map the code is 102.
  KWMap* required = m_reply ? asKWMap(m_reply->getValueForKey("required")) : nullptr;
  const bool status = required && required->getBoolValueForKey("status", false);
  const bool hasCode = required && isNumber(required->getValueForKey("statusCode"));
  const int32_t code = hasCode ? required->getIntValueForKey("statusCode", kStatusNoRequired) : kStatusNoRequired;
  if (status) {
    delegate->tkRequestSucess(this);
  } else {
    // The code is signed up to here; a negative one arrives as a large unsigned number, -1 as
    // 4294967295.
    delegate->tkRequestFailed(this, static_cast<unsigned int>(code));
  }
}

void TKNetworkHandler::webResponseFailure(KWResponse* response, kKWResponseStatusCode code) {
  (void)response;
  KWLog::log("\n DEBUG: TKNetworkHandler::webResponseFailure");
  KWRef<TKNetworkHandler> keep = KWRef<TKNetworkHandler>::retain(this);  // the delegate may drop its request
  m_curStatusCode = static_cast<int>(code);
  if (TKNetworkHandlerDelegate* delegate = m_delegate.get()) delegate->tkRequestFailed(this, static_cast<unsigned int>(code));
}
