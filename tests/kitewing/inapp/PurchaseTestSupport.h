// A purchase overlay that records what the purchase bridge tells it, and a fixture with the
// scripted Java side and a build configuration whose partner switch the test chooses.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCTransaction.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapperDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "tests/support/ScriptedJavaFixture.h"
#include "platform/java/InAppHelper.h"
#include "platform/java/TesseraInAppHelper.h"

// Stands in for the game side of in-app purchases, so a test can see what the purchase bridge
// reports. Each override of the recording delegate turns its call into one event through a private
// helper that appends to a public list, so the list keeps the order of the calls. The fixture
// scripts the Java side, starts with the partner switch off and counts calls per Java class, so a
// test can tell which helper was used.
struct PurchaseEvent {
  std::string operation;
  KWRef<KWInAppCTransaction> transaction;  // the delegate's reference, released with the event
  int32_t count = 0;
};

class RecordingPurchaseDelegate : public KWInAppCWrapperDelegate {
 public:
  void productsLoadedSuccessfully() override { add("productsLoadedSuccessfully"); }
  void failedToLoadProducts() override { add("failedToLoadProducts"); }
  void productPurchasedSuccessfully(KWInAppCTransaction* t) override { add("productPurchasedSuccessfully", t); }
  void failedToPurchaseProduct(KWInAppCTransaction* t) override { add("failedToPurchaseProduct", t); }
  void productConsumedSuccessfully(KWInAppCTransaction* t) override { add("productConsumedSuccessfully", t); }
  void failedToConsumeProduct(KWInAppCTransaction* t) override { add("failedToConsumeProduct", t); }
  void onAddCoins(int32_t count) override { add("onAddCoins", nullptr, count); }
  void onAddGems(int32_t count) override { add("onAddGems", nullptr, count); }
  void awardCurrency(KWInAppCTransaction* t) override { add("awardCurrency", t); }
  void awardFreeCurrency(KWInAppCTransaction* t) override { add("awardFreeCurrency", t); }
  void inAppShowProgress() override { add("inAppShowProgress"); }
  void inAppHideProgress() override { add("inAppHideProgress"); }
  void inAppFlowStarted() override { add("inAppFlowStarted"); }
  void inAppFlowEnded() override { add("inAppFlowEnded"); }
  void setBundleString(const std::string&) override { add("setBundleString"); }

  std::vector<PurchaseEvent> events;

  // The only event so far (a failure when there is not exactly one).
  const PurchaseEvent& only() const {
    // A fatal assertion would need a void function, so this check carries on and the code below
    // must cope with an empty list.
    EXPECT_EQ(events.size(), 1u);
    // Static, because the function returns a reference that has to outlive the call.
    static const PurchaseEvent none;
    return events.empty() ? none : events.front();
  }

 private:
  void add(const char* operation, KWInAppCTransaction* t = nullptr, int32_t count = 0) {
    // adopt takes over the reference that came with t without adding one, so an override must not
    // release t as well.
    events.push_back(PurchaseEvent{operation, KWRef<KWInAppCTransaction>::adopt(t), count});
  }
};

class PurchaseFixture : public testsupport::ScriptedJavaFixture {
 protected:
  void SetUp() override {
    ScriptedJavaFixture::SetUp();
    usePartnerSdk(false);
  }

  static void usePartnerSdk(bool on) {
    // The switched-off form leaves out the whole tessera section instead of setting enabled to
    // false.
    installSharedGameConfig(on ? R"({"game_name": "Hollowmere", "tessera": {"enabled": true, "app_id": "tx-1"}})"
                               : R"({"game_name": "Hollowmere"})");
  }

  // Calls of one method of one class.
  size_t callsOf(const char* classPath, const char* method) {
    size_t n = 0;
    // The script is asked by method name, so the class is compared here; a match adds 1, anything
    // else 0.
    for (const javaside::JavaCall& call : script().calls(method)) n += call.classPath == classPath;
    return n;
  }

  KWInAppCWrapper* bridge() { return KWInAppCWrapper::sharedInstance(); }
};
