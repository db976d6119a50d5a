// Reading the purchase result record into a KWAndroidInAppStruct.
#include "KWAndroidInAppStruct.h"

#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {

// Parses the JSON text into a map, then fills the record from it by key. The two numeric helpers
// look at the member's class id first: a string goes through a text parser, while other kinds use
// the map's own numeric getter. String fields are copied by one loop over a table of keys and
// member pointers. Parsing comes before the first write, so a refused text leaves the record as it
// was. resultCode has no key here and keeps the caller's value.
bool isText(const KWMap* map, const char* key) {
  const KWObject* value = map->getValueForKey(key);
  return value != nullptr && value->getCID() == kKWClassIdString;
}

std::string text(const KWMap* map, const char* key) { return map->getStringValueForKey(key, ""); }

// Saturates instead of wrapping: 3000000000 becomes 2147483647, where a bare cast would give a
// negative number.
int32_t clampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

// A text member is parsed as the Java side's decimal text; a number member keeps its value, so
// a record that sends 500 rather than "500" still awards 500.
int32_t wholeNumber(const KWMap* map, const char* key, int32_t (*parse)(const std::string&)) {
  if (isText(map, key)) return parse(text(map, key));
  return clampToInt32(map->getDiscreteValue(key, 0));
}

float realNumber(const KWMap* map, const char* key) {
  if (isText(map, key)) return KWUtil::stringToFloat(text(map, key));
  return map->getFloatValueForKey(key, 0.0f);
}

struct TextField {
  const char* key;
  std::string KWAndroidInAppStruct::*field;
};

// Key and field names can differ: "displaySuccessMsg" fills displayMessage. A new text member
// needs only a row here.
const TextField kTextFields[] = {
    {"currencyType", &KWAndroidInAppStruct::currencyType},
    {"orderId", &KWAndroidInAppStruct::orderId},
    {"requestId", &KWAndroidInAppStruct::requestId},
    {"productId", &KWAndroidInAppStruct::productId},
    {"transactionId", &KWAndroidInAppStruct::transactionId},
    {"exceptionTrace", &KWAndroidInAppStruct::exceptionTrace},
    {"paymentGateway", &KWAndroidInAppStruct::paymentGateway},
    {"awardCurrencyType", &KWAndroidInAppStruct::awardCurrencyType},
    {"displaySuccessMsg", &KWAndroidInAppStruct::displayMessage},
};

}  // namespace

// A lone scalar such as 5 parses to an empty map, so the result is true and the fields read here
// are reset to 0 or empty.
bool readInAppRecord(const std::string& json, KWAndroidInAppStruct& record) {
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  if (!map) return false;
  record.amount = realNumber(map.get(), "amount");
  record.currency = wholeNumber(map.get(), "currency", &KWUtil::stringToInt);
  record.transactionTimeStamp = wholeNumber(map.get(), "transactionTimeStamp", &KWUtil::stringToLong);
  for (const TextField& f : kTextFields) record.*(f.field) = text(map.get(), f.key);
  return true;
}
