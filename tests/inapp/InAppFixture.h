// Shared set-up of the purchase tests: the posting fixture (scripted Java side, signed
// configuration, player u77, the farm scene on the manual clock), an in-app store written by the
// catalogue builder, the server clock, a requester that records what the overlay tells it, and
// helpers that deliver the store's results through the scripted purchase bridge.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCWrapper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbManager.h"
#include "tests/support/ServerClock.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/InAppPurchase/TKInAppOffersManager.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/InAppPurchase/TKInAppOverlayDelegate.h"
#include "Classes/Catalogue/Configuration/TKVGConfigurationStore.h"
#include "Classes/Catalogue/Configuration/TKVGInAppItem.h"
#include "virtual_goods/catalogue/VGItem.h"
#include "platform/engine/LabelTTF.h"
#include "platform/java/InAppHelper.h"
#include "platform/java/TesseraInAppHelper.h"
#include "tests/posting/PostingFixture.h"

namespace inapptests {

constexpr int64_t kNow = 1800000000;

// One pack row of the in-app store.
struct Pack {
  int category;  // 1 gems, 2 coins, 11 charity
  int id;
  const char* bundle;
  int points;
  int order = 0;
  const char* saleSkus = "";
  const char* price = "0.99";
  const char* rewarded = "[]";
  const char* minVersion = "1.0";
  const char* maxVersion = "-1";
  const char* saleValues = "{}";
};

// Records what the overlay tells a requester, in order.
class Requester : public engine::Ref, public TKInAppOverlayDelegate {
 public:
  void inAppFailedForIdentifier() override { heard.push_back("failed"); }
  void inAppSuccessForIdentifier() override { heard.push_back("success"); }
  void inAppSuccessForIdentifierBeforeForcePost() override { heard.push_back("credited"); }
  std::string said() const {
    std::string out;
    for (const std::string& word : heard) out += (out.empty() ? "" : ",") + word;
    return out;
  }
  std::vector<std::string> heard;
};

inline std::string partnerConfig() {
  return withKey(postingtests::postingConfig(), "tessera", R"({"enabled": true, "app_id": "tx-1"})");
}

class InAppTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    savedHooks_ = TKAnalyticsHooks::shared();
    // Analytics events reach the partner SDK, where the tests read them.
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
    TKAnalyticsHooks::shared().commonFieldsR = []() -> KWMap* { return new KWMap(); };
    testsupport::synchroniseServerClock(kNow);
    user()->setCoins(10);
    user()->setBucks(2);
    const std::string texts = app.writeFile(
        "texts.json", R"({"INAPP_CREDIT_MSG": "You got %d %s", "GEMS": "gems", "COINS_TEXT": "coins",
                        "IN_APP_SALE_TEXT": "%d%% off", "IN_APP_BONUS_TEXT": "+%d%%"})");
    KWLocaleManager::sharedInstance()->configure(texts);
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    KWLocaleManager::purgeSharedInstance();
    VGObject::freeAccessMap();
    PostingTest::TearDown();
  }

  // The ids of the analytics events sent so far.
  std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams")) out.push_back(call.args[0].asString());
    return out;
  }
  bool sentEvent(const std::string& id) {
    for (const std::string& event : events())
      if (event == id) return true;
    return false;
  }

  // The last fetch to the game-server path (an empty record when none went there).
  javaside::JavaCall lastFetchTo(const std::string& path) {
    javaside::JavaCall found;
    for (const javaside::JavaCall& call : script().calls("fetch"))
      if (call.args[0].asString() == std::string(postingtests::kGameServer) + path) found = call;
    return found;
  }
  // Answers the last post to the path with a signed success envelope.
  void answerPostTo(const std::string& path) {
    javaside::JavaCall post = lastFetchTo(path);
    ASSERT_FALSE(post.args.empty()) << "no post to " << path;
    const std::string body = R"({"Required": {"status": true, "statusCode": 0, "time": 1800000000}, "Response": {}})";
    script().answerFetch(post.args[3].asInt(), body, sha(std::string(kTestRequestSalt) + body));
    drain();
  }
  void failPostTo(const std::string& path) {
    javaside::JavaCall post = lastFetchTo(path);
    ASSERT_FALSE(post.args.empty()) << "no post to " << path;
    script().failFetch(post.args[3].asInt(), 2);
    drain();
  }
  // The transaction ids a post to the path carried.
  std::string postedTransactions(const std::string& path) {
    javaside::JavaCall post = lastFetchTo(path);
    if (post.args.empty()) return "(no post)";
    KWRef<KWMap> body = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(post.args[1].asString()));
    KWObject* ids = body ? body->getValueForKey("transactions_data") : nullptr;
    return ids ? KWJsonUtil::getStringFromArray(static_cast<KWArray*>(ids)) : "(none)";
  }

  TKAnalyticsHooks savedHooks_;

  static TKUser* user() { return state()->getUser(); }
  static TKInAppOverlay* overlay() { return TKInAppOverlay::sharedInstance(); }

  // Writes and reads the in-app store with the categories given (each gets a table) and the packs,
  // then lets the overlay read it again.
  void writeStore(const std::vector<Pack>& packs, const std::vector<int>& categories = {1, 2, 11}) {
    const std::string path = app.folder() + "2.sqlite";
    {
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(2, "Configuration", "1,2,0,0");
      b.categoriesTable(2);
      const std::string columns =
          farmtest::ownColumnDeclarations<TKVGInAppItem, VGItem>({kVGLangugaeCodeEnglish});
      for (int category : categories) {
        b.category(2, category, ("cat" + std::to_string(category)).c_str(), false, "1,4,0,0");
        b.itemsTable(2, category, "items", columns);
      }
      for (const Pack& p : packs) {
        if (std::find(categories.begin(), categories.end(), p.category) == categories.end()) continue;
        b.sql("INSERT INTO store2cat" + std::to_string(p.category) +
              "items (_id, _name, bundle_identifier, points, value, type, display_order, available_sale_sku, "
              "min_version, max_version, available_sale_values, rewarded_items) VALUES (" +
              std::to_string(p.id) + ", " + farmtest::CatalogueBuilder::quote(p.bundle) + ", " +
              farmtest::CatalogueBuilder::quote(p.bundle) + ", " + std::to_string(p.points) + ", " +
              farmtest::CatalogueBuilder::quote(p.price) + ", " + std::to_string(p.category) + ", " +
              std::to_string(p.order) + ", " + farmtest::CatalogueBuilder::quote(p.saleSkus) + ", " + p.minVersion +
              ", " + p.maxVersion + ", " + farmtest::CatalogueBuilder::quote(p.saleValues) + ", " +
              farmtest::CatalogueBuilder::quote(p.rewarded) + ")");
      }
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGConfigurationStore>(path, 2);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    overlay()->populateInAppItems();
  }

  // The standard packs: coins_100 (100 coins, sale product at 25), gems_10, and a charity bundle
  // with two items.
  void writeStandardStore() {
    writeStore({{2, 1, "coins_100", 100, 1, "25", "1.99", "[]", "1.0", "-1", R"({"25": 1.49})"},
                {1, 1, "gems_10", 10, 1},
                {11, 1, "charity_5", 5, 1, "", "4.99", R"(["1_4_7", "1_4_8"])"}});
  }

  // An offer on the packs from now for an hour: item key to {rate, offer_type}.
  static void offer(const std::string& offerData, int64_t start = kNow, int64_t end = kNow + 3600) {
    KWRef<KWMap> config = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(
        R"({"start_time": )" + std::to_string(start) + R"(, "end_time": )" + std::to_string(end) +
        R"(, "offer_data": )" + offerData + "}"));
    TKInAppOffersManager::sharedInstance()->populate(config.get());
  }

  // The store's consumption of a bought product, as the Java side reports it.
  void consume(const std::string& productId, const std::string& orderId = "GPA.7") {
    javaside::InAppHelper::postConsumeSuccessful(
        0, R"({"productId": ")" + productId + R"(", "orderId": ")" + orderId + R"(", "transactionTimeStamp": "86400"})");
  }
  // Purchased and consumed, then the frames until the forced post goes out.
  void buyAndConsume(const std::string& productId, Requester& requester) {
    overlay()->buyItem(productId, &requester);
    javaside::InAppHelper::postPurchaseSuccessful(0, productId);
    consume(productId);
    app.step(4);
  }

  size_t postsTo(const std::string& path) {
    size_t n = 0;
    for (const javaside::JavaCall& call : script().calls("fetch")) n += call.args[0].asString() == std::string(postingtests::kGameServer) + path;
    return n;
  }

  // The text of the result message shown on the HUD, or "(none)".
  std::string shownMessage() {
    auto* alert = app.find<TKAlertLayer>();
    if (!alert || !alert->messageLabel_) return "(none)";
    return alert->messageLabel_->getString();
  }

  int javaCalls(const char* method) { return static_cast<int>(script().count(method)); }
};

}  // namespace inapptests
