// Parses the game server's reply envelope; texts for the failure codes and the localised
// message the error dialogs show.
#include "VGResponse.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

// Turns a reply text into status, code, time, message and payload, or carries a failure made from
// a code and a text. updateResponse clears the old payload, reads the "Required" map and then
// keeps the "Response" value, which outlives the envelope it came from. A reply that cannot be
// read ends as status false with a code and a text, so callers use the same getters for both
// outcomes.
VGResponse::VGResponse(std::string_view replyText) { updateResponse(replyText); }

VGResponse::VGResponse(uint32_t code, const std::string& text) : statusCode(code), message(text) {}

VGResponse::~VGResponse() { setResponseMap(nullptr); }

// The new value is retained before the old one is released, so setting the same object again
// cannot destroy it in between. Null only clears.
void VGResponse::setResponseMap(KWObject* value) {
  if (value) value->retain();
  if (responseMap) responseMap->release();
  responseMap = value;
}

void VGResponse::updateResponse(std::string_view replyText) {
  // Status starts as false, so both early returns below leave a failed reply with a null payload.
  status = false;
  time = 0;
  setResponseMap(nullptr);

  KWRef<KWMap> envelope = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(replyText.data(), replyText.size()));
  if (!envelope) {
    statusCode = kInvalidData;
    message = "Invalid Data from Server";
    return;
  }
  KWObject* required = envelope->getValueForKey("Required");
  if (!required || required->getCID() != kKWClassIdMap) {
    statusCode = kRequiredMissing;
    message = "Required Data is Missing from server";
    return;
  }
  KWMap* fields = static_cast<KWMap*>(required);
  status = fields->getBoolValueForKey("status", false);
  // Missing fields do not stop the parse: an empty "Required" map gives status false, code 102 and
  // the default message.
  statusCode = fields->getUIntValueForKey("statusCode", kNoStatusCode);
  time = fields->getDoubleValueForKey("time", 0);
  message = fields->getStringValueForKey("statusMsg", "No Status from server");
  setResponseMap(envelope->getValueForKey("Response"));
}

bool VGResponse::getStatus() const { return status; }
uint32_t VGResponse::getStatusCode() const { return statusCode; }
std::string VGResponse::getResponseMessage() const { return message; }
double VGResponse::getTime() const { return time; }
KWObject* VGResponse::getResponseMap() const { return responseMap; }

std::string VGResponse::getLocalizedMessage() const {
  KWLocaleManager* texts = KWLocaleManager::sharedInstance();
  std::string key = "k_L_RESPONSE_CODE_" + KWUtil::intUToString(statusCode);
  std::string text = texts->getValueForKey(key);
  // A text equal to its own key counts as missing, and the general server message is used instead.
  return text == key ? texts->getValueForKey("SERVER_IS_NOT_RESPONDING_MSG") : text;
}
