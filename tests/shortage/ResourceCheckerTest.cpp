// The resource checker: price checks and the popups they open, payments with the gem shortcut,
// goods checks with the last-crop test and the popup gate, and taking goods.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShortageFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWBool.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWDouble.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWIntU.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWShort.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/UI/TKNotEnoughCurrencyPopUp.h"
#include "Classes/UI/Operations/TKOperation.h"
#include "Classes/Storage/TKResourceChecker.h"
#include "Classes/UI/StoragePopUp/TKResourceNeedPopUpLayer.h"
#include "Classes/Storage/TKResourceNeededInfo.h"
#include "Classes/UI/TKUseLastCrop.h"
#include "platform/engine/LabelTTF.h"

namespace shortagetest {
namespace {

// These have to equal the tags under which the popups are added to the HUD, because shownTag and
// shown find a popup by its tag alone.
constexpr int kNotEnoughTag = 10006;
constexpr int kMissingTag = 10007;
constexpr int kLastCropTag = 10008;

// Checks go out through checker() and are judged by what the HUD, the player's balances and the
// storage look like afterwards. The firstRecord helper reaches into the open missing-resources
// popup to see what it was told to ask for.
class ResourceChecker : public ShortageTest {
 protected:
  // Builds a new checker around the same layer on each call, so a payment or deduction in these
  // tests cannot lean on state left in the checker by an earlier check.
  KWRef<TKResourceChecker> checker() { return KWRef<TKResourceChecker>::adopt(new TKResourceChecker(layer.get())); }
  // The tag of the one shortage popup on the HUD, 0 for none.
  int shownTag() {
    int found = 0;
    // The loop goes through all three tags instead of stopping at the first hit, so that a second
    // popup open at the same time fails the test.
    for (int tag : {kNotEnoughTag, kMissingTag, kLastCropTag}) {
      if (hud->getChildByTag(tag)) {
        EXPECT_EQ(found, 0) << "two shortage popups";
        found = tag;
      }
    }
    return found;
  }
  TKResourceNeededInfo* firstRecord() {
    auto* popUp = shown<TKResourceNeedPopUpLayer>(kMissingTag);
    // Gives null when the popup is closed or has no records, so callers assert on the result
    // before reading it.
    if (!popUp || popUp->getRecords()->count() == 0) return nullptr;
    return dynamic_cast<TKResourceNeededInfo*>(popUp->getRecords()->getValueAtIndex(0));
  }
};

TEST_F(ResourceChecker, PriceChecksAnswerAndOpenTheMatchingPopup) {
  // The three record fields are compared only in rows that open the missing-resources popup. With
  // 100 coins asked and 40 held, the record counts 60 and 3 gems cover the whole gap. With 5
  // vouchers asked and 2 held, it counts 3 and carries 60 gems, which is what a single missing
  // voucher costs in the payment test below.
  struct Case {
    const char* name;
    int price;
    kGPremiumItemType currency;
    // The two flags work separately: with coins short, coinShortcut alone is enough to open the
    // missing-resources popup, and it wins over showPopup when both are set. A voucher shortage
    // opens that popup with both flags off.
    bool showPopup;
    bool coinShortcut;
    bool expected;
    int tag;  // the popup opened, 0 for none
    const char* recordKey;
    int recordCount;
    int recordGems;
  };
  // The player holds 40 coins, 7 gems and 2 vouchers.
  const Case cases[] = {
      {"coins short, popup", 100, kGPremiumItemTypeCoins, true, false, false, kNotEnoughTag, "", 0, 0},
      {"coins short, shortcut", 100, kGPremiumItemTypeCoins, true, true, false, kMissingTag, "2_2_1", 60, 3},
      {"coins short, shortcut only", 100, kGPremiumItemTypeCoins, false, true, false, kMissingTag, "2_2_1", 60, 3},
      {"coins short, silent", 100, kGPremiumItemTypeCoins, false, false, false, 0, "", 0, 0},
      {"coins held exactly", 40, kGPremiumItemTypeCoins, true, true, true, 0, "", 0, 0},
      {"vouchers short, silent asked", 5, kGPremiumItemTypeVouchers, false, false, false, kMissingTag, "99_99_99", 3,
       60},
      {"vouchers held", 2, kGPremiumItemTypeVouchers, true, false, true, 0, "", 0, 0},
      {"gems short, silent", 10, kGPremiumItemTypeGems, false, false, false, 0, "", 0, 0},
      {"gems short, popup", 10, kGPremiumItemTypeGems, true, false, false, kNotEnoughTag, "", 0, 0},
      {"gems held", 7, kGPremiumItemTypeGems, true, false, true, 0, "", 0, 0},
      {"other currency", 1, kGPremiumItemTypeTrainPoints, true, true, false, 0, "", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A popup left from the row before would still be found by its tag and counted as this row's
    // result.
    manager->removeAllPopUps();
    user->setCoins(40);
    user->setBucks(7);
    // Vouchers are changed here by adding and subtracting, so the whole balance is taken off
    // first. That way each row starts from exactly 2, whatever was there before.
    user->updateVouchers(kGArithmaticOperationTypeSubtract, user->getVouchers());
    user->updateVouchers(kGArithmaticOperationTypeAdd, 2);
    EXPECT_EQ(checker()->canPurchaseItemWithPrice(c.price, c.currency, c.showPopup, c.coinShortcut), c.expected);
    EXPECT_EQ(shownTag(), c.tag);
    if (c.tag == kNotEnoughTag) {
      auto* popUp = shown<TKNotEnoughCurrencyPopUp>(kNotEnoughTag);
      ASSERT_NE(popUp, nullptr);
      // The popup has to carry the currency that was short, since its buy button later opens the
      // currency shop on that tab.
      EXPECT_EQ(popUp->getBuyType(), c.currency);
    }
    if (c.tag == kMissingTag) {
      TKResourceNeededInfo* record = firstRecord();
      ASSERT_NE(record, nullptr);
      EXPECT_EQ(record->getRequireItemKey(), c.recordKey);
      EXPECT_EQ(record->getRequireItemCount(), c.recordCount);
      EXPECT_EQ(record->getCurrency(), c.recordGems);
    }
    // A check never spends.
    EXPECT_EQ(user->getCoins(), 40);
    EXPECT_EQ(user->getBucks(), 7);
    EXPECT_EQ(user->getVouchers(), 2);
  }
}

// Each currency gets one check and one payment with a price of -5. Both flags are on, so a popup
// would be free to open if the negative price were treated as an ordinary shortage.
TEST_F(ResourceChecker, NegativePriceIsRefusedReportedAndChangesNothing) {
  for (kGPremiumItemType currency : {kGPremiumItemTypeCoins, kGPremiumItemTypeGems, kGPremiumItemTypeVouchers}) {
    EXPECT_FALSE(checker()->canPurchaseItemWithPrice(-5, currency, true, true));
    checker()->performPurchaseActionWithPrice(-5, currency, "SHOP", true);
  }
  EXPECT_EQ(shownTag(), 0);
  // Neither this test nor ShortageTest::SetUp sets these balances; they are what the player starts
  // with. A price of -5 that was simply subtracted would have raised them.
  EXPECT_EQ(user->getCoins(), 120);
  EXPECT_EQ(user->getBucks(), 7);
  EXPECT_EQ(user->getVouchers(), 0);
  // Six calls go in, but three quit requests and three events are expected in total, so a change
  // that makes both the check and the payment report would fail here.
  EXPECT_EQ(script().count("quitGame"), 3u);
  const std::vector<std::string> sent = events();
  EXPECT_EQ(std::count(sent.begin(), sent.end(), "GAMEHACK"), 3);
  EXPECT_TRUE(currencyLog().empty());
}

// A payment made with the shortcut has two parts: gems for what is missing, then whatever is held
// of the asked currency. The log shows both the amounts and their order.
TEST_F(ResourceChecker, PaymentsTakeThePriceAndBuyTheShortageWithGems) {
  struct Case {
    const char* name;
    int amount;
    kGPremiumItemType currency;
    bool shortcut;
    int coins, gems, vouchers;  // held before
    int coinsAfter, gemsAfter, vouchersAfter;
    std::vector<std::string> log;
  };
  // In the first row 100 coins are due and 40 are held. The 60 missing cost 3 gems, so 7 gems
  // become 4, and then the 40 coins go to 0. In the voucher row one of 3 is missing, so 100 gems
  // become 40 and the 2 held vouchers are spent. The gem part is logged first, with SHORTCUT added
  // to the reason.
  const Case cases[] = {
      {"coin shortcut", 100, kGPremiumItemTypeCoins, true, 40, 7, 0, 0, 4, 0, {"-3 SHOPSHORTCUT", "-40 SHOP"}},
      {"coins enough", 30, kGPremiumItemTypeCoins, true, 40, 7, 0, 10, 7, 0, {"-30 SHOP"}},
      {"voucher shortage", 3, kGPremiumItemTypeVouchers, true, 0, 100, 2, 0, 40, 0, {"-60 SHOPSHORTCUT", "-2 SHOP"}},
      {"gems", 5, kGPremiumItemTypeGems, false, 0, 7, 0, 0, 2, 0, {"-5 SHOP"}},
      {"no currency", 5, static_cast<kGPremiumItemType>(0), true, 40, 7, 0, 40, 7, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    user->setCoins(c.coins);
    user->setBucks(c.gems);
    user->updateVouchers(kGArithmaticOperationTypeSubtract, user->getVouchers());
    user->updateVouchers(kGArithmaticOperationTypeAdd, c.vouchers);
    // The log keeps growing over the whole test, so its length is noted before the payment.
    // Reading it also lets the clock run, so records still on their way from the set-up lines
    // arrive before the count is taken.
    const size_t before = currencyLog().size();
    checker()->performPurchaseActionWithPrice(c.amount, c.currency, "SHOP", c.shortcut);
    EXPECT_EQ(user->getCoins(), c.coinsAfter);
    EXPECT_EQ(user->getBucks(), c.gemsAfter);
    EXPECT_EQ(user->getVouchers(), c.vouchersAfter);
    std::vector<std::string> log = currencyLog();
    // This trims a copy, so the fixture's own log stays whole and the next row's count still fits
    // it.
    log.erase(log.begin(), log.begin() + static_cast<long>(before));
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(ResourceChecker, CropKeysAreStoreThreeCategoryTwo) {
  // The parts of a key have to be compared whole. The key 3_21_1 starts with the characters 3_2
  // but its category is 21, and 32_1 has the right digits without the separator between them, so a
  // plain prefix test would get such keys wrong.
  const std::pair<const char*, bool> cases[] = {{"3_2_1", true}, {"3_2_17", true}, {"3_1_1", false},
                                                {"2_2_1", false}, {"32_1", false},   {"3_21_1", false},
                                                {"", false},      {"3", false}};
  for (const auto& c : cases) EXPECT_EQ(TKResourceChecker::isCropKey(c.first), c.second) << c.first;
}

// The last-crop warning appears when some of a needed crop is held, the need would use all of it,
// and none is growing. The check then answers false even if the amount held is enough, because the
// player has to confirm first.
TEST_F(ResourceChecker, GoodsChecksOpenTheLastCropWarningOrTheMissingPopup) {
  struct Case {
    const char* name;
    int wheatHeld;
    bool wheatGrowing;
    int wheatNeeded;
    int breadNeeded;
    bool skip;
    bool expected;
    int tag;
    int firstCount;  // of the first record shown
  };
  // For 3 wheat needed, holding 3 or 2 brings the warning, holding 5 passes because 2 would
  // remain, and holding 0 goes straight to the missing-resources popup with a count of 3. In the
  // row that also lacks 2 bread the warning still comes first.
  const Case cases[] = {
      {"last units of a crop", 3, false, 3, 0, false, false, kLastCropTag, 0},
      {"one short of the last units", 2, false, 3, 0, false, false, kLastCropTag, 1},
      {"warning off", 3, false, 3, 0, true, true, 0, 0},
      {"growing somewhere", 3, true, 3, 0, false, true, 0, 0},
      {"none held", 0, false, 3, 0, false, false, kMissingTag, 3},
      {"more held than needed", 5, false, 3, 0, false, true, 0, 0},
      {"warning wins over other shortages", 3, false, 3, 2, false, false, kLastCropTag, 0},
      {"a good short", 5, false, 3, 2, false, false, kMissingTag, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->removeAllPopUps();
    // hold asserts that adding succeeds, so rows that hold no wheat skip it altogether.
    if (c.wheatHeld) hold(kWheat, c.wheatHeld);
    if (c.wheatGrowing) growOnSomePatch(kWheat);
    KWRef<KWMap> need = needs({{kWheat, c.wheatNeeded}});
    // Bread goes into the map only when the row needs some, which leaves the other rows with wheat
    // as their single need.
    if (c.breadNeeded) need->setKeyValue(kBread, KWMakeRef<KWInt>(c.breadNeeded).get());
    EXPECT_EQ(checker()->checkResourcesAvailablity(need.get(), "default_msg", c.skip), c.expected);
    EXPECT_EQ(shownTag(), c.tag);
    if (c.tag == kMissingTag) {
      ASSERT_NE(firstRecord(), nullptr);
      EXPECT_EQ(firstRecord()->getRequireItemCount(), c.firstCount);
    }
    if (c.tag == kLastCropTag) {
      auto* warning = shown<TKUseLastCrop>(kLastCropTag);
      ASSERT_NE(warning, nullptr);
      // The warning must keep the very map the caller passed in, since confirming it checks those
      // needs again.
      EXPECT_EQ(warning->getNeeds(), need.get());
    }
    // Nothing is taken by a check.
    EXPECT_EQ(storage()->getCountForKey(kWheat), c.wheatHeld);
    // Storage and the farm's seed counts outlive the row. Wheat left behind would change the next
    // row's held amount, and a seed count left at 1 would suppress its warning.
    if (c.wheatHeld) storage()->consumeItemForKey(kWheat, c.wheatHeld, engine::Point());
    if (c.wheatGrowing) TKGameState::sharedGameState()->getOwnFarmManager()->getCurrentFarm()->updateseedCountForCrop(kWheat, -1);
  }
}

// One bread is held for the check and 2 more are added before the deduction. A count that is
// understood as 2 gives a shortage of 1 and leaves 3 - 2 = 1; a count that is ignored passes the
// check and leaves all 3.
TEST_F(ResourceChecker, NeededCountsComeFromAnyIntegerBoxAndNothingElse) {
  struct Case {
    const char* name;
    KWRef<KWObject> count;
    // The trailing underscore is needed because short is a keyword.
    bool short_;  // with one bread held
    int left;     // bread held after the needs are taken
  };
  // Integer boxes of different widths must count alike. The value 2^40 does not fit in 32 bits and
  // is treated as no need at all, as are the real, text and bool boxes, even though 2.0 and "2"
  // look like usable numbers.
  const Case cases[] = {
      {"int", KWMakeRef<KWInt>(2), true, 1},
      {"long long, as JSON gives", KWMakeRef<KWLongLong>(2), true, 1},
      {"short", KWMakeRef<KWShort>(2), true, 1},
      {"unsigned", KWMakeRef<KWIntU>(2u), true, 1},
      {"long", KWMakeRef<KWLong>(2), true, 1},
      {"beyond 32 bits", KWMakeRef<KWLongLong>(int64_t{1} << 40), false, 3},
      {"real", KWMakeRef<KWDouble>(2.0), false, 3},
      {"text", KWMakeRef<KWString>("2"), false, 3},
      {"bool", KWMakeRef<KWBool>(true), false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->removeAllPopUps();
    hold(kBread, 1);
    KWRef<KWMap> need = KWMakeRef<KWMap>();
    // The count goes in as the boxed object itself, not through needs(), because needs() boxes its
    // counts as KWInt.
    need->setKeyValue(kBread, c.count.get());
    EXPECT_EQ(checker()->checkResourcesAvailablity(need.get(), "default_msg", false), !c.short_);
    EXPECT_EQ(shownTag(), c.short_ ? kMissingTag : 0);
    if (c.short_) {
      ASSERT_NE(firstRecord(), nullptr);
      EXPECT_EQ(firstRecord()->getRequireItemCount(), 1);
    }
    // Tops the bread up to 3, so that the deduction has enough to take in the rows where the count
    // is valid.
    hold(kBread, 2);
    checker()->deductItemsFromInventory(need.get(), engine::Point());
    EXPECT_EQ(storage()->getCountForKey(kBread), c.left);
    // Clears the rest, so that the next row again starts from the single bread it adds.
    if (c.left) storage()->consumeItemForKey(kBread, c.left, engine::Point());
  }
}

// The same path with a map that the JSON reader built, where the number is boxed by the parser and
// not by the test. Of 2 bread needed, 1 held fails and 3 held passes, and 1 is left after taking.
TEST_F(ResourceChecker, ANeedsMapReadFromJsonIsCheckedAndTaken) {
  // The map comes back as a raw pointer that the caller has to release, so adopt takes it over
  // without adding a reference.
  KWRef<KWMap> need = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"3_1_1": 2})"));
  ASSERT_TRUE(need);
  hold(kBread, 1);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(need.get(), "default_msg", false));
  hold(kBread, 2);
  EXPECT_TRUE(checker()->checkResourcesAvailablity(need.get(), "default_msg", false));
  checker()->deductItemsFromInventory(need.get(), engine::Point());
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
}

TEST_F(ResourceChecker, ClosedGateOrEmptyMessageChecksSilently) {
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kBread, 2, ""));
  EXPECT_EQ(shownTag(), 0);
  // With the gate closed a shortage must still be answered with false; only the popup is left out.
  controller->setShowShortagePopUp(false);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kBread, 2, "Need bread"));
  EXPECT_EQ(shownTag(), 0);
  // Holding exactly the 3 wheat needed would bring up the last-crop warning. With the gate closed
  // the warning stays away, but the answer is still false, so the caller cannot use up the last
  // crop unasked.
  hold(kWheat, 3);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kWheat, 3, "Need wheat"));
  EXPECT_EQ(shownTag(), 0);
  // The cast picks the overload that takes a needs map; a null map counts as not available.
  EXPECT_FALSE(checker()->checkResourcesAvailablity(static_cast<KWMap*>(nullptr), "Need", false));
}

