// The achievements popup and its rows: a row per achievement with the status line, the scroll to
// the first claimable row, the bar, the markers and the claim button by status, claiming (the
// last stage, a surplus, a row that is not claimable, the wall post), the hint of a held marker,
// the timed row's redraw, and the building's notice on closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKVGFeaturedItemProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Farm/TKGridController.h"
#include "Classes/Farm/TKUIFeaturedItem.h"
#include "Classes/Farm/TKUIObjectFactory.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Social/TKFacebookManager.h"
#include "Classes/UI/Quests/TKQuestsCell.h"
#include "Classes/UI/Quests/TKQuestsPopUp.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "QuestFixture.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TMXLayer.h"
#include "platform/engine/TableView.h"
#include "tests/support/GameConfigFixture.h"

namespace questtest {
namespace {

// Rows of the ordered list: Wheat, Shipper, Planter, Rush, Locked, and the popup tests' own
// Collector, whose last stage pays an item and whose description has no placeholder.
enum Row { kWheatRow, kShipperRow, kPlanterRow, kRushRow, kLockedRow, kCollectorRow, kRowCount };
constexpr const char* kCollector = "2_3_8";
constexpr const char* kAchievementsBuilding = "1_3_1";

// The entry uses the key both as cid and as meta_id. The extra text goes in just before the
// closing brace, so it has to bring its own leading comma, as in ', "started_at": 1700000000'.
std::string saved(const char* key, int status, int stage, int count, const char* extra = "") {
  return std::string(R"({"cid": ")") + key + R"(", "meta_id": ")" + key + R"(", "status": )" + std::to_string(status) +
         R"(, "stage": )" + std::to_string(stage) + R"(, "count": )" + std::to_string(count) + extra + "}";
}

// Tests load saved entries into the game state's manager, open the popup on it and then look at a
// row, either one the table shows or one made separately. Progress can also be loaded while the
// popup is open; a row picks it up when it is next updated.
class QuestsPopUpTest : public QuestTest {
 protected:
  // The base set-up comes first because it provides the user and the game state used here. The
  // intro's bit lies in the second flag word, whose bit 0 stands for step 32, hence the
  // subtraction.
  void SetUp() override {
    QuestTest::SetUp();
    // The popup builds its table from this ordered list; without it there is no table, as the last
    // test of the file shows.
    shown()->populateSortedVGItems();
    // The popup's intro was seen, so its box takes no touches.
    user->updateTutorialFlag2(1 << (kTutorialStepAchievementsIntro - 32));
  }
  // The base call has to come first, since the insert needs the table to exist. Id 8 gives the row
  // the key 2_3_8, and the Row enum counts on it coming last in the ordered list.
  void addConfigurationRows(farmtest::CatalogueBuilder& b) override {
    QuestTest::addConfigurationRows(b);
    b.sql("INSERT INTO store2cat3items (_id, _name, description, type, sub_type, count, item_key, reward_xp,"
          " reward_currency, reward_items, unlock_level, sorting_order, stage_timer, min_version, max_version) VALUES"
          " (8, 'Collector', 'Collect them all', 4, 1, '1,1|2,2|3,3', '', '', '1,2,5', '3,1_7_2', 1, 9, NULL, 1, -1)");
  }
  // The building and the Facebook manager go before the base takes the game down. Purging the
  // manager also keeps a connected state or a delegate set by one test from reaching the next.
  void TearDown() override {
    building.reset();
    TKFacebookManager::purgeSharedInstance();
    QuestTest::TearDown();
  }
  // The manager the popup shows: the game state's.
  static TKQuestManager* shown() { return TKGameState::sharedGameState()->getQuestManager(); }
  // Takes one entry or several joined by commas, since the brackets are added here. An entry for a
  // key that already has progress replaces it, which the tests that loop over cases rely on. A
  // failed ASSERT leaves just this helper, not the calling test.
  static void load(const std::string& entries) { ASSERT_TRUE(shown()->loadFromServer(array("[" + entries + "]").get())); }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value; callers check
  // the pointer themselves. It holds no reference, so after closing the popup the tests search the
  // stage instead of using it again.
  TKQuestsPopUp* open() {
    TKQuestsPopUp* popUp = TKQuestsPopUp::getInstance();
    EXPECT_NE(popUp, nullptr);
    if (popUp) manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // A row of its own for the catalogue row at the index, as the table makes it.
  engine::RefPtr<TKQuestsCell> rowAt(TKQuestsPopUp* popUp, int index) {
    // No table is passed, so the row does not depend on what is scrolled into view. The RefPtr
    // holds the test's own reference, and the row may go once that is dropped.
    return engine::RefPtr<TKQuestsCell>::retain(
        static_cast<TKQuestsCell*>(popUp->createCellForIndex(nullptr, static_cast<unsigned>(index))));
  }
  // Gives null for a row the table has not laid out, so a non-null result doubles as proof that
  // the row is in view. Rows further down than the first three need rowAt or a scroll.
  static TKQuestsCell* shownRow(TKQuestsPopUp* popUp, unsigned index) {
    return dynamic_cast<TKQuestsCell*>(popUp->getTableView()->cellAtIndex(index));
  }
  // "1" for each enabled stage marker, "0" for a disabled one.
  static std::string markers(TKQuestsCell* cell) {
    // The leftmost character is stage 1, so "110" means that stages 1 and 2 are enabled and stage
    // 3 is not.
    std::string out;
    for (int stage = 1; stage <= TKQuestsCell::kMarkerCount; ++stage)
      out += cell->getStageMarker(stage)->isEnabled() ? "1" : "0";
    return out;
  }
  // The button and its label are separate nodes, so both have to be visible to count as a shown
  // claim.
  static bool claimShown(TKQuestsCell* cell) { return cell->questButton->isVisible() && cell->questButtonLabel->isVisible(); }
  static std::string text(engine::LabelTTF* label) { return label->getString(); }

  // The achievements building (featured item of type 9) on the farm.
  void placeBuilding() {
    // Goes through the same stages as a real farm object: a catalogue row, a saved object loaded
    // into the farm, a UI object made from its model, and its place on the grid. Each stage needs
    // the one before. The ASSERTs leave just this helper, so the caller checks notice()
    // afterwards.
    const std::string path = app.folder() + "building.sqlite";
    {
      // The inner block ends the builder's life before the file is opened for reading.
      farmtest::CatalogueBuilder b(path);
      b.storesTable().store(1, "Farm", "1,3,0,0");
      b.categoriesTable(1).category(1, 3, "Featured", false, "1,5,1,0");
      b.productsTable(1, 3,
                      farmtest::ownColumnDeclarations<TKVGFeaturedItemProduct, VGProduct>({kVGLangugaeCodeEnglish}));
      // Store 1, category 3 and id 1 make up the key 1_3_1, and the 9 is the type that has to come
      // back as kObjectTypeHome below.
      b.sql("INSERT INTO store1cat3prods (_id, _name, type_, width, height) VALUES (1, 'Home', 9, 2, 2)");
    }
    ASSERT_EQ(farmtest::readStoreAs<TKVGStore>(path, 1).code, kKWSqliteStatusOK);
    auto* row = dynamic_cast<TKVGProduct*>(VGObject::getObjectForKey(kAchievementsBuilding));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->getType(), kObjectTypeHome);
    TKFarmManager* farm = TKGameState::sharedGameState()->getFarmManager();
    KWRef<KWMap> objects =
        map(std::string(R"({"featured_items":[{"cid":"h1","meta_id":")") + kAchievementsBuilding + R"(","pos_x":20,"pos_y":20}]})");
    ASSERT_TRUE(farm->loadGridObjectsFromServer(objects.get()));
    KWArray* items = farm->getCurrentFarm()->getFeaturedItems();
    TKObject* model = nullptr;
    // The model is looked up by its store key because the farm may hold other featured items. A
    // null list skips the loop and is caught by the ASSERT after it.
    for (int i = 0; items && i < items->count() && !model; ++i) {
      auto* item = static_cast<TKObject*>(items->getValueAtIndex(i));
      if (item->getStoreKey() == kAchievementsBuilding) model = item;
    }
    ASSERT_NE(model, nullptr);
    engine::TMXLayer* layer = hudtests::HudTest::controller->getBackgroundTMXLayer();
    ASSERT_NE(layer, nullptr);
    // The factory hands over a reference, so it is adopted rather than retained; the fixture then
    // keeps the building until TearDown.
    building = engine::RefPtr<TKUIObject>::adopt(TKUIObjectFactory::createUIObjectFromModelR(model, layer));
    ASSERT_TRUE(building);
    hudtests::HudTest::controller->getMainLayer()->addChild(building.get());
    hudtests::HudTest::controller->getGridController()->updateObjectAreaGrid(building.get(), model->getLocation(), model->getSize(), layer);
    // The lookup by type has to return this very object, or the closing test would be watching the
    // notice of a building that nobody updates.
    ASSERT_EQ(farm->getFeatureItemForObjectType(kObjectTypeHome), building.get());
  }
  // Null both when no building was placed and when it is not a featured item, because dynamic_cast
  // passes a null pointer through.
  engine::Sprite* notice() const {
    auto* item = dynamic_cast<TKUIFeaturedItem*>(building.get());
    return item ? item->getNotificationSprite() : nullptr;
  }

  engine::RefPtr<TKUIObject> building;
};

// Wheat has no saved entry and so shows its first stage from zero, "0 / 2", while Planter is
// loaded as claimable at stage 2 and shows "4 / 4". Between them they cover both reward
// currencies: coins for Wheat and gems for Planter.
TEST_F(QuestsPopUpTest, EveryAchievementOfTheListIsARowUnderTheStatusLine) {
  load(saved(kPlanter, 2, 2, 4));
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(text(popUp->titleLabel.get()), TKUtil::localisedText("ACHIEVEMENTS"));
  EXPECT_EQ(text(popUp->questStatusLabel.get()), shown()->getQuestsStatusString());
  EXPECT_TRUE(popUp->questStatusLabel->isStrokeEnabled());
  EXPECT_EQ(popUp->questStatusLabel->getStrokeColor(), engine::Color3B(102, 53, 0));
  ASSERT_NE(popUp->getTableView(), nullptr);
  EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getTableView()), static_cast<unsigned>(kRowCount));
  EXPECT_EQ(popUp->getTableView()->getTouchPriority(), TKQuestsPopUp::kTablePriority);

  TKQuestsCell* wheat = shownRow(popUp, kWheatRow);
  ASSERT_NE(wheat, nullptr);
  EXPECT_EQ(wheat->getRow()->getKey(), kWheat);
  EXPECT_EQ(text(wheat->questNameLabel.get()), "Wheat");
  EXPECT_EQ(text(wheat->subTaskStatusLabel.get()), "0 / 2");
  EXPECT_EQ(text(wheat->questButtonLabel.get()), TKUtil::localisedText("ACHEIVEMENT_CLAIM"));
  EXPECT_EQ(text(wheat->xpLabel.get()), "1");
  EXPECT_EQ(text(wheat->currencyLabel.get()), "10");
  engine::RefPtr<TKQuestsCell> planter = rowAt(popUp, kPlanterRow);
  EXPECT_EQ(text(planter->subTaskStatusLabel.get()), "4 / 4");
  EXPECT_EQ(text(planter->currencyLabel.get()), "3");
  EXPECT_EQ(planter->currencyAwardIcon->getTexture(), TKUtil::textureFromFile("gem_icon_medium.png"));
  EXPECT_EQ(wheat->currencyAwardIcon->getTexture(), TKUtil::textureFromFile("coin_icon_medium.png"));
  // The placeholder in the description is filled with the current stage's target, here 2.
  EXPECT_EQ(text(wheat->questDescLabel.get()), "Reap 2");
  EXPECT_EQ(text(rowAt(popUp, kCollectorRow)->questDescLabel.get()), "Collect them all") << "shown as it is";
}

// Collector without progress stands at stage 1 of 3, so its item is dimmed; at stage 3 it has full
// opacity. The 0 in the Planter case is never compared, since the opacity is checked just for a
// visible picture.
TEST_F(QuestsPopUpTest, TheRewardPictureIsTheLastStagesItemDimmedUntilThatStage) {
  struct Case {
    Row row;
    const char* progress;  // saved entry, or none
    bool shown;
    uint8_t opacity;
  } cases[] = {{kCollectorRow, nullptr, true, TKQuestsCell::kDimmedRewardOpacity},
               {kCollectorRow, R"({"cid": "2_3_8", "meta_id": "2_3_8", "status": 1, "stage": 3, "count": 0})", true,
                TKQuestsCell::kRewardOpacity},
               {kPlanterRow, nullptr, false, 0}};  // its only item is stage 1's
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // One row reused for each case, as the table reuses its rows.
  engine::RefPtr<TKQuestsCell> cell = rowAt(popUp, kPlanterRow);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    if (c.progress) load(c.progress);
    // The popup was opened before any progress was loaded, so updateCell has to read the model
    // afresh. It also has to undo what the previous case left on the reused row.
    cell->updateCell(static_cast<TKVGQuestItem*>(popUp->getRows()->getValueAtIndex(c.row)));
    EXPECT_EQ(cell->questRewardItemImageIcon->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(cell->questRewardItemImageIcon->getOpacity(), c.opacity);
    }
  }
}

// The current step tells whether the intro ran: opening moves it from none to the intro the first
// time and leaves it at none the second.
TEST_F(QuestsPopUpTest, OpeningPlaysTheAchievementsIntroOnce) {
  user->updateTutorialFlag2(0);  // the intro not yet seen
  user->updateTutorialStep(kTutorialStepNone);
  TKTutorialManager* tutorial = TKTutorialManager::current();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_FALSE(tutorial->isDone(kTutorialStepAchievementsIntro));
  open();
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepAchievementsIntro);
  manager->removeCurrentPopUp();
  tutorial->removeAndCleanObjects(kTutorialStepNone);
  // Marks the intro as seen. The step is then set back to none, because otherwise the last check
  // would read the value left by the first opening.
  tutorial->embedTutorialBit(kTutorialStepAchievementsIntro);
  user->updateTutorialStep(kTutorialStepNone);
  open();
  EXPECT_EQ(user->getTutorialStep(), kTutorialStepNone);
}

