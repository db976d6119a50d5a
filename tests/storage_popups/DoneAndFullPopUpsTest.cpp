// The upgrade-done popup (texts, new capacity, confetti, OK) and the storage-full popup (texts,
// the next picture, the way to the upgrade or the storage popup, closing).
#include <gtest/gtest.h>

#include "StoragePopUpsFixture.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/UI/StoragePopUp/TKStorageFullPopUpLayer.h"
#include "Classes/UI/StoragePopUp/TKStoragePopUp.h"
#include "Classes/UI/StoragePopUp/TKStorageUpgradePopUp.h"
#include "Classes/UI/StoragePopUp/TKUpgradeStorageConfirm.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/ParticleSystem.h"

namespace storagepopuptest {
namespace {

// Opens the upgrade-done and storage-full popups, presses their buttons by calling the handlers
// and checks which popup follows. Popups are found again by tag, so these numbers must match the
// tags the game code gives them. Clearing a building's grid cell leaves its farm record in place,
// which lets the tests tell the placed building from the record. Game mode is shared state, so a
// test that visits a neighbour sets it back at its end.
constexpr int kDoneTag = 10010;
constexpr int kUpgradeTag = 10011;
constexpr int kStorageTag = 10014;
constexpr int kFullTag = 10015;

class DonePopUp : public StoragePopUpsTest {
 protected:
  // The tag is set before showing so that shown can find the popup. A null is reported with EXPECT
  // and an early return, because ASSERT cannot be used in a function that returns a value.
  TKUpgradeStorageConfirm* open(int type) {
    TKUpgradeStorageConfirm* popUp = TKUpgradeStorageConfirm::getInstance(type);
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->setTag(kDoneTag);
    manager->addAndShowPopUp(popUp);
    return popUp;
  }
  // Counts the direct children that are particle systems; labels and buttons fail the cast and add
  // nothing.
  static int bursts(engine::Node* popUp) {
    int count = 0;
    for (engine::Ref* child : *popUp->getChildren()) count += dynamic_cast<engine::ParticleSystem*>(child) ? 1 : 0;
    return count;
  }
};

TEST_F(DonePopUp, NamesTheBuildingAndShowsItsNewCapacity) {
  hearEffects();
  // Set before opening and different from the barn's starting 10, so the label must show the
  // record's present value.
  barn->setCurrentCapacity(75);
  TKUpgradeStorageConfirm* popUp = open(1);
  ASSERT_NE(popUp, nullptr);
  EXPECT_EQ(readerComplaints(), "");
  EXPECT_STREQ(popUp->titleLabel->getString(), "BARN_UPGRADE_UI_TITLE");
  EXPECT_STREQ(popUp->descLabel->getString(), "BARN_UPGRADE_DONE_LABEL");
  EXPECT_STREQ(popUp->storageLabel->getString(), "NEW_STORAGE_LABEL");
  EXPECT_STREQ(popUp->okButtonLabel->getString(), "NETWORK_ACTION_OK");
  EXPECT_STREQ(popUp->upgradeVal->getString(), "75");
  EXPECT_EQ(effectsPlayed("SiloBarn_Upgrade"), 1);

  // Taken just before the press, so the later + 1 is the sound of this button alone.
  const int taps = tapSounds();
  popUp->okButtonPressed(nullptr);
  EXPECT_EQ(shown<TKUpgradeStorageConfirm>(kDoneTag), nullptr);
  auto* storagePopUp = shown<TKStoragePopUp>(kStorageTag);
  ASSERT_NE(storagePopUp, nullptr);
  EXPECT_EQ(storagePopUp->getStorageType(), 1);
  EXPECT_EQ(tapSounds(), taps + 1);
}

// The checked times fit a first burst at 0.15 s and a further one after each 0.35 s: the second at
// 0.5 s and the thirteenth at 0.15 + 12 * 0.35 = 4.35 s. Two more seconds bring no fourteenth, and
// the finished bursts are still children of the popup.
TEST_F(DonePopUp, ThirteenBurstsFallOnARisingLineAndStopWithThePopUp) {
  TKUpgradeStorageConfirm* popUp = open(2);
  ASSERT_NE(popUp, nullptr);
  EXPECT_STREQ(popUp->titleLabel->getString(), "SILO_UPGRADE_UI_TITLE");
  app.advanceSeconds(0.1);
  EXPECT_EQ(bursts(popUp), 0);
  app.advanceSeconds(0.1);  // 0.2 s
  EXPECT_EQ(bursts(popUp), 1);
  app.advanceSeconds(0.35);  // 0.55 s
  EXPECT_EQ(bursts(popUp), 2);
  app.advanceSeconds(4.35 - 0.55 + 0.05);
  EXPECT_EQ(bursts(popUp), 13);
  app.advanceSeconds(2);
  EXPECT_EQ(bursts(popUp), 13);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  for (engine::Ref* child : *popUp->getChildren()) {
    auto* burst = dynamic_cast<engine::ParticleSystem*>(child);
    if (!burst) continue;
    // Offsets are measured from a point 200 left of the window's middle. The height is half the
    // way across, in whole numbers: 100 across gives 50 up, 299 gives 149.
    const int dx = static_cast<int>(burst->getPositionX() - (window.width / 2 - 200));
    const int dy = static_cast<int>(burst->getPositionY() - window.height / 2);
    EXPECT_GE(dx, 0);
    EXPECT_LE(dx, 299);
    EXPECT_EQ(dy, dx / 2);
  }

  TKUpgradeStorageConfirm* early = open(1);
  // Keeps the popup alive after the manager drops it; without this reference the last count could
  // read a destroyed object.
  engine::RefPtr<TKUpgradeStorageConfirm> kept = engine::RefPtr<TKUpgradeStorageConfirm>::retain(early);
  app.advanceSeconds(0.6);
  ASSERT_EQ(bursts(early), 2);
  manager->removeAllPopUps();
  app.advanceSeconds(2);
  EXPECT_EQ(bursts(early), 2);
}

TEST_F(DonePopUp, AtANeighbourItShowsTheOwnBuildingAndOkOnlyCloses) {
  // Empties the silo's cell, so that the 60 can come from nowhere but the player's own farm
  // record.
  controller->getGridController()->updateObjectAreaGrid(nullptr, silo->getLocation(), GridSize{1, 1},
                                                        controller->getBackgroundTMXLayer());
  silo->setCurrentCapacity(60);
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  TKUpgradeStorageConfirm* popUp = open(2);
  EXPECT_STREQ(popUp->upgradeVal->getString(), "60");
  popUp->okButtonPressed(nullptr);
  EXPECT_EQ(shown<TKUpgradeStorageConfirm>(kDoneTag), nullptr);
  EXPECT_EQ(shown<TKStoragePopUp>(kStorageTag), nullptr);
  // The game state outlives this test, so later tests would otherwise run as visits to a
  // neighbour.
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

// On the own farm there is no fallback to the record: with the barn's cell empty the label shows
// 0. One second is long enough for bursts to have appeared, as two are out after 0.6 s in the test
// above.
TEST_F(DonePopUp, WithoutABuildingNoCapacityAndNoConfetti) {
  controller->getGridController()->updateObjectAreaGrid(nullptr, barn->getLocation(), GridSize{1, 1},
                                                        controller->getBackgroundTMXLayer());
  TKUpgradeStorageConfirm* popUp = open(1);
  EXPECT_STREQ(popUp->upgradeVal->getString(), "0");
  app.advanceSeconds(1);
  EXPECT_EQ(bursts(popUp), 0);
}

class FullPopUp : public StoragePopUpsTest {
 protected:
  // Goes through the HUD like the game does, so creation, tag and display are tested too. The
  // result is null if no popup of this type was opened.
  TKStorageFullPopUpLayer* open(int type) {
    hud->openStorageFullPanel(type);
    return shown<TKStorageFullPopUpLayer>(kFullTag);
  }
};

TEST_F(FullPopUp, TheUpgradeLeadsToTheUpgradePopUpOrAtTheTopToTheStoragePopUp) {
  hearEffects();
  // Level 3 is the barn's highest, so its tick has no upgrade to offer and leads to the storage
  // popup. The silo stays below its top and leads to the upgrade popup.
  barn->setCurrentLevel(3);
  const struct {
    int type;
    const char *title, *desc, *event;
    bool toUpgrade;
  } cases[] = {
      {2, "SILO_FULL_LABEL", "SILO_FULL_DESC", "SILOFULLUPGRADE", true},
      {1, "BARN_FULL_LABEL", "BARN_FULL_DESC", "BARNFULLUPGRADE", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TKStorageFullPopUpLayer* popUp = open(c.type);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(readerComplaints(), "");
    EXPECT_STREQ(popUp->storageTitleLbl_->getString(), c.title);
    EXPECT_STREQ(popUp->descLabel->getString(), c.desc);
    const int taps = tapSounds();
    popUp->tickButtonPressed(nullptr);
    EXPECT_EQ(shown<TKStorageFullPopUpLayer>(kFullTag), nullptr);
    EXPECT_TRUE(sent(c.event));
    if (c.toUpgrade) {
      auto* upgrade = shown<TKStorageUpgradePopUp>(kUpgradeTag);
      ASSERT_NE(upgrade, nullptr);
      // For a placed building the upgrade popup receives the very sprite that stands on the farm.
      EXPECT_EQ(upgrade->getObject(), siloSprite.get());
      EXPECT_STREQ(upgrade->titleLabel_->getString(), "SILO_UPGRADE_UI_TITLE");
    } else {
      EXPECT_EQ(shown<TKStorageUpgradePopUp>(kUpgradeTag), nullptr);
      auto* storagePopUp = shown<TKStoragePopUp>(kStorageTag);
      ASSERT_NE(storagePopUp, nullptr);
      EXPECT_EQ(storagePopUp->getStorageType(), 1);
      EXPECT_EQ(tapSounds(), taps + 1);
    }
    // The silo's upgrade popup has to go before the barn case, which expects none under that tag.
    manager->removeAllPopUps();
  }
}

TEST_F(FullPopUp, CrossClosesWithTheTapSound) {
  hearEffects();
  TKStorageFullPopUpLayer* popUp = open(1);
  const int taps = tapSounds();
  popUp->crossButtonPressed(nullptr);
  EXPECT_EQ(shown<TKStorageFullPopUpLayer>(kFullTag), nullptr);
  EXPECT_EQ(tapSounds(), taps + 1);
  EXPECT_EQ(barn->getCurrentLevel(), 1);
}

// The press must not close the popup or send the event when there is no building to upgrade, so
// the same popup is still found afterwards.
TEST_F(FullPopUp, WithoutAPlacedBuildingTheUpgradeDoesNothing) {
  controller->getGridController()->updateObjectAreaGrid(nullptr, barn->getLocation(), GridSize{1, 1},
                                                        controller->getBackgroundTMXLayer());
  TKStorageFullPopUpLayer* popUp = open(1);
  popUp->tickButtonPressed(nullptr);
  EXPECT_EQ(shown<TKStorageFullPopUpLayer>(kFullTag), popUp);
  EXPECT_FALSE(sent("BARNFULLUPGRADE"));
}

// With the cell empty no placed silo can be found, yet unlike on the own farm the upgrade goes on.
// The check compares the record behind the sprite, not the sprite itself, since siloSprite has
// just been taken off the grid.
TEST_F(FullPopUp, AtANeighbourTheOwnBuildingIsUpgraded) {
  controller->getGridController()->updateObjectAreaGrid(nullptr, silo->getLocation(), GridSize{1, 1},
                                                        controller->getBackgroundTMXLayer());
  TKGameState::sharedGameState()->setGameMode(kGameModeVisitingNeighbour);
  TKStorageFullPopUpLayer* popUp = open(2);
  popUp->tickButtonPressed(nullptr);
  auto* upgrade = shown<TKStorageUpgradePopUp>(kUpgradeTag);
  ASSERT_NE(upgrade, nullptr);
  ASSERT_NE(upgrade->getObject(), nullptr);
  EXPECT_EQ(upgrade->getObject()->getobjectModel(), silo.get());
  manager->removeAllPopUps();
  TKGameState::sharedGameState()->setGameMode(kGameModeOwnFarm);
}

}  // namespace
}  // namespace storagepopuptest
