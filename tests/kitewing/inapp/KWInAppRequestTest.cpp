// The purchase bridge's requests: which Java class each goes to with the partner switch off and
// on, what they pass, and the pending-purchase query.
#include <functional>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "PurchaseTestSupport.h"
#include "platform/os/os.h"

namespace {

const char* const kInApp = javaside::kInAppHelper;
const char* const kPartner = javaside::kTesseraInAppHelper;

class KWInAppRequestTest : public PurchaseFixture {};

// One row per bridge request: how to make it, and which method must then be called on which class.
struct Routing {
  const char* name;
  // Each request gets a delegate, and those that take none leave it unused, so one loop can drive
  // all rows.
  std::function<void(KWInAppCWrapper*, KWInAppCWrapperDelegate*)> request;
  const char* javaMethod;     // on the Java purchase class
  const char* partnerMethod;  // on the partner SDK's class; null when the Java class serves both
};

// The first three requests follow the partner switch. The last three have no partner method and
// stay with the Java purchase class even when the switch is on.
const Routing kRoutings[] = {
    {"buy", [](KWInAppCWrapper* b, KWInAppCWrapperDelegate* d) { b->buyProductWithIdentifier("gems_100", d); },
     "buyProduct", "buyProduct"},
    {"finish", [](KWInAppCWrapper* b, KWInAppCWrapperDelegate*) { b->finishProductBuy(); }, "removeBuyPending",
     "removeBuyPending"},
    {"consume", [](KWInAppCWrapper* b, KWInAppCWrapperDelegate* d) { b->consumePendingItems(d); },
     "consumePendingItems", "consumePendingItems"},
    {"award next", [](KWInAppCWrapper* b, KWInAppCWrapperDelegate*) { b->checkAndAwardNextPendingTransaction(); },
     "checkAndAwardNextPendingTransaction", nullptr},
    {"configure",
     [](KWInAppCWrapper* b, KWInAppCWrapperDelegate*) {
       // An empty list is enough here: the bridge still calls Java for it, and only a null list
       // makes no call.
       KWRef<KWArray> ids = KWRef<KWArray>::adopt(new KWArray());
       b->configureProducts(ids.get());
     },
     "configureProducts", nullptr},
    {"pending query", [](KWInAppCWrapper* b, KWInAppCWrapperDelegate* d) { b->getAnyPendingTransaction(d); },
     "getPendingBuyItem", nullptr},
};

TEST_F(KWInAppRequestTest, EachRequestGoesToOneClassByThePartnerSwitch) {
  for (bool partner : {false, true}) {
    for (const Routing& r : kRoutings) {
      SCOPED_TRACE(std::string(r.name) + (partner ? " with the partner SDK" : " without it"));
      usePartnerSdk(partner);
      // Cleared after the switch is set, so that the counts below cover the one request only.
      script().clearCalls();
      RecordingPurchaseDelegate delegate;
      r.request(bridge(), &delegate);
      // With the switch on, "buy" expects one call on the partner class and none on the Java
      // class, while "award next" still expects its call on the Java class.
      const bool toPartner = partner && r.partnerMethod != nullptr;
      EXPECT_EQ(callsOf(kInApp, r.javaMethod), toPartner ? 0u : 1u);
      if (r.partnerMethod != nullptr) {
        EXPECT_EQ(callsOf(kPartner, r.partnerMethod), toPartner ? 1u : 0u);
      }
      // Goes over every recorded call, so a request that asks for more than its main method must
      // ask the same class throughout.
      for (const javaside::JavaCall& call : script().calls()) {
        EXPECT_EQ(call.classPath, toPartner ? kPartner : kInApp) << call.describe();
      }
    }
  }
}

TEST_F(KWInAppRequestTest, BuyPassesTheProductIdToWhicheverClassBuys) {
  RecordingPurchaseDelegate delegate;
  bridge()->buyProductWithIdentifier("coins_500", &delegate);
  EXPECT_EQ(script().last("buyProduct").args, (jni::Args{std::string("coins_500")}));
  EXPECT_TRUE(os::testing::logContains("\n DEBUG: KWInAppCWrapper::buyProductWithIdentifier"));

  usePartnerSdk(true);
  script().clearCalls();
  bridge()->buyProductWithIdentifier("gems_20", &delegate);
  EXPECT_EQ(script().last("buyProduct").classPath, kPartner);
  EXPECT_EQ(script().last("buyProduct").args, (jni::Args{std::string("gems_20")}));
}

// Flips the switch between two buys on the same bridge. A value remembered from the first call
// would send both to the partner class.
TEST_F(KWInAppRequestTest, TheSwitchIsReadAtEachCall) {
  RecordingPurchaseDelegate delegate;
  usePartnerSdk(true);
  bridge()->buyProductWithIdentifier("a", &delegate);
  usePartnerSdk(false);
  bridge()->buyProductWithIdentifier("b", &delegate);
  EXPECT_EQ(callsOf(kPartner, "buyProduct"), 1u);
  EXPECT_EQ(callsOf(kInApp, "buyProduct"), 1u);
}

TEST_F(KWInAppRequestTest, BuyAndConsumeMakeTheirDelegateCurrentAndTheOthersDoNot) {
  RecordingPurchaseDelegate first, second;
  bridge()->buyProductWithIdentifier("a", &first);
  EXPECT_EQ(bridge()->getDelegate(), &first);
  // Loading products and asking for a pending purchase accept a delegate too, but must not take
  // results away from the buyer that is waiting for them.
  bridge()->loadProducts(&second);
  bridge()->getAnyPendingTransaction(&second);
  EXPECT_EQ(bridge()->getDelegate(), &first);
  bridge()->consumePendingItems(&second);
  EXPECT_EQ(bridge()->getDelegate(), &second);
}

TEST_F(KWInAppRequestTest, ConfigureProductsPassesEveryIdAsAStringArray) {
  KWRef<KWArray> ids = KWRef<KWArray>::adopt(new KWArray());
  // The temporary reference ends with this statement, so the array has to hold its own for the
  // value to be there when the ids are passed on.
  ids->addValue(KWMakeRef<KWString>("gems_100").get());
  // The odd value keeps its slot, so the Java side receives as many entries as the list has and
  // the later ids do not shift.
  ids->addValue(KWMakeRef<KWInt>(7).get());  // not a text: passes as ""
  ids->addValue(KWMakeRef<KWString>("coins_500").get());
  bridge()->configureProducts(ids.get());
  EXPECT_EQ(script().last("configureProducts").args, (jni::Args{jni::Strings{"gems_100", "", "coins_500"}}));

  // An empty list is a real request and reaches Java as an empty array, unlike the null list
  // below, which makes no call.
  bridge()->configureProducts(KWMakeRef<KWArray>().get());
  EXPECT_EQ(script().last("configureProducts").args, (jni::Args{jni::Strings{}}));

  // Two calls are already recorded from above; without clearing them the count of zero could not
  // hold.
  script().clearCalls();
  bridge()->configureProducts(nullptr);
  EXPECT_EQ(script().count("configureProducts"), 0u);
}

// Both answers are needed. An item without its check point counts as nothing pending, and so does
// a check point without an item.
TEST_F(KWInAppRequestTest, PendingPurchaseNeedsAnItemAndItsCheckPoint) {
  const struct {
    const char* item;
    bool checkPoint;
    const char* expected;
  } cases[] = {
      {"", true, ""},
      {"gems_100", false, ""},
      {"gems_100", true, "gems_100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.item) + (c.checkPoint ? " at its check point" : ""));
    script().setReturn(kInApp, "getPendingBuyItem", std::string(c.item));
    script().setReturn(kInApp, "getCheckPoint", c.checkPoint);
    // The answer is the return value, so the query works with no delegate at all.
    EXPECT_EQ(bridge()->getAnyPendingTransaction(nullptr), c.expected);
  }
  EXPECT_TRUE(os::testing::logContains("getAnyPendingTransaction prevBuy is gems_100 with check point"));
}

TEST_F(KWInAppRequestTest, MissingJavaMethodsMakeRequestsDoNothing) {
  for (const char* method : {"buyProduct", "removeBuyPending", "consumePendingItems",
                             "checkAndAwardNextPendingTransaction", "configureProducts", "getPendingBuyItem",
                             "getCheckPoint"})
    script().removeMethod(kInApp, method);
  script().clearCalls();
  RecordingPurchaseDelegate delegate;
  bridge()->buyProductWithIdentifier("gems_100", &delegate);
  bridge()->finishProductBuy();
  bridge()->consumePendingItems(&delegate);
  bridge()->checkAndAwardNextPendingTransaction();
  bridge()->configureProducts(KWMakeRef<KWArray>().get());
  // With the Java methods gone the query reads as nothing pending; it reports no error that a
  // caller could act on.
  EXPECT_EQ(bridge()->getAnyPendingTransaction(&delegate), "");
  EXPECT_TRUE(script().calls().empty());
  EXPECT_EQ(bridge()->getPendingReceiptData(), "");
  EXPECT_EQ(bridge()->getPendingTransactionId(), "");
}

TEST_F(KWInAppRequestTest, MissingPartnerMethodsMakePartnerRequestsDoNothing) {
  usePartnerSdk(true);
  for (const char* method : {"buyProduct", "removeBuyPending", "consumePendingItems"})
    script().removeMethod(kPartner, method);
  RecordingPurchaseDelegate delegate;
  bridge()->buyProductWithIdentifier("gems_100", &delegate);
  bridge()->finishProductBuy();
  bridge()->consumePendingItems(&delegate);
  // The Java purchase class still has its own versions of these methods, so a fallback to it would
  // work and be counted. The partner requests must end without one. The counts are unsigned, so a
  // sum of 0 means that each is 0.
  EXPECT_EQ(callsOf(kInApp, "buyProduct") + callsOf(kInApp, "removeBuyPending") +
                callsOf(kInApp, "consumePendingItems"),
            0u);
}

}  // namespace