// Three rows fit in view, so indexes 0 and 2 need no scroll, while 3 and 4 do. The popup asks for
// the first claimable index, which is -1 when there is none.
TEST_F(QuestsPopUpTest, TheTableScrollsOnlyToAClaimableRowBelowTheFirstThree) {
  struct Case {
    const char* entry;  // the one claimable row, or none
    int claimable;
    bool scrolls;
  } cases[] = {{nullptr, -1, false},
               {R"({"cid": "2_3_2", "meta_id": "2_3_2", "status": 2, "stage": 1, "count": 2})", kWheatRow, false},
               {R"({"cid": "2_3_1", "meta_id": "2_3_1", "status": 2, "stage": 1, "count": 2})", kPlanterRow, false},
               {R"({"cid": "2_3_4", "meta_id": "2_3_4", "status": 2, "stage": 1, "count": 6,)"
                R"( "started_at": 1700000000})", kRushRow, true},
               {R"({"cid": "2_3_5", "meta_id": "2_3_5", "status": 2, "stage": 1, "count": 1})", kLockedRow, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.claimable);
    // Every row in progress, then the case's one claimable row.
    load(saved(kWheat, 1, 1, 0) + "," + saved(kShipper, 1, 1, 0) + "," + saved(kPlanter, 1, 1, 0) + "," +
         saved(kLocked, 1, 1, 0) + "," + saved(kRush, 1, 1, 0, R"(, "started_at": 1700000000)"));
    if (c.entry) load(c.entry);
    // Guards the case itself: if another row were claimable, the scroll would be measured against
    // the wrong index.
    ASSERT_EQ(shown()->getFirstClaimableQuestIndex(), c.claimable);
    TKQuestsPopUp* popUp = open();
    ASSERT_NE(popUp, nullptr);
    // The offset is read before time moves on, so it is the resting position. The scroll is
    // animated, and the second that follows gives it time to arrive.
    const float top = popUp->getTableView()->getContentOffset().y;
    app.advanceSeconds(1);
    const bool moved = popUp->getTableView()->getContentOffset().y != top;
    EXPECT_EQ(moved, c.scrolls);
    if (c.scrolls) {
      EXPECT_NE(shownRow(popUp, static_cast<unsigned>(c.claimable)), nullptr) << "in view";
    }
    // The popup is taken down so that the next case opens it anew and the scroll is decided again.
    manager->removeCurrentPopUp();
  }
}

