// KWInAppCTransaction: one purchase result as the purchase overlay sees it, copied from a result
// record. The bridge hands each new transaction (count 1) to the delegate, which owns it.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

struct KWAndroidInAppStruct;

class KWInAppCTransaction : public KWObject {
 public:
  // The result code the store gives a purchase the player cancelled.
  static constexpr int32_t kResultCodeCancelled = 1008;

  explicit KWInAppCTransaction(const KWAndroidInAppStruct& record);

  std::string getTransactionIdentifier() const { return transactionIdentifier_; }
  std::string getTransactionReceipt() const { return receipt_; }
  std::string getProductIdentifier() const { return productIdentifier_; }
  float getAmount() const { return amount_; }
  int32_t getCurrency() const { return currency_; }
  std::string getCurrencyType() const { return currencyType_; }
  std::string getOrderId() const { return orderId_; }
  std::string getRequestId() const { return requestId_; }
  std::string getExceptionTrace() const { return exceptionTrace_; }
  std::string getPaymentGateway() const { return paymentGateway_; }
  int32_t getTransactionTimeStamp() const { return transactionTimeStamp_; }
  std::string getAwardCurrencyType() const { return awardCurrencyType_; }
  std::string getDisplayMsg() const { return displayMsg_; }
  // 1 when the player cancelled the purchase, else 0.
  int32_t getTransactionState() const { return transactionState_; }

 private:
  std::string transactionIdentifier_;
  std::string receipt_;
  std::string productIdentifier_;
  float amount_;
  int32_t currency_;
  std::string currencyType_;
  std::string orderId_;
  std::string requestId_;
  std::string exceptionTrace_;
  std::string paymentGateway_;
  int32_t transactionTimeStamp_;
  std::string awardCurrencyType_;
  std::string displayMsg_;
  int32_t transactionState_;
};
