// The order in which a tap is tried: a move in progress, the raccoon, the object under the finger
// with its filters (visits, taps ignored, bubbles, the tutorial), the kind's action, and only
// without an object the truck, train, mole mine and coming-soon cells.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "PlacementFixture.h"
#include "Classes/UI/AttributeWindow/TKAttributeWindow.h"
#include "Classes/UI/GiftPopUp/TKGiftReceivedPopUp.h"
#include "Classes/UI/Gifts/TKGiftManager.h"
#include "Classes/UI/Orders/TKOrderTruck.h"
#include "Classes/UI/Orders/TKOrderTruckLoader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "Classes/UI/TKDailyLogin/TKRacoon.h"
#include "Classes/Social/TKTreeRevivalManager.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "Classes/Farm/TKUIHabitant.h"
#include "Classes/Farm/TKUIMaker.h"
#include "Classes/Farm/TKUIObstacle.h"
#include "Classes/Farm/TKUIPllowPatch.h"
#include "Classes/Farm/TKUITree.h"
#include "Classes/GameState/TKUser.h"
#include "tests/game_map/MapFixture.h"

namespace placementtest {
namespace {

// What a tapped sprite counts.
struct TapCounts {
  // The counters stand beside the sprite's class and not below it, so the tests reach them through
  // one type whichever farm class the sprite is built on.
  virtual ~TapCounts() = default;
  int bubbles = 0;
  int clicks = 0;
};

// A sprite of the kind's own class that every touch hits; counts its bubbles and clicks.
template <class Base>
class Tapped : public Base, public TapCounts {
 public:
  // The extra arguments are passed on after the position, because the bases differ: TKUIObject is
  // given one more number by TapSprite, while the other kinds are given none.
  template <class... Rest>
  explicit Tapped(TKObject* model, Rest... rest) : Base(model, engine::Point(0, 0), rest...) {}
  // With each touch a hit, the screen point in these tests hardly matters: the grid cell alone
  // decides which sprite is found.
  bool isMyTouch(const engine::Point&) override { return true; }
  void applyBubbleEffect() override { ++bubbles; }
  // The class's own click action does not run. What a test sees after a tap, such as a window or
  // the open shop, therefore comes from the controller.
  bool handelClickOnObject() override {
    ++clicks;
    return true;
  }
};

// A farm object of a kind whose tap opens nothing of its own.
class TapSprite : public Tapped<TKUIObject> {
 public:
  explicit TapSprite(TKObject* model) : Tapped(model, 1824) {}
};

// The kinds whose taps open something are their own classes.
TKUIObject* makeTapped(TKObject* model, int kind) {
  // Kinds with a class of their own get it here, since a plain sprite would not do for their
  // actions. Stalls, mailboxes and the orders board fall to the default. The caller owns the
  // returned reference.
  switch (kind) {
    case kObjectTypeMaker:
      return new Tapped<TKUIMaker>(model);
    case kObjectTypeCrop:
      return new Tapped<TKUIPllowPatch>(model);
    case kObjectTypeObstacle:
      return new Tapped<TKUIObstacle>(model);
    case kObjectTypeHabitat:
      return new Tapped<TKUIHabitant>(model);
    default:
      return new TapSprite(model);
  }
}

// Gives null for a sprite that was not built on Tapped. TapTree is one of those and keeps its own
// click count.
TapCounts* counts(TKUIObject* sprite) { return dynamic_cast<TapCounts*>(sprite); }

class TapTest : public PlacementTest {
 protected:
  // Gives back the reference that each sprite was created with, before the base fixture takes down
  // the farm around them.
  void TearDown() override {
    for (TKUIObject* sprite : sprites_) sprite->release();
    sprites_.clear();
    PlacementTest::TearDown();
  }
  TKUIObject* placeKind(int kind, GridPoint cell) {
    auto* model = new maptests::FakeModel(cell, GridSize{1, 1}, kind);
    TKUIObject* sprite = makeTapped(model, kind);
    // The test gives up its own reference to the model here; from now on the sprite has to keep
    // the model alive.
    model->release();
    sprites_.push_back(sprite);
    sprite->setPosition(Settings::getPositionAt(tiles, cell));
    farmLayer->addChild(sprite, 100);
    // The controller looks up the tapped object by cell, so being a child of the farm layer is not
    // enough: without this entry a tap on the cell would find nothing.
    grid->updateObjectAreaGrid(sprite, cell, GridSize{1, 1}, tiles);
    return sprite;
  }
  static void setTutorial(bool active, bool penStepDone = true) {
    // Bit 26 marks the tutorial as finished and bit 9 the pen's animal step as done. The flags are
    // written as one whole: setTutorial(true) gives 512, setTutorial(true, false) gives 0, and a
    // later call with false ends the tutorial again.
    uint32_t flags = active ? 0 : 1u << 26;
    if (penStepDone) flags |= 1u << 9;
    TKGameState::sharedGameState()->getUser()->updateTutorialFlag(static_cast<int32_t>(flags));
  }
  // Holds one reference per sprite. Sprites go in right after they are made, so a test that stops
  // at an ASSERT still releases them.
  std::vector<TKUIObject*> sprites_;
};

TEST_F(TapTest, TheTappedObjectIsFilteredThenHandedItsKindsAction) {
  // The outcomes are steps along one path: filtered out, clicked without being selected, selected
  // with a window, or selected with the shop opened in place of the window.
  enum Outcome { kIgnored, kClickOnly, kSelectedWithWindow, kShopOpened };
  struct Case {
    const char* name;
    int kind;
    tk_kGameMode mode;
    bool tutorialActive;
    bool inTutorialMode;
    bool bubbleRunning;
    Outcome outcome;
  };
  const Case cases[] = {
      {"maker on the own farm", kObjectTypeMaker, kGameModeOwnFarm, false, false, false, kSelectedWithWindow},
      {"crop on the own farm", kObjectTypeCrop, kGameModeOwnFarm, false, false, false, kSelectedWithWindow},
      {"obstacle on the own farm", kObjectTypeObstacle, kGameModeOwnFarm, false, false, false, kSelectedWithWindow},
      {"decoration on the own farm", kObjectTypeDecoration, kGameModeOwnFarm, false, false, false, kClickOnly},
      {"maker on a visit", kObjectTypeMaker, kGameModeVisitingNeighbour, false, false, false, kIgnored},
      {"crop on a visit", kObjectTypeCrop, kGameModeVisitingNeighbour, false, false, false, kIgnored},
      {"decoration on a visit", kObjectTypeDecoration, kGameModeVisitingNeighbour, false, false, false, kIgnored},
      {"stall on a visit", kObjectTypeRoadsideShop, kGameModeVisitingNeighbour, false, false, false, kClickOnly},
      {"mailbox on a visit", kObjectTypeMailbox, kGameModeVisitingNeighbour, false, false, false, kClickOnly},
      {"maker still bouncing", kObjectTypeMaker, kGameModeOwnFarm, false, false, true, kIgnored},
      {"maker outside the tutorial's pick", kObjectTypeMaker, kGameModeOwnFarm, true, false, false, kIgnored},
      {"maker the tutorial points at", kObjectTypeMaker, kGameModeOwnFarm, true, true, false, kSelectedWithWindow},
      {"empty pen", kObjectTypeHabitat, kGameModeOwnFarm, false, false, false, kShopOpened},
  };
  // Sprites stay in the grid until the test ends, so each case takes a fresh cell two columns on:
  // x runs from 6 for the first case to 30 for the thirteenth.
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The case before may have left its window or the shop open, which would be taken for the
    // result of this tap.
    controller->removeAttributeWindow(true, false);
    hud->closeShopIfOpen(false);
    setTutorial(c.tutorialActive);
    TKGameState::sharedGameState()->setGameMode(c.mode);
    const GridPoint cell = makeGridPoint(6 + 2 * row++, 10);
    TKUIObject* sprite = placeKind(c.kind, cell);
    sprite->setTutorialMode(c.inTutorialMode);
    sprite->setIsBubbleEffectRunning(c.bubbleRunning);

    controller->singleTouchEventAtModelPoint(cell, engine::Point(1, 1));
    const bool handed = c.outcome != kIgnored;
    // Bubble and click come together: a filtered tap must not even show the bubble, or the player
    // would see an answer to a tap that does nothing.
    EXPECT_EQ(counts(sprite)->bubbles, handed ? 1 : 0);
    EXPECT_EQ(counts(sprite)->clicks, handed ? 1 : 0);
    const bool selected = c.outcome == kSelectedWithWindow || c.outcome == kShopOpened;
    // An earlier selection has to be gone as well. The decoration, for instance, comes after three
    // cases that each select their object, and must end with none selected.
    EXPECT_EQ(controller->getSelectedObject(), selected ? sprite : nullptr);
    if (selected) {
      EXPECT_EQ(sprite->getObjectTouchState(), kObjectTouchStateSelected);
    }
    EXPECT_EQ(controller->getAttributeWindow() != nullptr, c.outcome == kSelectedWithWindow);
    EXPECT_EQ(hud->getIsShopOpen(), c.outcome == kShopOpened);
  }
}

TEST_F(TapTest, APenDuringTheTutorialBeforeItsAnimalStepOpensTheAnimalShop) {
  // Both bits are off, so the tutorial is running and the animal step is still open.
  setTutorial(true, false);
  TKUIObject* pen = placeKind(kObjectTypeHabitat, makeGridPoint(8, 10));
  // Without this the tutorial filter would drop the tap, as it does for the maker outside the
  // tutorial's pick, and the pen's action would not be reached.
  pen->setTutorialMode(true);
  controller->singleTouchEventAtModelPoint(makeGridPoint(8, 10), engine::Point(1, 1));
  EXPECT_EQ(controller->getAttributeWindow(), nullptr);
  EXPECT_TRUE(hud->getIsShopOpen());
}

TEST_F(TapTest, TheOrdersBoardIgnoresTapsUntilItsTutorialStepUnlessPointedAt) {
  struct Case {
    bool stepDone;
    bool inTutorialMode;
    int clicks;
  };
  int row = 0;
  for (const Case& c : {Case{false, false, 0}, Case{false, true, 1}, Case{true, false, 1}}) {
    // Bit 26 is set in all three cases, so the main tutorial is over and cannot be what blocks the
    // tap. That leaves bit 28, the board's own step, and the pointing flag to decide.
    uint32_t flags = 1u << 26;
    if (c.stepDone) flags |= 1u << 28;
    user->updateTutorialFlag(static_cast<int32_t>(flags));
    const GridPoint cell = makeGridPoint(6 + 2 * row++, 12);
    TKUIObject* board = placeKind(kObjectTypeOrderBoard, cell);
    board->setTutorialMode(c.inTutorialMode);
    controller->singleTouchEventAtModelPoint(cell, engine::Point(1, 1));
    EXPECT_EQ(counts(board)->clicks, c.clicks) << c.stepDone << c.inTutorialMode;
  }
}

TEST_F(TapTest, TheRaccoonTakesTheTapBeforeTheObjectUnderIt) {
  const GridPoint cell = makeGridPoint(8, 10);
  TKUIObject* sprite = placeKind(kObjectTypeMaker, cell);
  TKRacoon* raccoon = TKRacoon::getInstance();
  ASSERT_NE(raccoon, nullptr);
  ASSERT_NE(raccoon->getContentNode(), nullptr);
  raccoon->setPosition(Settings::getPositionAt(tiles, cell));
  farmLayer->addChild(raccoon, 3134, TKMainController::kRaccoonTag);
  // The conversion runs up through the parents, so it has to come after the raccoon is placed and
  // added to the farm layer. Taken earlier, the point would miss it.
  const engine::Point onRaccoon = raccoon->convertToWorldSpace(raccoon->getContentNode()->getPosition());

  // The maker lies under the same cell and accepts any touch, so its zero clicks can only mean
  // that the raccoon took the tap first.
  controller->singleTouchEventAtModelPoint(cell, onRaccoon);
  EXPECT_EQ(counts(sprite)->clicks, 0);
  EXPECT_EQ(controller->getSelectedObject(), nullptr);

  // The same tap is repeated with the raccoon gone. It now reaches the maker, which shows that the
  // first result was not due to a badly placed sprite.
  farmLayer->removeChildByTag(TKMainController::kRaccoonTag, true);
  controller->singleTouchEventAtModelPoint(cell, onRaccoon);
  EXPECT_EQ(counts(sprite)->clicks, 1);
}

TEST(ComingSoonTest, TheCellsOfTheLockedCorner) {
  struct Case {
    int x, y;
    bool comingSoon;
  };
  // The cases pin the edges of a corner that narrows: row 33 takes columns 44 to 49 but not 43 or
  // 50, row 34 refuses 47 and takes 48, and rows 32 and 36 are outside at the columns tried.
  const Case cases[] = {{46, 33, true}, {49, 35, true}, {44, 33, true}, {49, 33, true}, {48, 34, true},
                        {47, 34, false}, {43, 33, false}, {50, 33, false}, {48, 36, false}, {46, 32, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(TKMainController::isComingSoonCell(makeGridPoint(c.x, c.y)), c.comingSoon) << c.x << "," << c.y;
  }
}

TEST_F(TapTest, OnlyATapOnNoObjectReachesTheComingSoonCells) {
  // On the map, beyond the grid.
  const GridPoint soon = makeGridPoint(46, 33);
  ASSERT_TRUE(Settings::isModelPointValid(soon, tiles));
  // Column 46 lies past the grid's width, so no object can be found there and the tap goes on to
  // the special cells. The check before it makes sure that the map still counts the cell as valid.
  ASSERT_GE(soon.x, TK_GRID_WIDTH);
  struct Case {
    const char* name;
    tk_kGameMode mode;
    bool tutorialActive;
    bool message;
  };
  const Case cases[] = {
      {"own farm", kGameModeOwnFarm, false, true},
      {"a visit", kGameModeVisitingNeighbour, false, false},
      {"the tutorial", kGameModeOwnFarm, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves its message behind, and the two silent cases after it would read that
    // text as their own.
    clearFloatingMessage();
    setTutorial(c.tutorialActive);
    TKGameState::sharedGameState()->setGameMode(c.mode);
    controller->singleTouchEventAtModelPoint(soon, engine::Point(1, 1));
    EXPECT_EQ(floatingMessage(), c.message ? "MESSAGE_COMING_SOON" : "");
  }
}

TEST_F(TapTest, ATapWhilePlacingEndsThePlacementAndStillReachesTheSpecialCells) {
  hud->openShop(1, "");
  hud->closeShopIfOpen(false);
  TKUIObject* bench = propose(kBench);
  engine::RefPtr<TKUIObject> held = engine::RefPtr<TKUIObject>::retain(bench);
  clearFloatingMessage();
  // The bench is proposed but not dropped on a cell, so this tap cancels it and no coins are
  // taken. Its target is a coming-soon cell, which has a message of its own to show.
  controller->singleTouchEventAtModelPoint(makeGridPoint(46, 33), engine::Point(1, 1));
  EXPECT_EQ(controller->getMovingObject(), nullptr);
  EXPECT_EQ(bench->getParent(), nullptr);
  EXPECT_EQ(user->getCoins(), 120);
  // The cancelled placement says why first; the coming-soon message does not replace it.
  EXPECT_EQ(floatingMessage(), "NOT_ENOUGH_SPACE");
  EXPECT_FALSE(TKGameState::sharedGameState()->isPostingDisabled());
}

TEST_F(TapTest, AFeaturedItemChecksItsProductBeforeOpeningItsFeature) {
  struct Case {
    const char* key;
    int kind;
    const char* message;
    // Zero means that neither pop-up opens. The loop below compares both tags with this value, so
    // a wrong pop-up fails the case just as a missing one does.
    int openedTag;
  };
  const Case cases[] = {
      {kLateMailbox, kObjectTypeMailbox, "FEATURE_UNLOCK_AT_LEVEL7", 0},
      {kClosedHome, kObjectTypeHome, "FEATURE_UNDER_MAINTAINANCE", 0},
      {kMailbox, kObjectTypeMailbox, "", kPopUpTagNewspaper},
      {kGiftShop, kObjectTypeGiftShop, "", kPopUpTagGiftCatalog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    clearFloatingMessage();
    // A pop-up from the case before would still be found by its tag, so they are cleared each
    // time.
    manager->removeAllPopUps();
    TapSprite* item = maptests::makeSprite<TapSprite>(makeGridPoint(8, 10), GridSize{2, 2}, c.kind, c.key);
    sprites_.push_back(item);
    // The callback that follows the bubble is called directly, which skips the tap filters and
    // leaves the product checks to be tested by themselves.
    controller->featureObjectsBubbleEffectCallback(c.kind, item);
    EXPECT_EQ(floatingMessage(), c.message);
    for (int tag : {kPopUpTagNewspaper, kPopUpTagGiftCatalog}) {
      EXPECT_EQ(hud->getChildByTag(tag) != nullptr, tag == c.openedTag) << tag;
    }
  }
  // Without a model or a product nothing happens.
  TapSprite* unknown = maptests::makeSprite<TapSprite>(makeGridPoint(8, 10), GridSize{2, 2}, 17, "9_9_9");
  sprites_.push_back(unknown);
  manager->removeAllPopUps();
  clearFloatingMessage();
  // The call still names the mailbox kind, which opened the newspaper in the table above. The key
  // without a product is what stops it, and it does so without a message.
  controller->featureObjectsBubbleEffectCallback(kObjectTypeMailbox, unknown);
  EXPECT_EQ(floatingMessage(), "");
  EXPECT_EQ(hud->getChildByTag(kPopUpTagNewspaper), nullptr);
}

TEST_F(TapTest, WithNewGiftCardsTheGiftShopTellsThemBeforeTheCatalogue) {
  TKGiftManager* gifts = TKGameState::sharedGameState()->getGiftManager();
  // The news is held as a flag and a count, and both are set here. The count is what the pop-up
  // has to show.
  gifts->setAnyNewGiftCard(true);
  gifts->setNewGiftCardCount(4);
  TapSprite* shop = maptests::makeSprite<TapSprite>(makeGridPoint(8, 10), GridSize{2, 2}, kObjectTypeGiftShop, kGiftShop);
  sprites_.push_back(shop);
  hud->showTopHud();
  controller->featureObjectsBubbleEffectCallback(kObjectTypeGiftShop, shop);
  // The cast gives null for a pop-up of another type, so a catalogue shown first would fail at the
  // next check.
  auto* told = dynamic_cast<TKGiftReceivedPopUp*>(manager->getCurrentPopUp());
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(told->getGiftCardCount(), 4);
  EXPECT_EQ(hud->getChildByTag(kPopUpTagGiftCatalog), nullptr);
  EXPECT_TRUE(hud->coinStatSprite->isVisible());
  // One pop-up in the stack means that the catalogue is not waiting beneath the gift message
  // either.
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);
}

TEST_F(TapTest, TheOrdersBoardOpensItsPopUpOnceUntilThePopUpClearsTheFlag) {
  TKUIObject* board = placeKind(kObjectTypeOrderBoard, makeGridPoint(8, 10));
  controller->featureObjectsBubbleEffectCallback(kObjectTypeOrderBoard, board);
  engine::Node* popUp = hud->getChildByTag(kPopUpTagOrders);
  ASSERT_NE(popUp, nullptr);
  EXPECT_TRUE(controller->getIgnoreObjectClick());

  // The flag set by the first call makes this one a no-op. Without it a second board would be
  // stacked on the first and the count would be 2.
  controller->featureObjectsBubbleEffectCallback(kObjectTypeOrderBoard, board);
  EXPECT_EQ(manager->getStackedPopUpCount(), 1u);

  manager->removeAllPopUps();
  // Clearing the pop-ups is not relied on to reset the flag; the test does that itself, so the
  // third call shows that the flag alone was holding the board back.
  controller->setIgnoreObjectClick(false);
  controller->featureObjectsBubbleEffectCallback(kObjectTypeOrderBoard, board);
  EXPECT_NE(hud->getChildByTag(kPopUpTagOrders), nullptr);
}

KWRef<KWMap> mapFromJson(const std::string& json) {
  // createKWMapFromString hands over a reference and adopt takes it without adding one. Text that
  // does not parse is reported as a failure and gives an empty reference back; an ASSERT cannot be
  // used because the function returns a value.
  KWRef<KWMap> map = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json));
  EXPECT_TRUE(map) << json;
  return map;
}

// A tree that every touch hits; counts its clicks.
class TapTree : public TKUITree {
 public:
  // Trees need a class of their own because their model is a real TKTrees filled from JSON, not
  // the fake model that placeKind builds.
  explicit TapTree(TKObject* model) : TKUITree(model, engine::Point(0, 0)) {}
  bool isMyTouch(const engine::Point&) override { return true; }
  bool handelClickOnObject() override {
    ++clicks;
    return true;
  }
  int clicks = 0;
};

TEST_F(TapTest, TreesAnswerByModeAndRevivalRecord) {
  struct Case {
    const char* name;
    tk_kGameMode mode;
    int helpStatus;  // -1: no revival record
    bool handed;
    bool window;
  };
  const Case cases[] = {
      {"own farm", kGameModeOwnFarm, -1, true, true},
      {"own farm, help given", kGameModeOwnFarm, kHelpTypeHelped, true, false},
      {"own farm, help asked", kGameModeOwnFarm, kHelpTypeAsked, true, true},
      {"visit, healthy", kGameModeVisitingNeighbour, -1, false, false},
      {"visit, needs help", kGameModeVisitingNeighbour, kHelpTypeAsked, true, false},
      {"returning home", kGameModeReturningHome, -1, true, false},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    controller->removeAttributeWindow(true, false);
    TKGameState* state = TKGameState::sharedGameState();
    state->setGameMode(c.mode);
    // The cid and the cell are made from the same row number, so it has to be read before the
    // increment on the next line. Row 1 gives "tree1" at column 9.
    const std::string cid = "tree" + std::to_string(row);
    const GridPoint cell = makeGridPoint(6 + 3 * row++, 12);
    KWRef<TKTrees> model = KWRef<TKTrees>::adopt(new TKTrees());
    KWRef<KWMap> map = mapFromJson(R"({"cid":")" + cid + R"(","meta_id":")" + kTree + R"(","pos_x":)" +
                                                std::to_string(cell.x) + R"(,"pos_y":)" + std::to_string(cell.y) + "}");
    ASSERT_TRUE(model->populate(map.get()));
    // The record is tied to the tree by cid. Each row has a different one, so a record loaded for
    // an earlier tree does not affect a later tree that has none.
    if (c.helpStatus >= 0) {
      KWRef<KWArray> records = KWMakeRef<KWArray>();
      records->addValue(mapFromJson(R"({"cid":")" + cid + R"(","help_status":)" +
                                                 std::to_string(c.helpStatus) + "}").get());
      ASSERT_TRUE(state->getTreeRevivalManager()->loadFromServer(records.get()));
    }
    auto* tree = new TapTree(model.get());
    sprites_.push_back(tree);
    farmLayer->addChild(tree, 100);
    grid->updateObjectAreaGrid(tree, cell, GridSize{1, 1}, tiles);

    controller->singleTouchEventAtModelPoint(cell, engine::Point(1, 1));
    EXPECT_EQ(tree->clicks, c.handed ? 1 : 0);
    // Being selected goes with being handed the tap, but a window needs more: a tree already
    // helped, one on a visit and one on the way home are selected without one.
    EXPECT_EQ(controller->getSelectedObject(), c.handed ? tree : nullptr);
    EXPECT_EQ(controller->getAttributeWindow() != nullptr, c.window);
  }
}

TEST_F(TapTest, TheTruckTakesOnlyTapsOnTheRoadOutsideTheTutorial) {
  // The loader is needed just while getInstance builds the truck from its layout. It is taken out
  // again right after, so the shared library is left without it.
  engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("TKOrderTruck", TKOrderTruckLoader::loader());
  engine::Node* holder = engine::Node::create();
  farmLayer->addChild(holder, 0, TKMainController::kTruckNodeTag);
  TKOrderTruck* truck = TKOrderTruck::getInstance();
  engine::NodeLoaderLibrary::getInstance()->unregisterNodeLoader("TKOrderTruck");
  ASSERT_NE(truck, nullptr);
  ASSERT_NE(truck->contentNode_, nullptr);
  // On its way: a hit is taken and does nothing else.
  truck->setTruckView(kTKtruckDeliverOrder);
  const GridPoint road = makeGridPoint(33, 20);
  const GridPoint field = makeGridPoint(12, 20);
  ASSERT_TRUE(Settings::isModelPointValid(road, tiles));
  // The cases below differ in whether the cell is road, so that is confirmed here. If the road
  // were laid elsewhere, the test would stop with a clear reason.
  ASSERT_TRUE(Settings::isModelPointOnRoadPath(road));
  ASSERT_FALSE(Settings::isModelPointOnRoadPath(field));
  const engine::Point at = Settings::getPositionAt(tiles, road);
  holder->setPosition(at);
  // Holder and truck carry the same tag at two levels: the holder is a child of the farm layer,
  // the truck a child of the holder.
  holder->addChild(truck, 0, TKMainController::kTruckNodeTag);
  // Both points are taken after the holder has been moved to the road cell and the truck attached,
  // since the conversion includes the parents' positions. The second point, (400, 400) in the
  // truck's own space, is the miss.
  const engine::Point onTruck = truck->convertToWorldSpace(truck->contentNode_->getPosition());
  const engine::Point offTruck = truck->convertToWorldSpace(engine::Point(400, 400));

  struct Case {
    const char* name;
    GridPoint cell;
    engine::Point touch;
    bool tutorialActive;
    bool taken;
  };
  const Case cases[] = {
      {"truck on the road", road, onTruck, false, true},
      {"road beside the truck", road, offTruck, false, false},
      {"field under the finger", field, onTruck, false, false},
      {"during the tutorial", road, onTruck, true, false},
  };
  for (const Case& c : cases) {
    setTutorial(c.tutorialActive);
    // The special-object step is called directly, without the object search before it. A tap needs
    // all three conditions: each refused case breaks one of them and keeps the other two.
    EXPECT_EQ(controller->handleSpecialObjsSingleTouchEvent(c.cell, c.touch), c.taken) << c.name;
  }
}

}  // namespace
}  // namespace placementtest