// The full bar is 160 wide, or 1.6 for each percent. One of three is 33.3 percent, raised to 34,
// and 34 * 1.6 = 54.4; two of three is raised to 67 and gives 107.2. Counts outside the range are
// held to 0 and 100 percent, and a target of zero or less counts as full. The left cap appears
// above 0 percent and the right one at 100.
TEST_F(QuestsPopUpTest, TheBarShowsThePercentRaisedToAWholeNumber) {
  struct Case {
    int count, target;
    float middle;
    bool start, end;
  } cases[] = {{0, 3, 0, false, false},    {1, 3, 54.4f, true, false}, {2, 3, 107.2f, true, false},
               {3, 3, 160, true, true},    {5, 3, 160, true, true},     {-1, 3, 0, false, false},
               {0, 0, 160, true, true},    {4, -2, 160, true, true}};
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  engine::RefPtr<TKQuestsCell> cell = rowAt(popUp, kWheatRow);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " of " + std::to_string(c.target));
    cell->updateProgressBar(c.count, c.target);
    EXPECT_FLOAT_EQ(cell->completionStatusGrowbarMid->getScaleX(), c.middle);
    EXPECT_EQ(cell->completionStatusGrowbarStart->isVisible(), c.start);
    EXPECT_EQ(cell->completionStatusGrowbarEnd->isVisible(), c.end);
  }
}