// The text default_msg is a marker, not a message: it leaves the popup's own wording in place,
// while the other text is shown as passed.
TEST_F(ResourceChecker, MessageReplacesThePopupTextUnlessDefault) {
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kBread, 2, "Bake first"));
  auto* popUp = shown<TKResourceNeedPopUpLayer>(kMissingTag);
  ASSERT_NE(popUp, nullptr);
  EXPECT_STREQ(popUp->messageLbl_->getString(), "Bake first");
  // The first popup has to go before the second check, or the lookup by tag could return it with
  // its old text.
  manager->removeAllPopUps();
  EXPECT_FALSE(checker()->checkResourcesAvailablity(kBread, 2, "default_msg"));
  popUp = shown<TKResourceNeedPopUpLayer>(kMissingTag);
  ASSERT_NE(popUp, nullptr);
  EXPECT_STREQ(popUp->messageLbl_->getString(), "NOT_ENOUGH_RESOURCES");
}

TEST_F(ResourceChecker, DeductTakesEveryGoodOfTheNeeds) {
  hold(kBread, 3);
  hold(kWheat, 4);
  // One call takes the different goods by their own counts: 3 bread less 2 leaves 1, and 4 wheat
  // less 4 leaves none.
  checker()->deductItemsFromInventory(needs({{kBread, 2}, {kWheat, 4}, {"", 1}}).get(), engine::Point(100, 100));
  EXPECT_EQ(storage()->getCountForKey(kBread), 1);
  EXPECT_EQ(storage()->getCountForKey(kWheat), 0);
}

