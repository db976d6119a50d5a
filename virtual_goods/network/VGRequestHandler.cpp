// Sending a game-server request and checking its reply. The shared salt signs requests and
// verifies replies; it, the user key and bodies never reach the log.
#include "VGRequestHandler.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestFetcher.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "services/social/SLCUser.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/VGLoadUtil.h"
#include "VGRequestHandlerDelegate.h"
#include "VGResponse.h"

namespace {

// The path as the log may show it: no query (device ids) and no user key.
std::string pathForLog(const std::string& path) {
  // Without a question mark find gives npos and substr keeps the whole path. With the key abc, the
  // path state/abc?id=5 is shown as state/ followed by the mask.
  std::string shown = path.substr(0, path.find('?'));
  SLCUser* user = VGLoadUtil::getSocialUser();
  std::string key = user ? user->getUserKey() : std::string();
  // An empty key would be found at each position while every replacement lengthens the text, so
  // the loop below would not end.
  if (key.empty()) return shown;
  const std::string mask = "<user>";
  // The search resumes behind the inserted mask, so a key that also occurs inside the mask text is
  // not replaced again.
  for (size_t at = shown.find(key); at != std::string::npos; at = shown.find(key, at + mask.size()))
    shown.replace(at, key.size(), mask);
  return shown;
}

}  // namespace

VGRequestHandler::VGRequestHandler(VGRequestHandlerDelegate* delegate, const std::string& path, int tag)
    : VGRequestHandler(delegate, path, tag, kKWRequestMethodGet, false) {}

VGRequestHandler::VGRequestHandler(VGRequestHandlerDelegate* delegate, const std::string& path, int tag,
                                   kKWRequestMethod method, bool logServer)
    : delegate_(delegate), path_(path), tag_(tag), method_(method), logServer_(logServer) {}

// invalidate returns at once when there is no delegate, so the network handler is dropped by a
// separate call, which does nothing if it is already gone.
VGRequestHandler::~VGRequestHandler() {
  invalidate();
  dropNetworkHandler();
  setReply(nullptr);
}

void VGRequestHandler::dropNetworkHandler() {
  if (!networkHandler_) return;
  networkHandler_->invalidate();
  networkHandler_->release();
  networkHandler_ = nullptr;
}

// Takes over the caller's reference instead of adding one, so a newly made VGResponse can be
// passed straight in. The reply already held must not be passed again, as it is released before
// being stored. A pointer from getResponse is lent and may end here.
void VGRequestHandler::setReply(VGResponse* reply) {
  if (reply_) reply_->release();
  reply_ = reply;
}

// Each call drops the previous transfer first, so a handler has at most one under way. The body
// text is made before the rest because both the request and the headers are built from it.
void VGRequestHandler::start(KWMap* params) {
  if (!delegate_) return;
  dropNetworkHandler();

  std::string url = logServer_ ? VGLoadUtil::getLogSrvUrl(path_) : VGLoadUtil::getSrvUrl(path_);
  std::string body;
  KWRequest* request = nullptr;
  if (method_ == kKWRequestMethodPost) {
    // A null or empty map leaves the body an empty string, not an empty JSON object.
    if (params && params->count() > 0) body = KWJsonUtil::getStringFromMap(params);
    request = KWRequestFetcher::getNewInstance(url, tag_, body);
  } else {
    // The typed null picks the map overload; a bare nullptr could also convert to the string
    // argument.
    request = KWRequestFetcher::getNewInstance(url, tag_, static_cast<KWMap*>(nullptr));
  }
  if (!request) {
    KWLog::log("\n LOG: VGRequestHandler:: no request for path %s", pathForLog(path_).c_str());
    return;
  }
  request->setTimeoutRequest(kTimeoutSeconds);
  request->setTimeoutConnection(kTimeoutSeconds);
  KWMap* headers = VGLoadUtil::getHeaderParamsN(body);
  request->setCustomHeaders(headers);
  // The header map came with a reference owned by this method, given up once the request has been
  // handed the map.
  headers->release();

  KWLog::log("\n LOG: VGRequestHandler::start %s (%zu body bytes)", pathForLog(path_).c_str(), body.size());
  networkHandler_ = KWNetworkHandler::getNewInstance(static_cast<KWNetworkHandlerDelegate*>(this), request);
  // Ends this method's own reference to the request, so it must come after the network handler has
  // been made with it.
  request->release();
  if (networkHandler_) networkHandler_->start();
}

