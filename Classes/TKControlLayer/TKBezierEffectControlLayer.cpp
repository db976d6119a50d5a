// TKBezierEffectControlLayer: making the icon, its targets and the landing actions.
#include "TKBezierEffectControlLayer.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/UI/PopUpFramework/TKZOrder.h"
#include "TKControlLayer.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Levels/TKLevelManager.h"
#include "Classes/Main/TKMainController.h"
#include "TKUIStar.h"
#include "Classes/GameState/TKUser.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Texture2D.h"
#include "platform/os/os.h"

// Runs a single reward flight from start to landing. createBezierStars stores the reward, works
// out both end points in world space, shows the HUD target and passes on to createStarScheduler,
// which builds the icon and gives up the creator's reference. On landing, bezierEffectCallback
// picks the HUD reaction from the stored type. Experience is worked out from the player values set
// on the layer, so those must be set before the flight starts; coins and gems are read from the
// user at landing.
TKBezierEffectControlLayer::TKBezierEffectControlLayer() { engine::Layer::init(); }

void TKBezierEffectControlLayer::createBezierStars(const engine::Point& point, int iconCount, kBezierEffectType type,
                                                   const std::string& iconImagePath, float duration) {
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  // The given point belongs to the farm layer, which can be scrolled or scaled, while the HUD does
  // not move with it. Without a farm layer the point is taken as world space already.
  startPoint = farm ? farm->convertToWorldSpace(point) : point;
  count = iconCount;
  effectType = type;
  imagePath = iconImagePath;
  endPoint = getEndPointForType(type);
  iconsCreated = 0;
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) {
    // Barn, silo and train targets are brought into view first, so the icon has something to land
    // on.
    if (type == kBezierEffectTypeBarn) hud->showBarn();
    if (type == kBezierEffectTypeSilo) hud->showSilo();
    if (type == kBezierEffectTypeTrainPoints) hud->showTrainTrophie();
  }
  createStarScheduler(duration, iconCount);
}

void TKBezierEffectControlLayer::createStarScheduler(float duration, int) {
  ++iconsCreated;
  int r = static_cast<int>(os::lrand48() % 100);
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  engine::Node* container = hud ? hud->getContainerNode() : nullptr;
  TKUIStar* star = container ? TKUIStar::create(imagePath, this) : nullptr;
  if (!star) {
    // Nowhere to fly: land at once so the HUD is settled.
    bezierEffectCallback();
    autorelease();
    return;
  }
  autorelease();  // the creator's reference: from here the flying icon keeps the layer
  engine::Size picture = star->getTexture() ? star->getTexture()->getContentSize() : engine::Size(0, 0);
  if (engine::LabelTTF* label = engine::LabelTTF::create(std::to_string(count), TKAsset::kGameFont, kCountFontSize)) {
    label->setPosition(static_cast<int>(picture.width + 15), static_cast<int>(picture.height / 2));
    star->addChild(label);
  }
  container->addChild(star, kZOrderContainerItem, kIconTag);
  star->setPosition(startPoint.x - r + 50, startPoint.y + r % 50);
  star->applyBezierEffect(startPoint, endPoint, duration, effectType == kBezierEffectTypeExperience ? 0.5f : 0.0f);
}

engine::Point TKBezierEffectControlLayer::getEndPointForType(int type) {
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  // This fixed point stands in for a missing HUD and for an unknown type, so the flight has an end
  // in both cases.
  if (!hud) return engine::Point(300, 560);
  switch (type) {
    case kBezierEffectTypeCoins:
      return hud->getCoinSpritePosition();
    case kBezierEffectTypeGems:
      return hud->getGemSpritePosition();
    case kBezierEffectTypeExperience:
      return hud->getStarSpritePosition();
    case kBezierEffectTypeBarn:
      return hud->getBarnSpritePosition();
    case kBezierEffectTypeSilo:
      return hud->getSiloSpritePosition();
    case kBezierEffectTypeShopButton:
      return hud->getShopButtonPosition();
    case kBezierEffectTypeTrainPoints:
      return hud->getTrainTrophiePosition();
    default:
      return engine::Point(300, 560);
  }
}

std::string TKBezierEffectControlLayer::getImagePathForType(int type) {
  switch (type) {
    case kBezierEffectTypeCoins:
      return TKAsset::kCoinIcon;
    case kBezierEffectTypeGems:
      return TKAsset::kGemIcon;
    case kBezierEffectTypeBarn:
    case kBezierEffectTypeSilo:
      return "basket.png";
    default:
      return "xpStar.png";
  }
}

void TKBezierEffectControlLayer::bezierEffectCallback() {
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  switch (effectType) {
    case kBezierEffectTypeCoins:
      coinStarCallBack();
      break;
    case kBezierEffectTypeGems:
      buckStarCallBack();
      break;
    case kBezierEffectTypeExperience:
      xpStarCallBack();
      break;
    case kBezierEffectTypeBarn:
      if (hud) hud->barnCallback();
      break;
    case kBezierEffectTypeSilo:
      if (hud) hud->siloCallback();
      break;
    case kBezierEffectTypeTrainPoints:
      if (hud) hud->trainPointsCallback();
      break;
    // A shop button effect ends here, with no HUD reaction on landing.
    default:
      break;
  }
}

void TKBezierEffectControlLayer::xpStarCallBack() {
  TKLevelManager* levels = TKLevelManager::sharedTKLevelManager();
  TKGameState* state = TKGameState::sharedGameState();
  // The calculation starts from the level and experience set on the layer before the reward, and
  // adds the count. Reading the user's experience instead would count the reward twice, since the
  // model already has it.
  int level = userLevel;
  int64_t required = levels->getRequiredXpsForLevel(level);
  int64_t xp = userXps + count;
  bool ownFarm = state->getGameMode() == kGameModeOwnFarm;

  bool levelled = false;
  bool topReached = false;
  int reached = level;
  // Nothing is levelled when the next level does not exist: the bar then gets the full sum against
  // the unchanged requirement.
  if (xp >= required && levels->isLevelExist(level + 1)) {
    levelled = true;
    // A level without a requirement would never be left: stop there.
    while (xp >= required && required > 0) {
      if (!levels->isLevelExist(reached + 1)) {
        topReached = true;
        break;
      }
      // One reward can cross several levels. With 90 + 250 = 340 at level 4 and requirements of
      // 100, 150 and 200, the loop leaves 240 at level 5 and then 90 at level 6, where it stops;
      // the bar shows 90 of 200.
      ++reached;
      xp -= required;
      required = levels->getRequiredXpsForLevel(reached);
    }
  }
  if (levelled) {
    TKUser* user = state->getUser();
    // The user's own level wins over the computed one, which is used when there is no user.
    userLevel = user ? user->getLevel() : reached;
  }
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer())
    hud->updateXpProgressBarWithEffect(xp, required, userLevel, levelled && !topReached && ownFarm, level);
}

void TKBezierEffectControlLayer::coinStarCallBack() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  // The bar is given the user's whole balance, not the old value plus the count, so several
  // effects landing in any order end on the right amount.
  if (user && hud) hud->updateCoinsBarWithEffect(user->getCoins());
}

void TKBezierEffectControlLayer::buckStarCallBack() {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKControlLayer* hud = TKControlLayer::existingControlLayer();
  if (user && hud) hud->updateBucksBarWithEffect(user->getBucks());
}
