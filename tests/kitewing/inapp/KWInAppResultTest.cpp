// Results of the Java purchase class and of the partner SDK: each exported callback becomes the
// right delegate operation with the right transaction, for the current delegate only, and a
// destroyed delegate hears nothing.
#include <functional>
#include <memory>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWAndroidInAppStruct.h"
#include "PurchaseTestSupport.h"
#include "platform/os/os.h"

namespace {

using javaside::InAppHelper;
using javaside::TesseraInAppHelper;

// A record with every member that fullRecord checks. Its numbers are written as texts, so the
// bridge has to convert them on the way to the transaction.
const char kFullRecord[] = R"({"amount": "4.99", "currency": "500", "currencyType": "gems", "orderId": "GPA.1",
  "requestId": "rq-9", "productId": "gems_500", "transactionId": "tx-42", "exceptionTrace": "none",
  "paymentGateway": "google", "transactionTimeStamp": "86400", "awardCurrencyType": "paid",
  "displaySuccessMsg": "Thanks!"})";

class KWInAppResultTest : public PurchaseFixture {
 protected:
  void SetUp() override {
    // The base class goes first, because the bridge and the script used below come from it.
    PurchaseFixture::SetUp();
    bridge()->consumePendingItems(&delegate_);  // makes it the current delegate
  }
  RecordingPurchaseDelegate delegate_;
};

// One expected translation: post raises the callback as Java would, and operation, check and count
// describe the single event the delegate must then record.
struct Delivery {
  const char* name;
  std::function<void()> post;
  const char* operation;
  // What the transaction must hold; null for operations without one.
  std::function<void(const KWInAppCTransaction&)> check;
  // The number of coins or gems for the two add operations. Rows that leave it out get 0, and that
  // is compared as well.
  int32_t count = 0;
};

// A failure hands over a transaction that carries only its state. In the tables, code 1008 gives
// state 1, and the codes 3 and 6 give state 0.
void failureOnly(const KWInAppCTransaction& t, int32_t state) {
  EXPECT_EQ(t.getTransactionState(), state);
  EXPECT_EQ(t.getProductIdentifier(), "");
  EXPECT_EQ(t.getTransactionIdentifier(), "");
  EXPECT_EQ(t.getCurrency(), 0);
}

// For callbacks that bring just a product id: everything else keeps its default, and the posted
// result code does not turn up as the transaction state.
void productOnly(const KWInAppCTransaction& t, const char* productId) {
  EXPECT_EQ(t.getProductIdentifier(), productId);
  EXPECT_EQ(t.getTransactionState(), 0);
  EXPECT_EQ(t.getOrderId(), "");
  EXPECT_EQ(t.getTransactionReceipt(), "");
  EXPECT_EQ(t.getCurrency(), 0);
  EXPECT_EQ(t.getAmount(), 0.0f);
}

void fullRecord(const KWInAppCTransaction& t) {
  // 4.99 has no exact float value, so the comparison allows for rounding. The untouched amount in
  // productOnly can be compared exactly with 0.
  EXPECT_FLOAT_EQ(t.getAmount(), 4.99f);
  EXPECT_EQ(t.getCurrency(), 500);
  EXPECT_EQ(t.getCurrencyType(), "gems");
  EXPECT_EQ(t.getOrderId(), "GPA.1");
  // The record has no receipt member; the order id serves as the receipt too.
  EXPECT_EQ(t.getTransactionReceipt(), "GPA.1");
  EXPECT_EQ(t.getRequestId(), "rq-9");
  EXPECT_EQ(t.getProductIdentifier(), "gems_500");
  EXPECT_EQ(t.getTransactionIdentifier(), "tx-42");
  EXPECT_EQ(t.getExceptionTrace(), "none");
  EXPECT_EQ(t.getPaymentGateway(), "google");
  EXPECT_EQ(t.getTransactionTimeStamp(), 86400);
  EXPECT_EQ(t.getAwardCurrencyType(), "paid");
  EXPECT_EQ(t.getDisplayMsg(), "Thanks!");
  EXPECT_EQ(t.getTransactionState(), 0);
}

