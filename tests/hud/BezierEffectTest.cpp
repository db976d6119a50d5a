// Reward icons flying to the HUD: the landing brings the counters up to date, the barn stays
// shown while any flight to it is in the air, experience across levels opens one level-up
// popup, the icon's start offset, and the falling icon of consumed goods.
#include <gtest/gtest.h>

#include "Classes/Farm/HelloWorld.h"
#include "HudFixture.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/UI/TKLevelUpPopUp/TKLevelUpPopUp.h"
#include "Classes/TKControlLayer/TKUIDrop.h"
#include "Classes/TKControlLayer/TKUIStar.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"

namespace {

using hudtests::HudTest;

class BezierEffectTest : public HudTest {
 protected:
  // An effect as the callers make it: one reference, handed to the effect.
  TKBezierEffectControlLayer* fly(kBezierEffectType type, int count, float duration = 0.7f,
                                  const engine::Point& from = engine::Point(2400, 2000)) {
    auto* effect = new TKBezierEffectControlLayer();
    effect->createBezierStars(from, count, type, TKBezierEffectControlLayer::getImagePathForType(type), duration);
    return effect;
  }
  std::vector<TKUIStar*> icons() const { return app.findAll<TKUIStar>(hud->getContainerNode()); }
};

TEST_F(BezierEffectTest, ACoinFlightLandsOnTheCoinsBarAndUpdatesTheCounter) {
  user->setCoins(150);  // the reward is already in the player's model
  fly(kBezierEffectTypeCoins, 30);
  std::vector<TKUIStar*> flying = icons();
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(flying[0]->getTag(), 101);
  EXPECT_EQ(flying[0]->getZOrder(), 8);
  auto* amount = app.find<engine::LabelTTF>(flying[0]);
  ASSERT_NE(amount, nullptr);
  EXPECT_EQ(std::string(amount->getString()), "30");
  EXPECT_EQ(std::string(hud->coinsCountLabel->getString()), "120");

  app.advanceSeconds(1.3);  // 0.5 s growing, 0.7 s flying
  EXPECT_TRUE(icons().empty());
  EXPECT_EQ(std::string(hud->coinsCountLabel->getString()), "150");
  app.advanceSeconds(0.4);  // the coin icon bubbles and settles
  EXPECT_FLOAT_EQ(hud->coinImage->getScale(), 1.0f);
}

TEST_F(BezierEffectTest, TheIconFliesToItsTarget) {
  struct Case {
    kBezierEffectType type;
    engine::Point target;
  } cases[] = {{kBezierEffectTypeGems, hud->getGemSpritePosition()},
               {kBezierEffectTypeExperience, hud->getStarSpritePosition()},
               {kBezierEffectTypeShopButton, hud->getShopButtonPosition()},
               {static_cast<kBezierEffectType>(9), engine::Point(300, 560)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    TKBezierEffectControlLayer* effect = fly(c.type, 1);
    EXPECT_FLOAT_EQ(effect->getEndPoint().x, c.target.x);
    EXPECT_FLOAT_EQ(effect->getEndPoint().y, c.target.y);
    EXPECT_EQ(icons().size(), 1u);
    app.advanceSeconds(2.0);
    EXPECT_TRUE(icons().empty());
  }
  EXPECT_FLOAT_EQ(hud->getShopButtonPosition().y,
                  hud->shopButton_->getPosition().y + hud->shopButton_->getContentSize().height / 2);
}

TEST_F(BezierEffectTest, TwoBarnFlightsKeepTheBarnShownUntilBothLand) {
  fly(kBezierEffectTypeBarn, 2, 0.7f);
  fly(kBezierEffectTypeBarn, 3, 1.5f);
  EXPECT_TRUE(hud->barnSprite->isVisible());
  EXPECT_EQ(hud->getBarnShowCount(), 2);
  app.advanceSeconds(1.6);  // the first has landed and its bubble is over
  EXPECT_EQ(icons().size(), 1u);
  EXPECT_TRUE(hud->barnSprite->isVisible());
  app.advanceSeconds(0.8);
  EXPECT_TRUE(icons().empty());
  EXPECT_FALSE(hud->barnSprite->isVisible());
  EXPECT_EQ(hud->getBarnShowCount(), 0);
}

TEST_F(BezierEffectTest, ExperienceAcrossTwoLevelsOpensOneLevelUpPopUp) {
  // Level 1 with 5 of 10; 30 more carries over level 2 (20) into level 3 with 5 of 30.
  user->setLevel(3);  // the level controller has already raised the player
  user->setExperience(5);
  auto* effect = new TKBezierEffectControlLayer();
  effect->setUserLevel(1);
  effect->setUserXps(5);
  effect->createBezierStars(engine::Point(2400, 2000), 30, kBezierEffectTypeExperience, "xpStar.png", 0.7f);
  app.advanceSeconds(1.0);  // the experience icon waits 0.5 s before it moves
  EXPECT_EQ(icons().size(), 1u);
  app.advanceSeconds(1.0);
  ASSERT_EQ(app.findAll<TKLevelUpPopUp>(hud).size(), 1u);
  auto* popUp = app.find<TKLevelUpPopUp>(hud);
  EXPECT_EQ(popUp->getLevel(), 3);
  EXPECT_EQ(popUp->getPreviousLevel(), 1);
  EXPECT_EQ(std::string(hud->levelLabel->getString()), "3");
  EXPECT_EQ(std::string(hud->experienceLabel->getString()), "5/30");
}

TEST_F(BezierEffectTest, ExperienceWithinTheLevelOrOnANeighboursFarmOpensNoPopUp) {
  struct Case {
    tk_kGameMode mode;
    int count;
    const char* label;
  } cases[] = {{kGameModeOwnFarm, 3, "8/10"}, {kGameModeVisitingNeighbour, 30, "5/30"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TKGameState::sharedGameState()->setGameMode(c.mode);
    auto* effect = new TKBezierEffectControlLayer();
    effect->setUserLevel(1);
    effect->setUserXps(5);
    effect->createBezierStars(engine::Point(0, 0), c.count, kBezierEffectTypeExperience, "xpStar.png", 0.7f);
    app.advanceSeconds(2.0);
    EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
    EXPECT_EQ(std::string(hud->experienceLabel->getString()), c.label);
  }
}

TEST_F(BezierEffectTest, ExperienceThatReachesTheTopLevelOpensNoPopUp) {
  user->setLevel(4);
  auto* effect = new TKBezierEffectControlLayer();
  effect->setUserLevel(3);
  effect->setUserXps(25);
  effect->createBezierStars(engine::Point(0, 0), 50, kBezierEffectTypeExperience, "xpStar.png", 0.7f);
  app.advanceSeconds(2.0);
  EXPECT_EQ(app.find<TKLevelUpPopUp>(hud), nullptr);
}

TEST_F(BezierEffectTest, TheIconStartsNearTheSource) {
  // Offsets of up to 49 to the left and 50 to the right, and 0 to 49 above.
  for (long seed : {1L, 7L, 42L, 1234L}) {
    os::srand48(seed);
    TKBezierEffectControlLayer* effect = fly(kBezierEffectTypeCoins, 1);
    TKUIStar* icon = icons().back();
    float dx = icon->getPosition().x - effect->getStartPoint().x;
    float dy = icon->getPosition().y - effect->getStartPoint().y;
    EXPECT_GE(dx, -49);
    EXPECT_LE(dx, 50);
    EXPECT_GE(dy, 0);
    EXPECT_LE(dy, 49);
    EXPECT_FLOAT_EQ(icon->getScale(), 0.75f);
    app.advanceSeconds(1.5);
  }
}

TEST_F(BezierEffectTest, TheFallingIconShowsTheNegativeAmountAndFalls75Points) {
  TKUIDrop* drop = TKUIDrop::createN("basket.png");
  ASSERT_NE(drop, nullptr);
  drop->consumedItemsAnimation(5, engine::Point(2000, 1800));
  engine::RefPtr<TKUIDrop> held = engine::RefPtr<TKUIDrop>::retain(drop);
  drop->release();
  ASSERT_EQ(drop->getParent(), controller->getMainLayer());
  EXPECT_EQ(drop->getZOrder(), 10000);
  EXPECT_EQ(drop->getOpacity(), 200);
  EXPECT_EQ(std::string(app.find<engine::LabelTTF>(drop)->getString()), "-5");
  EXPECT_FLOAT_EQ(drop->getPosition().y, 1950);
  app.advanceSeconds(0.6);
  EXPECT_FLOAT_EQ(drop->getPosition().y, 1875);
  EXPECT_FLOAT_EQ(drop->getPosition().x, 2000);
  EXPECT_EQ(drop->getParent(), nullptr);  // removed once fallen
  held.reset();
  EXPECT_TRUE(app.logContains("~TKUIDrop Destructor"));
}

}  // namespace