// The delegate marks the handler as live: once it is cleared, start and both result callbacks
// return early. A reply already held stays readable until the destructor.
void VGRequestHandler::invalidate() {
  if (!delegate_) return;
  dropNetworkHandler();
  delegate_ = nullptr;
}

// No hash comes with this overload, so there is nothing to compare and the reply is refused.
bool VGRequestHandler::webAuthResponse(KWResponse*) { return false; }

// An empty salt, an empty hash, or a null or empty reply each counts as not authentic. The hashes
// are compared as text, so the server's must have the same form as getSHA256 gives, letter case
// included.
bool VGRequestHandler::isReplyAuthentic(const char* reply, const std::string& serverHash) {
  const std::string& salt = VGGameConfig::sharedInstance()->getRequestSalt();
  if (salt.empty()) {
    KWLog::log("\n LOG: VGRequestHandler:: no request salt configured, reply refused");
    return false;
  }
  if (!reply || !*reply || serverHash.empty()) return false;

  // The signed text (the reply may be a megabyte) is made once and handed over to be hashed.
  std::string clientHash = KWUtil::getSHA256(salt + reply);
  KWLog::log("\n DEBUG: LOG: Logging Server SHA: %s", serverHash.c_str());
  KWLog::log("\n DEBUG: LOG: Logging Client SHA: %s", clientHash.c_str());
  return !clientHash.empty() && serverHash == clientHash;
}

bool VGRequestHandler::webAuthResponse(KWResponse* response, const std::string& serverHash) {
  KWNetworkHandler* handler = response ? response->getNetworkHandler() : nullptr;
  const char* data = handler ? handler->getResponseData() : nullptr;
  // The raw text is checked before it is parsed, so a refused reply never becomes a VGResponse and
  // reply_ keeps its former value.
  if (!isReplyAuthentic(data, serverHash)) return false;

  setReply(new VGResponse(data));
  return true;
}

// A reply that passed the hash check can still be a failure: status false goes to vgRequestFailed
// with the server's own code, and having no reply at all gives code 100.
void VGRequestHandler::webResponseSucess(KWResponse*) {
  VGRequestHandlerDelegate* delegate = delegate_;
  if (!delegate) return;
  if (reply_ && reply_->getStatus())
    delegate->vgRequestSucess(this);
  else
    delegate->vgRequestFailed(this, reply_ ? reply_->getStatusCode() : VGResponse::kInvalidData);
}

void VGRequestHandler::webResponseFailure(KWResponse* response, kKWResponseStatusCode code) {
  VGRequestHandlerDelegate* delegate = delegate_;
  if (!delegate) return;
  unsigned int failure = static_cast<unsigned int>(code);
  // A code below 100 replaces a held reply with one made from the code and its text. With a code
  // such as 404 a reply already held stays, so its message can still be read.
  if (!reply_ || failure < 100) setReply(new VGResponse(failure, KWResponse::getMessageForStatusCode(code)));
  curStatusCode_ = static_cast<int>(code);
  delegate->vgRequestFailed(this, failure);
  (void)response;
}

int VGRequestHandler::getTag() const { return tag_; }
VGResponse* VGRequestHandler::getResponse() const { return reply_; }
int VGRequestHandler::getCurStatusCode() const { return curStatusCode_; }
// Without a network handler the state reads as 0.
int VGRequestHandler::getHandlerState() const { return networkHandler_ ? networkHandler_->getHandlerState() : 0; }