// The markers show the completed stages. Shipper is in progress at stage 2 and has one behind it,
// "100"; Planter may claim stage 2, which already counts, "110". The bar gives way to the claim
// button and stays hidden once everything is done. Rush's early start puts its 60-minute window
// long in the past.
TEST_F(QuestsPopUpTest, MarkersTheClaimButtonAndTheBarFollowTheStatus) {
  load(saved(kShipper, 1, 2, 1) + "," + saved(kPlanter, 2, 2, 4) + "," + saved(kLocked, 3, 3, 3) + "," +
       saved(kRush, 4, 3, 0, R"(, "started_at": 1690000000)"));
  struct Case {
    Row row;
    const char* markers;
    bool claim;
    bool bar;
  } cases[] = {{kWheatRow, "000", false, true},  // no progress yet
               {kShipperRow, "100", false, true},
               {kPlanterRow, "110", true, false},
               {kLockedRow, "111", false, false},
               {kRushRow, "110", false, true}};
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    engine::RefPtr<TKQuestsCell> cell = rowAt(popUp, c.row);
    EXPECT_EQ(markers(cell.get()), c.markers);
    EXPECT_EQ(claimShown(cell.get()), c.claim);
    EXPECT_EQ(cell->completionStatusGrowbarBg->isVisible(), c.bar);
  }
}

