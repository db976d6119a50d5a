// TKTutorialManager: the step table, built in code in the current language. The rows are inserted
// in the order the guided tutorial plays them.
#include "TKTutorialManager.h"

#include "Classes/UI/TKStoryLayer/TKStoryLayer.h"
#include "Classes/UI/Tutorial/TKTutorialMessageLayer.h"
#include "Classes/UI/Tutorial/TKTutorialModel.h"
#include "Classes/UI/Tutorial/TKTutorialRacoon.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

constexpr const char* kStory = TKStoryLayer::kLayoutFile;
constexpr const char* kMessage = TKTutorialMessageLayer::kLayoutFile;
constexpr const char* kCropSeeding = "TKTutorialCropSeeding.ccbi";
constexpr const char* kRacoon = TKTutorialRacoon::kLayoutFile;
constexpr const char* kCropMultiply = "TKTutorialCropMultiply.ccbi";
constexpr const char* kChickenPurchase = "TKTutorialChickenPurchase.ccbi";
constexpr const char* kChickenFeeding = "TKTutorialChickenFeeding.ccbi";
constexpr const char* kEggCollect = "TKTutorialEggCollect.ccbi";
constexpr const char* kBreadMaker = "TKTutorialBreadMaker.ccbi";

// Filled with the game's name in the current language.
constexpr const char* kWelcomeKey = "TUTORIAL_WELCOME_NOTE";
// Followed by the build's reskin code.
constexpr const char* kDailyLoginKey = "TUTORIAL_DAILY_LOGIN_NOTE";

// A row holds text keys, not texts, so the same constant rows can be resolved again whenever the
// language changes. loadTutorialMeta turns them into the TKTutorialModel objects that the rest of
// the manager works with.
struct StepRow {
  kTutorialStep step;
  // The step setDone plays afterwards; kTutorialStepNone ends the chain. The order of the rows
  // does not link them: the bread note follows the egg collection here, yet
  // kTutorialStepCollectEggs has no successor, so the bread note has to be started separately.
  kTutorialStep next;
  // The count at which updateCounter finishes the step: with 6 the sixth harvested or seeded patch
  // ends it. Rows with 0 are ended by something other than counting, such as a touch on the
  // message box.
  int repeat;
  const char* layoutFile;
  const char* titleKey;    // null: no title
  const char* messageKey;  // null: no message
};

