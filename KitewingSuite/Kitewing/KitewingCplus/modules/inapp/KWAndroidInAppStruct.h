// KWAndroidInAppStruct: one purchase result as it arrives from the Java side, and the reader of
// the purchase result record (the JSON object the store and the partner SDK send).
#pragma once

#include <cstdint>
#include <string>

struct KWAndroidInAppStruct {
  int32_t resultCode = 0;
  float amount = 0.0f;
  int32_t currency = 0;  // the quantity of game currency the purchase awards
  std::string currencyType;
  std::string orderId;
  std::string requestId;
  std::string productId;
  std::string transactionId;
  std::string exceptionTrace;
  std::string paymentGateway;
  int32_t transactionTimeStamp = 0;  // the target's long: 32 bits
  std::string awardCurrencyType;
  std::string displayMessage;
};

// Fills the record from the members of a purchase result record. "amount", "currency" and
// "transactionTimeStamp" are read whether they come as texts or as JSON numbers; the other
// members are texts. Missing members leave their fields empty or 0. False, with the record
// untouched, when the text is empty, not JSON or a JSON array.
bool readInAppRecord(const std::string& json, KWAndroidInAppStruct& record);