// With 5 counted, claiming stage 1 moves Planter to stage 2, whose target of 4 is already met, so
// that stage is claimable at once and the button stays. Claiming stage 3 ends the achievement
// instead: the status becomes 3, while the stage and the count are kept.
TEST_F(QuestsPopUpTest, ClaimingTheLastStageEnablesEveryMarkerAndASurplusKeepsTheButton) {
  struct Case {
    int stage, count;
    const char* after;  // status/stage/count
    const char* markers;
    bool claim;
  } cases[] = {{3, 6, "3/3/6", "111", false}, {1, 5, "2/2/5", "110", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    load(saved(kPlanter, 2, c.stage, c.count));
    TKQuestsPopUp* popUp = open();
    ASSERT_NE(popUp, nullptr);
    TKQuestsCell* cell = shownRow(popUp, kPlanterRow);
    ASSERT_NE(cell, nullptr);
    const int32_t coins = user->getCoins();
    // A real tap at the button's centre also tests that the touch reaches a row inside the table,
    // which calling the handler would not. That is why the row has to be one the table shows.
    app.tap(testsupport::HeadlessApp::centreOf(cell->questButton.get()));
    EXPECT_GT(user->getCoins(), coins);
    TKQuestModel* model = shown()->getModelForKey(kPlanter);
    EXPECT_EQ(std::to_string(model->getStatus()) + "/" + std::to_string(model->getStage()) + "/" +
                  std::to_string(model->getCount()),
              c.after);
    EXPECT_EQ(markers(cell), c.markers);
    EXPECT_EQ(claimShown(cell), c.claim);
    manager->removeCurrentPopUp();
  }
}

// The handler is called directly because the button is hidden on such a row and could not be
// tapped.
TEST_F(QuestsPopUpTest, ARowThatIsNotClaimablePaysNothing) {
  load(saved(kPlanter, 1, 2, 3));
  TKQuestsPopUp* popUp = open();
  engine::RefPtr<TKQuestsCell> cell = rowAt(popUp, kPlanterRow);
  const int32_t coins = user->getCoins();
  const uint32_t experience = user->getExperience();
  cell->questButtonPressed(nullptr);
  EXPECT_EQ(user->getCoins(), coins);
  EXPECT_EQ(user->getExperience(), experience);
  // A row showing a claimable stage that the model has left meanwhile pays nothing either.
  shown()->getModelForKey(kPlanter)->updateStatus(kQuestStatusClaimable);
  // The row is redrawn while the model is claimable, and then the model is set back without a
  // redraw. The row now shows a stale button, so the handler has to ask the model and not its own
  // display.
  cell->refreshView();
  shown()->getModelForKey(kPlanter)->updateStatus(kQuestStatusInProgress);
  cell->questButtonPressed(nullptr);
  EXPECT_EQ(user->getCoins(), coins);
}

// Posting depends on three settings made before the press: the publisher build, the player's
// sharing option and the connection. The calls are compared with an earlier count, so posts made
// before do not disturb the result.
TEST_F(QuestsPopUpTest, AClaimSharedInAPublisherBuildPostsTheClaimedStage) {
  installSharedGameConfig(R"({"is_publisher_build": true})");
  KWUserDefaults::sharedInstance()->setKeyValue("facebookShareOn", 1);
  TKFacebookManager::getSharedInstance()->setIsFacebookConnected(true);
  load(saved(kPlanter, 2, 1, 2));
  TKQuestsPopUp* popUp = open();
  engine::RefPtr<TKQuestsCell> cell = rowAt(popUp, kPlanterRow);
  const size_t before = script().count("postMsgToFacebookWall");
  cell->questButtonPressed(nullptr);
  EXPECT_EQ(script().count("postMsgToFacebookWall"), before + 1);

  // A row that goes before the connect answers is forgotten by the Facebook manager.
  TKFacebookManager::getSharedInstance()->setIsFacebookConnected(false);
  load(saved(kWheat, 2, 1, 2));
  {
    engine::RefPtr<TKQuestsCell> wheat = rowAt(popUp, kWheatRow);
    // Without a connection the row has to wait for the answer and registers itself as the
    // delegate.
    wheat->questButtonPressed(nullptr);
    EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), wheat.get());
  }
  // The test's reference went with the block; a frame runs before the check. The manager holds a
  // plain pointer to the row, so it must be cleared when the row goes, or the answer would reach a
  // destroyed object.
  app.step();
  EXPECT_EQ(TKFacebookManager::getSharedInstance()->getDelegate(), nullptr);
}

