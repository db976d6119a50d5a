// TKInviteRequest: the invite request, reading its replies and showing its results.
#include "TKInviteRequest.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Posts an invite code to the game server, reads the friend's name from the reply and turns result
// codes into alerts. The popup that calls send keeps the returned handler, passes it to
// successName or failureName when the answer comes, and gives the result and name to showResult.
// Nothing is stored here between these calls; the tag ties a reply to its kind of request.
constexpr const char* kNotRespondingKey = "SERVER_IS_NOT_RESPONDING_MSG";

// The reply's "Response" map when the handler is the tag's and has one.
KWMap* responseMap(VGRequestHandler* handler, int tag) {
  if (!handler || handler->getTag() != tag) return nullptr;
  VGResponse* response = handler->getResponse();
  return response ? asKWMap(response->getResponseMap()) : nullptr;
}

std::string nameIn(KWMap* map) {
  // The cast gives null for an absent value as well as for one that is not text, so both end as an
  // empty name.
  auto* name = map ? dynamic_cast<KWString*>(map->getValueForKey("user_name")) : nullptr;
  return name ? name->getValue() : std::string();
}

}  // namespace

KWRef<VGRequestHandler> TKInviteRequest::send(VGRequestHandlerDelegate* delegate, const std::string& code, int tag) {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  const std::string path = TKUtil::userPath(user ? user->getUserId() : std::string(), "/social/invite");
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  body->setKeyValue("invite_code", KWMakeRef<KWString>(code).get());
  KWRef<VGRequestHandler> request = KWMakeRef<VGRequestHandler>(delegate, path, tag, kKWRequestMethodPost, false);
  request->start(body.get());
  return request;
}

bool TKInviteRequest::successName(VGRequestHandler* handler, int tag, std::string* name) {
  KWMap* reply = responseMap(handler, tag);
  if (!reply) return false;
  *name = nameIn(reply);
  // True means that the reply could be read, not that it held a name: the name may still be empty.
  return true;
}

bool TKInviteRequest::failureName(VGRequestHandler* handler, int tag, std::string* name) {
  KWMap* reply = responseMap(handler, tag);
  if (!reply) return false;
  *name = nameIn(asKWMap(reply->getValueForKey("action_data")));
  return true;
}

const char* TKInviteRequest::messageKey(int result) {
  switch (result) {
    case kResultAdded:
      return "INVITE_CODE_FRIEND_ADDED_TEXT";
    case kResultInvalid:
      return "INVITE_CODE_INVALID_MSG_TEXT";
    case kResultFound:
    case kResultFoundToo:
      return "INVITE_CODE_FRIEND_FOUND_TEXT";
    case kResultBlocked:
      return "INVITE_CODE_FRIEND_BLOCKED_TEXT";
    default:
      // The constant itself is returned, not an equal literal, because message recognises this
      // case by its pointer.
      return kNotRespondingKey;
  }
}

std::string TKInviteRequest::message(int result, const std::string& name) {
  const char* key = messageKey(result);
  const std::string text = TKUtil::localisedText(key);
  // This compares addresses, not characters. A result of 500 thus gives the plain not-responding
  // text, while 1025 gives the friend-found text filled with the name.
  if (key == kNotRespondingKey) return text;
  return KWLocaleManager::formatText(text, {name});
}

void TKInviteRequest::showResult(int result, const std::string& name, TKAlertLayerDelegate* delegate) {
  // The event belongs to showing the result, so calling this twice for one success would log it
  // twice.
  if (result == kResultAdded) TKAnalyticsManager::sharedTKAnalyticsManager()->logInviteCodeEvent("INVITEACCEPT");
  const std::string title = TKUtil::localisedText("NETWORK_INFORMATION");
  const std::string text = message(result, name);
  TKGameState::sharedGameState()->getPopUpManager()->addAndShowPopUp(
      TKAlertLayer::getInstance(title.c_str(), text.c_str(), delegate));
}