// Consuming is the only callback here that brings a whole record. The started and ended callbacks
// reach the delegate under other names, inAppFlowStarted and inAppFlowEnded.
const Delivery kJavaPurchaseClass[] = {
    {"onResult", [] { InAppHelper::postResult(3); }, "failedToPurchaseProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 0); }},
    {"onPurchaseFailed cancelled", [] { InAppHelper::postPurchaseFailed(1008); }, "failedToPurchaseProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 1); }},
    {"onPurchaseFailed", [] { InAppHelper::postPurchaseFailed(6); }, "failedToPurchaseProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 0); }},
    {"onPurchaseSuccessful", [] { InAppHelper::postPurchaseSuccessful(7, "gems_100"); },
     "productPurchasedSuccessfully", [](const KWInAppCTransaction& t) { productOnly(t, "gems_100"); }},
    {"onConsumeSuccessful", [] { InAppHelper::postConsumeSuccessful(0, kFullRecord); },
     "productConsumedSuccessfully", &fullRecord},
    {"onConsumeFailed", [] { InAppHelper::postConsumeFailed(1008); }, "failedToConsumeProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 1); }},
    {"inAppShowProgress", [] { InAppHelper::postShowProgress(); }, "inAppShowProgress", nullptr},
    {"inAppHideProgress", [] { InAppHelper::postHideProgress(); }, "inAppHideProgress", nullptr},
    {"inAppStarted", [] { InAppHelper::postStarted(); }, "inAppFlowStarted", nullptr},
    {"inAppEnded", [] { InAppHelper::postEnded(); }, "inAppFlowEnded", nullptr},
};

// Differs from the table above in its consume row, which brings a product id instead of a record,
// and in the award and add callbacks, which only the partner SDK has. Whole records arrive through
// the two award callbacks.
const Delivery kPartnerPurchaseClass[] = {
    {"onResult", [] { TesseraInAppHelper::postResult(3); }, "failedToPurchaseProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 0); }},
    {"onPurchaseFailed cancelled", [] { TesseraInAppHelper::postPurchaseFailed(1008); }, "failedToPurchaseProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 1); }},
    {"onPurchaseSuccessful", [] { TesseraInAppHelper::postPurchaseSuccessful(7, "gems_100"); },
     "productPurchasedSuccessfully", [](const KWInAppCTransaction& t) { productOnly(t, "gems_100"); }},
    {"onConsumeSuccessful", [] { TesseraInAppHelper::postConsumeSuccessful(5, "coins_900"); },
     "productConsumedSuccessfully", [](const KWInAppCTransaction& t) { productOnly(t, "coins_900"); }},
    {"onConsumeFailed", [] { TesseraInAppHelper::postConsumeFailed(1008); }, "failedToConsumeProduct",
     [](const KWInAppCTransaction& t) { failureOnly(t, 1); }},
    {"awardCurrency", [] { TesseraInAppHelper::postAwardCurrency(9, kFullRecord); }, "awardCurrency", &fullRecord},
    {"awardFreeCurrency", [] { TesseraInAppHelper::postAwardFreeCurrency(9, kFullRecord); }, "awardFreeCurrency",
     &fullRecord},
    {"addCoins", [] { TesseraInAppHelper::postAddCoins(250); }, "onAddCoins", nullptr, 250},
    {"addGems", [] { TesseraInAppHelper::postAddGems(12); }, "onAddGems", nullptr, 12},
    {"inAppShowProgress", [] { TesseraInAppHelper::postShowProgress(); }, "inAppShowProgress", nullptr},
    {"inAppHideProgress", [] { TesseraInAppHelper::postHideProgress(); }, "inAppHideProgress", nullptr},
    {"inAppStarted", [] { TesseraInAppHelper::postStarted(); }, "inAppFlowStarted", nullptr},
    {"inAppEnded", [] { TesseraInAppHelper::postEnded(); }, "inAppFlowEnded", nullptr},
};

// Plays each row through the bridge and checks the one event it causes. drain is passed in because
// it belongs to the fixture and this is a free function.
void expectDeliveries(RecordingPurchaseDelegate& delegate, const Delivery* begin, const Delivery* end,
                      const std::function<size_t()>& drain) {
  for (const Delivery* d = begin; d != end; ++d) {
    SCOPED_TRACE(d->name);
    // The same delegate serves every row, so the previous event has to go before only() can expect
    // a single one.
    delegate.events.clear();
    d->post();
    // Posting only queues the result; the delegate hears of it when the queue is drained. Exactly
    // one queued item per callback also rules out double delivery.
    EXPECT_EQ(drain(), 1u);
    const PurchaseEvent& event = delegate.only();
    EXPECT_EQ(event.operation, d->operation);
    EXPECT_EQ(event.count, d->count);
    // Rows with a null check hold an empty function, which tests false here. For those the event
    // must carry no transaction at all.
    if (d->check) {
      // A missing transaction ends this function at once, before it is dereferenced below, so the
      // rows after it are not run.
      ASSERT_TRUE(event.transaction);
      // A count above 1 would mean that the bridge kept a reference as well and the transaction
      // would outlive the event.
      EXPECT_EQ(event.transaction->getRetainCount(), 1) << "the delegate holds the only reference";
      d->check(*event.transaction);
    } else {
      EXPECT_FALSE(event.transaction);
    }
  }
}

TEST_F(KWInAppResultTest, EachCallbackOfTheJavaPurchaseClassBecomesItsOperation) {
  expectDeliveries(delegate_, std::begin(kJavaPurchaseClass), std::end(kJavaPurchaseClass), [this] { return drain(); });
}

TEST_F(KWInAppResultTest, EachCallbackOfThePartnerSdkBecomesItsOperation) {
  expectDeliveries(delegate_, std::begin(kPartnerPurchaseClass), std::end(kPartnerPurchaseClass),
                   [this] { return drain(); });
  // 9 is the code posted by the awardFreeCurrency row; it shows up in the log, while the
  // transaction's state stays 0.
  EXPECT_TRUE(os::testing::logContains("TesseraInAppHelper awardFreeCurrency result code 9"));
}

TEST_F(KWInAppResultTest, ResultsReachOnlyTheCurrentDelegate) {
  RecordingPurchaseDelegate buyer;
  // Buying replaces the delegate set in SetUp. Both result sources share that one current
  // delegate, so the partner's gems reach the buyer as well as the purchase, two events in all.
  bridge()->buyProductWithIdentifier("gems_100", &buyer);
  InAppHelper::postPurchaseSuccessful(0, "gems_100");
  TesseraInAppHelper::postAddGems(3);
  drain();
  EXPECT_EQ(buyer.events.size(), 2u);
  EXPECT_TRUE(delegate_.events.empty());
}

TEST_F(KWInAppResultTest, ADestroyedDelegateHearsNothingMore) {
  auto overlay = std::make_unique<RecordingPurchaseDelegate>();
  bridge()->buyProductWithIdentifier("gems_100", overlay.get());
  InAppHelper::postPurchaseSuccessful(0, "gems_100");  // already on its way when the overlay goes
  TesseraInAppHelper::postAwardCurrency(0, kFullRecord);
  overlay.reset();
  // Destroying the current delegate clears the bridge's pointer to it. The earlier delegate does
  // not come back in its place.
  EXPECT_EQ(bridge()->getDelegate(), nullptr);
  // The two results are still taken off the queue, but each finds no delegate. The receiver is
  // therefore decided at delivery, not when the result was posted.
  EXPECT_EQ(drain(), 2u);  // under ASan a call into the freed overlay would fail here
  EXPECT_TRUE(delegate_.events.empty());
}

// The passer-by was never current, so its destruction must leave the bridge alone: a delegate may
// clear the current pointer only when that pointer is its own.
TEST_F(KWInAppResultTest, DestroyingAnotherDelegateKeepsTheCurrentOne) {
  { RecordingPurchaseDelegate passerby; }
  InAppHelper::postEnded();
  drain();
  EXPECT_EQ(delegate_.only().operation, "inAppFlowEnded");
}

TEST_F(KWInAppResultTest, WithoutADelegateResultsAreDropped) {
  // The object stays alive here, unlike in the overlay test, so a result that still reached it
  // would be recorded and seen below.
  bridge()->removeDelegate(&delegate_);
  InAppHelper::postConsumeSuccessful(0, kFullRecord);
  TesseraInAppHelper::postAddCoins(10);
  // Results without a receiver are consumed and lost; they are not kept for the next delegate.
  EXPECT_EQ(drain(), 2u);
  EXPECT_TRUE(delegate_.events.empty());
}

// The record's numbers arrive as texts or as JSON numbers; either way the purchase awards them.
TEST(KWInAppRecordTest, NumbersAreReadFromTextsAndFromJsonNumbers) {
  // Texts are read like numbers with leading blanks and a tail allowed: " 0.99 USD" gives 0.99 and
  // "120 gems" gives 120, while "soon" gives 0. Values outside 32 bits stop at the limit, so
  // 9999999999 becomes 2147483647. A number too small for a double reads as 0 and does not spoil
  // the rest: the currency beside it is still 500.
  const struct {
    const char* name;
    const char* json;
    float amount;
    int32_t currency;
    int32_t timeStamp;
  } cases[] = {
      {"texts", R"({"amount": "4.99", "currency": "500", "transactionTimeStamp": "86400"})", 4.99f, 500, 86400},
      {"numbers", R"({"amount": 4.99, "currency": 500, "transactionTimeStamp": 86400})", 4.99f, 500, 86400},
      {"reals", R"({"amount": 2, "currency": 500.0, "transactionTimeStamp": 1.7e9})", 2.0f, 500, 1700000000},
      {"texts with a tail", R"({"amount": " 0.99 USD", "currency": "120 gems"})", 0.99f, 120, 0},
      {"texts without a number", R"({"amount": "free", "currency": "", "transactionTimeStamp": "soon"})", 0, 0, 0},
      {"beyond 32 bits", R"({"currency": 9999999999, "transactionTimeStamp": "-9999999999"})", 0, INT32_MAX,
       INT32_MIN},
      {"missing", "{}", 0, 0, 0},
      {"too small for a double", R"({"amount": 0.09e-9888908883908880888, "currency": 500})", 0, 500, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new record for each case, so that a number left from the case before cannot pass for one
    // that was read.
    KWAndroidInAppStruct record;
    // Holds for "{}" as well: being an object is enough, and absent members are no failure.
    EXPECT_TRUE(readInAppRecord(c.json, record));
    EXPECT_FLOAT_EQ(record.amount, c.amount);
    EXPECT_EQ(record.currency, c.currency);
    EXPECT_EQ(record.transactionTimeStamp, c.timeStamp);
  }
}

// Text members are stricter than the numeric ones. A currency may come as a text or as a number,
// but an order id sent as 77 is dropped instead of being turned into "77".
TEST(KWInAppRecordTest, TextMembersStayTextsAndMissingOnesAreEmpty) {
  KWAndroidInAppStruct record;
  ASSERT_TRUE(readInAppRecord(R"({"currency": "500", "currencyType": "gems", "orderId": 77})", record));
  EXPECT_EQ(record.currencyType, "gems");
  EXPECT_EQ(record.orderId, "") << "a text member sent as a number is not a text";
  EXPECT_EQ(record.productId, "");
  EXPECT_EQ(record.resultCode, 0);
}

// "[1, 2]" is valid JSON but not an object, and the last text breaks off before its value. Both
// give false like plain garbage, and the record keeps its defaults.
TEST(KWInAppRecordTest, TextThatIsNoObjectLeavesTheRecordEmpty) {
  for (const char* json : {"", "not json", "[1, 2]", "{\"currency\": "}) {
    SCOPED_TRACE(json);
    KWAndroidInAppStruct record;
    EXPECT_FALSE(readInAppRecord(json, record));
    EXPECT_EQ(record.currency, 0);
    EXPECT_EQ(record.productId, "");
  }
}

// An unreadable record does not hold back the consume result. The delegate is told of success with
// currency 0 and an empty order id, so its handler has to cope with a transaction that names no
// purchase.
TEST_F(KWInAppResultTest, AConsumeRecordThatIsNoObjectStillReachesTheDelegateEmpty) {
  InAppHelper::postConsumeSuccessful(0, "oops");
  drain();
  const PurchaseEvent& event = delegate_.only();
  EXPECT_EQ(event.operation, "productConsumedSuccessfully");
  ASSERT_TRUE(event.transaction);
  EXPECT_EQ(event.transaction->getCurrency(), 0);
  EXPECT_EQ(event.transaction->getOrderId(), "");
}

}  // namespace