TEST_F(QuestsPopUpTest, TheWallPostOfAClaimLeadsWithTheAchievementsMessage) {
  installSharedGameConfig(R"({"is_publisher_build": true})");
  KWUserDefaults::sharedInstance()->setKeyValue("facebookShareOn", 1);
  TKFacebookManager::getSharedInstance()->setIsFacebookConnected(true);
  // Each text starts with a different word, so the position of every argument can be told from its
  // prefix, whatever fills the placeholders.
  KWLocaleManager::sharedInstance()->configure(
      app.writeFile("texts.json", R"({"CLAIM_ACHIEVEMENT_FACEBOOK_POST_MESSAGE":"Claimed %s",)"
                                  R"("CLAIM_ACHIEVEMENT_FACEBOOK_POST_MESSAGE_TITLE":"Stage %s of %s",)"
                                  R"("TREE_REVIVE_FACEBOOK_POST_FOOTER":"Play %s"})"));
  load(saved(kPlanter, 2, 1, 2));
  engine::RefPtr<TKQuestsCell> cell = rowAt(open(), kPlanterRow);
  cell->questButtonPressed(nullptr);
  const javaside::JavaCall post = script().last("postMsgToFacebookWall");
  // An ASSERT, because the arguments are indexed right after it.
  ASSERT_EQ(post.args.size(), 4u);
  // Message, title, footer: the level-up post puts its footer first instead.
  EXPECT_EQ(post.args[0].asString().rfind("Claimed ", 0), 0u) << post.args[0].asString();
  EXPECT_EQ(post.args[1].asString().rfind("Stage ", 0), 0u) << post.args[1].asString();
  EXPECT_EQ(post.args[2].asString().rfind("Play ", 0), 0u) << post.args[2].asString();
  // Drops the texts installed above, so that later tests do not read them.
  KWLocaleManager::purgeSharedInstance();
}