// The rows form two chains, from the story to the egg collection and from the bread note to the
// guest note, followed by intros that stand alone. A step needs a row here to be shown:
// performDelayedExecution returns early when getTutorialModel finds none, as for
// kTutorialStepInfoBoxShown. The successor of kTutorialStepTruckNote is also written into
// TKTutorialMessageLayer::callSetDone, so a change to that link must be made in both places.
const StepRow kStepRows[] = {
    {kTutorialStepStory, kTutorialStepWelcome, 0, kStory, nullptr, nullptr},
    {kTutorialStepWelcome, kTutorialStepHarvestIntro, 0, kMessage, nullptr, kWelcomeKey},
    {kTutorialStepHarvestIntro, kTutorialStepHarvestCrops, 0, kCropSeeding, "TUTORIAL_CROPS_HARVESTING_TITLE", nullptr},
    {kTutorialStepHarvestCrops, kTutorialStepSeedingIntro, 6, kRacoon, nullptr, "TUTORIAL_CROPS_HARVESTING_ACTION"},
    {kTutorialStepSeedingIntro, kTutorialStepSeedCrops, 0, kCropSeeding, "TUTORIAL_CROPS_SEEDING_TITLE", nullptr},
    {kTutorialStepSeedCrops, kTutorialStepGrowTimeNote, 6, kRacoon, nullptr, "TUTORIAL_CROPS_SEEDING_ACTION"},
    {kTutorialStepGrowTimeNote, kTutorialStepMultiplyIntro, 0, kMessage, nullptr, "TUTORIAL_CROPS_TAKETIME_NOTE"},
    {kTutorialStepMultiplyIntro, kTutorialStepExploreNote, 0, kCropMultiply, "TUTORIAL_CROPS_MULTIPLY_TITLE", nullptr},
    {kTutorialStepExploreNote, kTutorialStepChickenOffer, 0, kMessage, nullptr, "TUTORIAL_EXPLORE_FARM_NOTE"},
    {kTutorialStepChickenOffer, kTutorialStepBuyChickens, 0, kChickenPurchase, "TUTORIAL_CHICKEN_PURCHASE_TITLE", nullptr},
    {kTutorialStepBuyChickens, kTutorialStepFeedIntro, 3, kRacoon, nullptr, "TUTORIAL_CHICKEN_PURCHASE_ACTION"},
    {kTutorialStepFeedIntro, kTutorialStepFeedChickens, 0, kChickenFeeding, "TUTORIAL_CHICKEN_FEED_TITLE", nullptr},
    {kTutorialStepFeedChickens, kTutorialStepSpeedUpEggs, 3, kRacoon, nullptr, "TUTORIAL_CHICKEN_FEED_ACTION"},
    {kTutorialStepSpeedUpEggs, kTutorialStepEggIntro, 3, kRacoon, nullptr, "TUTORIAL_SPEED_UP_EGG_ACTION"},
    {kTutorialStepEggIntro, kTutorialStepCollectEggs, 0, kEggCollect, "TUTORIAL_EGG_COLLECT_TITLE", nullptr},
    {kTutorialStepCollectEggs, kTutorialStepNone, 3, kRacoon, nullptr, "TUTORIAL_EGG_COLLECT_ACTION"},
    {kTutorialStepBreadNote, kTutorialStepBuyBreadMaker, 0, kMessage, nullptr, "TUTORIAL_BREAD_MAKING_NOTE"},
    {kTutorialStepBuyBreadMaker, kTutorialStepSpeedUpConstruction, 1, kRacoon, nullptr, "TUTORIAL_BUY_BREAD_MAKER_ACTION"},
    {kTutorialStepSpeedUpConstruction, kTutorialStepRemoveCover, 1, kRacoon, nullptr,
     "TUTORIAL_SPEEDUP_MAKER_CONSTRUCTION_ACTION"},
    {kTutorialStepRemoveCover, kTutorialStepBreadMakerIntro, 1, kRacoon, nullptr, "TUTORIAL_REMOVE_MAKER_COVER_ACTION"},
    {kTutorialStepBreadMakerIntro, kTutorialStepQueueBread, 0, kBreadMaker, "TUTORIAL_BREAD_MAKER_TITLE", nullptr},
    {kTutorialStepQueueBread, kTutorialStepSpeedUpBread, 1, kRacoon, nullptr, "TUTORIAL_BREAD_MAKING_ACTION"},
    {kTutorialStepSpeedUpBread, kTutorialStepTruckArrival, 1, kRacoon, nullptr, "TUTORIAL_BREAD_SPEED_UP_ACTION"},
    {kTutorialStepTruckArrival, kTutorialStepTruckNote, 0, "", nullptr, nullptr},
    {kTutorialStepTruckNote, kTutorialStepOrdersBoardNote, 0, kMessage, nullptr, "TUTORIAL_TRUCK_ARRIVAL_NOTE"},
    {kTutorialStepOrdersBoardNote, kTutorialStepShipOrder, 0, kMessage, nullptr, "TUTORIAL_ORDER_BOARD_INFO_NOTE"},
    {kTutorialStepShipOrder, kTutorialStepShippedNote, 1, kRacoon, nullptr, "TUTORIAL_ORDER_BOARD_TAP_ACTION"},
    {kTutorialStepShippedNote, kTutorialStepWaitForTruck, 0, kMessage, nullptr, "TUTORIAL_ORDER_SHIP_NOTE"},
    {kTutorialStepWaitForTruck, kTutorialStepCollectTruck, 1, kRacoon, nullptr, "TUTORIAL_TRUCK_RETURN_WAIT_ACTION"},
    {kTutorialStepCollectTruck, kTutorialStepThankYou, 1, kRacoon, nullptr, "TUTORIAL_TRUCK_COLLECT_ACTION"},
    {kTutorialStepThankYou, kTutorialStepGuestNote, 0, kMessage, nullptr, "TUTORIAL_THANK_YOU_NOTE"},
    {kTutorialStepGuestNote, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_GUEST_USER_NOTE"},
    {kTutorialStepDailyLoginNote, kTutorialStepNone, 0, kMessage, nullptr, kDailyLoginKey},
    {kTutorialStepRegistrationIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_REGISTRATION_INTRO"},
    {kTutorialStepRegistrationReminder, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_REGISTRATION_REAMAINDER"},
    {kTutorialStepRoadsideShopIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_SHOP_INTRO"},
    {kTutorialStepAdjustPrice, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_SHOP_ADJUST_PRICE"},
    {kTutorialStepPostSale, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_SHOP_POST_SALE"},
    {kTutorialStepNewspaperAdIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_NEWSPAPER_AD_INTRO"},
    {kTutorialStepFriendsIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_SOCIAL_FRIEND_INTRO"},
    {kTutorialStepFollowersIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_SOCIAL_FOLLOWER_INTRO"},
    {kTutorialStepVisitLike, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_VISITING_LIKE"},
    {kTutorialStepAchievementsIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_ACHIEVEMENT_INTRO"},
    {kTutorialStepTrainOrdersIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_TRAIN_ORDERS_INTRO"},
    // A format filled with the withered tree's harvest count when it is shown.
    {kTutorialStepDeadTreeIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_DEAD_TREE_INTRO"},
    {kTutorialStepGiftCatalogIntro, kTutorialStepNone, 0, kMessage, nullptr, "TUTORIAL_GIFT_CATALOG_INTRO"},
};

// The null test lets a row leave out its title or message: the model then gets an empty string and
// the locale manager is not asked.
std::string localised(const char* key) {
  return key ? KWLocaleManager::sharedInstance()->getValueForKey(key) : std::string();
}

// Two rows need more than a plain lookup and are caught before it. The result is stored in the
// model as finished text, so a change of language shows up after loadTutorialMeta has run again.
std::string messageOf(const StepRow& row) {
  if (row.step == kTutorialStepWelcome) {
    // The name is looked up by the loader's current language code, while the sentence around it
    // comes from the locale manager. Both have to be on the new language before the table is
    // rebuilt, or the note mixes two languages.
    const std::string gameName = VGGameConfig::sharedInstance()->getLocalizedGameName(
        VGGameLoader::sharedInstance()->getCurrentLanguageCode());
    return KWLocaleManager::formatText(localised(kWelcomeKey), {gameName});
  }
  if (row.step == kTutorialStepDailyLoginNote) {
    // The code is appended without a separator, so a code of "AB" would look up
    // TUTORIAL_DAILY_LOGIN_NOTEAB. A build with a new code therefore needs a text under its own
    // key.
    const std::string key = std::string(kDailyLoginKey) + VGGameConfig::sharedInstance()->getGameReskinCode();
    return localised(key.c_str());
  }
  return localised(row.messageKey);
}

}  // namespace

// Can be called again at any time to change the language. The models are replaced rather than
// updated, so a row lent by getTutorialModel must not be kept across this call.
void TKTutorialManager::loadTutorialMeta() {
  // The map is created once and reused, so the pointer given out by getStepTable stays the same
  // after a rebuild. adopt takes over the reference that new returns instead of adding a second
  // one.
  if (!stepTable) stepTable = KWRef<KWMapI>::adopt(new KWMapI());
  stepTable->emptyMap();
  for (const StepRow& row : kStepRows) {
    // This reference is given up at the end of the loop turn, so the model lives on through the
    // one the map holds.
    KWRef<TKTutorialModel> model = KWRef<TKTutorialModel>::adopt(
        new TKTutorialModel(row.step, row.next, row.repeat, row.layoutFile, messageOf(row), localised(row.titleKey)));
    stepTable->setKeyValue(row.step, model.get());
  }
}

// The cast is unchecked and relies on loadTutorialMeta putting nothing but TKTutorialModel objects
// into the map. Before the first load there is no table and the answer is null, the same as for a
// step without a row.
TKTutorialModel* TKTutorialManager::getTutorialModel(int step) const {
  return stepTable ? static_cast<TKTutorialModel*>(stepTable->getValueForKey(step)) : nullptr;
}
