// KWInAppCTransaction: the field copies from a result record.
#include "KWInAppCTransaction.h"

#include "KWAndroidInAppStruct.h"

// Copies the record's values, so the transaction stays valid after the record is gone. The order
// id fills both receipt_ and orderId_. The result code is reduced to a state: 1008 gives 1, any
// other code gives 0, failures included.
KWInAppCTransaction::KWInAppCTransaction(const KWAndroidInAppStruct& record)
    : transactionIdentifier_(record.transactionId),
      receipt_(record.orderId),
      productIdentifier_(record.productId),
      amount_(record.amount),
      currency_(record.currency),
      currencyType_(record.currencyType),
      orderId_(record.orderId),
      requestId_(record.requestId),
      exceptionTrace_(record.exceptionTrace),
      paymentGateway_(record.paymentGateway),
      transactionTimeStamp_(record.transactionTimeStamp),
      awardCurrencyType_(record.awardCurrencyType),
      displayMsg_(record.displayMessage),
      transactionState_(record.resultCode == kResultCodeCancelled ? 1 : 0) {}