// A report is a key and a percentage. A stage before the last adds its number to the key, as in
// 2_3_1_2, while the last stage uses the bare key. Planter has 2 of the 4 needed for stage 2,
// hence 50.
TEST_F(QuestsPopUpTest, AnAmazonBuildReportsTheRowsProgressToTheGameService) {
  installSharedGameConfig(R"({"amazon_settings": {"is_amazon_build": true}})");
  load(saved(kPlanter, 1, 2, 2) + "," + saved(kLocked, 1, 3, 1));
  auto reports = [this] {
    std::vector<std::string> out;
    for (const javaside::JavaCall& call : script().calls("incrementAchievement"))
      out.push_back(call.args.at(0).asString() + "=" + call.args.at(1).asString());
    return out;
  };
  const size_t before = reports().size();
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  std::vector<std::string> opened = reports();
  // Reports sent before the opening are cut off, so has() searches just what the popup and its
  // rows sent.
  opened.erase(opened.begin(), opened.begin() + static_cast<long>(before));
  auto has = [&opened](const std::string& report) {
    return std::find(opened.begin(), opened.end(), report) != opened.end();
  };
  // The popup's report of every row with progress: the stages done, then the current one.
  EXPECT_TRUE(has("2_3_1_1=100"));
  EXPECT_TRUE(has("2_3_1_2=50"));
  // Each shown row reports its displayed stage, the last stage under the bare key.
  EXPECT_TRUE(has("2_3_2_1=0")) << "the Wheat row, without progress";
  // Opening has already reported this achievement once, so a new count is taken here to tie the
  // next report to the making of the row. One of three is raised to 34, as in the bar.
  const size_t shown = reports().size();
  rowAt(popUp, kLockedRow);
  ASSERT_EQ(reports().size(), shown + 1);
  EXPECT_EQ(reports().back(), "2_3_5=34");
}

// The last arguments of press and release are finger ids. Finger 1 holds the marker while finger 2
// touches elsewhere, so the popup has to remember which finger opened the hint.
TEST_F(QuestsPopUpTest, HoldingAStageMarkerShowsItsHintUntilThatFingerLifts) {
  load(saved(kPlanter, 2, 2, 4));
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  TKQuestsCell* cell = shownRow(popUp, kWheatRow);
  ASSERT_NE(cell, nullptr);
  // Wheat has no progress and its markers are disabled, yet holding one still has to show the
  // hint.
  engine::MenuItem* second = cell->getStageMarker(2);
  app.press(testsupport::HeadlessApp::centreOf(second), 1);
  EXPECT_TRUE(popUp->questHintBG->isVisible());
  EXPECT_EQ(cell->getTouchedMarker(), 2);
  EXPECT_EQ(text(popUp->hintLabel.get()), cell->getRow()->getHintDescription(2));
  EXPECT_FLOAT_EQ(second->getScale(), TKQuestsCell::kHeldMarkerScale);
  EXPECT_FLOAT_EQ(cell->getStageMarker(1)->getScale(), 1.0f);
  app.press(engine::Point(100, 600), 2);
  app.release(engine::Point(100, 600), 2);
  EXPECT_TRUE(popUp->questHintBG->isVisible()) << "another finger's lift changes nothing";
  app.release(testsupport::HeadlessApp::centreOf(second), 1);
  EXPECT_FALSE(popUp->questHintBG->isVisible());
  EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
  // Both fingers have lifted, so the count is back at zero; a leftover would carry over into the
  // next touch.
  EXPECT_EQ(popUp->getTouchCount(), 0);

  // Beside the markers: no hint.
  app.press(testsupport::HeadlessApp::centreOf(cell->questNameLabel.get()), 1);
  EXPECT_FALSE(popUp->questHintBG->isVisible());
  EXPECT_EQ(popUp->getTouchedCell(), nullptr);
  app.release(testsupport::HeadlessApp::centreOf(cell->questNameLabel.get()), 1);
}