// A pie needs 2 wheat and 1 bread. Holding 5 wheat keeps the last-crop warning out of the way, so
// the bread is the one shortage and must be the first record.
TEST_F(ResourceChecker, OperationFormsUseTheProductInputs) {
  engine::RefPtr<TKOperation> operation = engine::RefPtr<TKOperation>::adopt(new TKOperation());
  operation->setKey(kPie);
  hold(kWheat, 5);
  EXPECT_FALSE(checker()->checkResourcesAvailablity(operation.get(), "default_msg"));
  ASSERT_NE(firstRecord(), nullptr);
  EXPECT_EQ(firstRecord()->getRequireItemKey(), kBread);
  EXPECT_EQ(firstRecord()->getRequireItemCount(), 1);
  manager->removeAllPopUps();
  hold(kBread, 1);
  EXPECT_TRUE(checker()->checkResourcesAvailablity(operation.get(), "default_msg"));
  checker()->deductItemsFromInventory(operation.get(), engine::Point());
  // The deduction reads the same inputs as the check: 5 wheat less 2 leaves 3, and the single
  // bread is used up.
  EXPECT_EQ(storage()->getCountForKey(kWheat), 3);
  EXPECT_EQ(storage()->getCountForKey(kBread), 0);
}

}  // namespace
}  // namespace shortagetest
