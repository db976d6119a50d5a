// TKInviteRequest: the game-server call by which a player takes a friend's invite code, the names
// its replies carry, and the one table of results and the alert each one shows; shared by the
// popups that accept a code.
#pragma once

#include <cstddef>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKAlertLayerDelegate;
class VGRequestHandler;
class VGRequestHandlerDelegate;

class TKInviteRequest {
 public:
  static constexpr size_t kCodeLength = 6;
  // Results: 1 is the client's own code for a success, the others are server statuses.
  enum Result : int {
    kResultAdded = 1,
    kResultInvalid = 1019,
    kResultFound = 1020,
    kResultFoundToo = 1025,
    kResultBlocked = 1026,
  };

  // Posts {"invite_code": code} to "user/<id>/social/invite" under the tag; the caller owns the
  // request and invalidates it when it no longer wants the answer.
  static KWRef<VGRequestHandler> send(VGRequestHandlerDelegate* delegate, const std::string& code, int tag);

  // The owner's name of a success reply ("Response"."user_name"); false, and the name left as it
  // was, when the reply has no "Response" map or another tag.
  static bool successName(VGRequestHandler* handler, int tag, std::string* name);
  // The name of a failure reply ("Response"."action_data"."user_name"); false, and the name left
  // as it was, when the reply has no "Response" map or another tag. An "action_data" that is no
  // map, or a name that is no text, gives an empty name.
  static bool failureName(VGRequestHandler* handler, int tag, std::string* name);

  // The localisation key of the result's message.
  static const char* messageKey(int result);
  // The localised message: filled with the name, except the one for an unknown result.
  static std::string message(int result, const std::string& name);
  // Shows the message in the general alert titled "NETWORK_INFORMATION", with the delegate;
  // a success also logs "INVITEACCEPT".
  static void showResult(int result, const std::string& name, TKAlertLayerDelegate* delegate);
};