// The window opened at kStart and the clock is set 10 minutes in before the entry is loaded, so 50
// minutes remain and the 2 saved units still count.
TEST_F(QuestsPopUpTest, ATimedRowRedrawsWhenItsWindowEndsAndAWaitingOneStartsNoTimer) {
  at(kStart + 10 * 60);
  load(saved(kRush, 1, 1, 2, R"(, "started_at": 1700000000, "time_slots": [{"key": 0, "value": 2}])"));
  TKQuestsPopUp* popUp = open();
  ASSERT_NE(popUp, nullptr);
  // Below the three rows in view: a row of its own, on stage so that its timer runs.
  engine::RefPtr<TKQuestsCell> rush = rowAt(popUp, kRushRow);
  hud->addChild(rush.get());
  EXPECT_TRUE(rush->isRefreshTimerRunning());
  EXPECT_EQ(text(rush->subTaskStatusLabel.get()), "2 / 6");
  // The window ends 50 minutes on; the manager's timer empties it first, then the row redraws.
  app.advanceSeconds(50 * 60 + 1, 1000);
  EXPECT_EQ(shown()->getModelForKey(kRush)->getStatus(), kQuestStatusWaiting);
  EXPECT_EQ(text(rush->subTaskStatusLabel.get()), "0 / 6");
  EXPECT_FALSE(rush->isRefreshTimerRunning()) << "a waiting row starts no timer";
  // The row was put on the stage by hand, not by the table, so the test takes it off again.
  rush->removeFromParentAndCleanup(true);
}

// The notice is switched on by hand, and the closing popup has to decide whether it stays. The
// first closing has Planter's stage 1 still to claim, the second has nothing.
TEST_F(QuestsPopUpTest, ClosingWithNothingClaimableTakesTheNoticeOffTheBuilding) {
  placeBuilding();
  // Also catches a failure inside placeBuilding, whose ASSERTs cannot stop this test.
  ASSERT_NE(notice(), nullptr);
  load(saved(kPlanter, 2, 1, 2));
  static_cast<TKUIFeaturedItem*>(building.get())->showNotificationSprite(true, "blinking_sp.png");
  TKQuestsPopUp* popUp = open();
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(app.find<TKQuestsPopUp>(hud), nullptr);
  EXPECT_TRUE(notice()->isVisible()) << "a stage is still claimable";

  popUp = open();
  // The claim moves Planter to stage 2, where 2 of 4 is not enough, so no claimable stage remains.
  rowAt(popUp, kPlanterRow)->questButtonPressed(nullptr);
  ASSERT_EQ(shown()->getFirstClaimableQuestIndex(), -1);
  popUp->closeButtonPressed(nullptr);
  EXPECT_FALSE(notice()->isVisible());
}

// The game state's manager before the farm's load has built its list.
using QuestsPopUpWithoutListTest = QuestTest;

// The plain fixture does not build the ordered list. The popup then still has to open, take a tap
// where rows would be, and close, all without a table.
TEST_F(QuestsPopUpWithoutListTest, ThePopUpHasNoTable) {
  ASSERT_EQ(TKGameState::sharedGameState()->getQuestManager()->getOrderedVGItems(), nullptr);
  TKQuestsPopUp* popUp = TKQuestsPopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  manager->addAndShowPopUp(popUp);
  EXPECT_EQ(popUp->getTableView(), nullptr);
  app.tap(engine::Point(480, 300));
  popUp->closeButtonPressed(nullptr);
  EXPECT_EQ(app.find<TKQuestsPopUp>(hud), nullptr);
}

}  // namespace
}  // namespace questtest
