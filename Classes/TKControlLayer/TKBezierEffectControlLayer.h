// TKBezierEffectControlLayer: one reward effect: an icon with the amount flies on a curve from a
// place on the farm to its HUD target, and the HUD reacts when it lands. The reward is already
// in the player's model; the effect only brings the HUD up to date. The caller makes the layer
// with new and hands its reference over to createBezierStars; the flying icon keeps the layer
// until it has landed (or is removed with the HUD). It is never added to the scene.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/Layer.h"

// The reward an effect shows, and so its HUD target.
enum kBezierEffectType : int {
  kBezierEffectTypeCoins = 0,
  kBezierEffectTypeGems = 1,
  kBezierEffectTypeExperience = 2,
  kBezierEffectTypeBarn = 3,
  kBezierEffectTypeSilo = 4,
  kBezierEffectTypeShopButton = 5,
  kBezierEffectTypeTrainPoints = 6,
};

class TKBezierEffectControlLayer : public engine::Layer {
 public:
  static constexpr int kIconTag = 101;
  static constexpr float kCountFontSize = 30;

  TKBezierEffectControlLayer();

  void setUserXps(int64_t xps) { userXps = xps; }
  void setTotalXps(int64_t xps) { totalXps = xps; }
  void setRequiredTotalXps(int64_t xps) { requiredTotalXps = xps; }
  void setUserLevel(int level) { userLevel = level; }
  void setUserCoins(int64_t coins) { userCoins = coins; }
  void setUserBucks(int64_t bucks) { userBucks = bucks; }
  void setCount(int value) { count = value; }
  int getCount() const { return count; }

  // Starts the effect from a point of the farm's main layer.
  void createBezierStars(const engine::Point& point, int iconCount, kBezierEffectType type,
                         const std::string& iconImagePath, float duration);
  // Makes the effect's icon and starts its flight.
  void createStarScheduler(float duration, int iconCount);
  static engine::Point getEndPointForType(int type);
  static std::string getImagePathForType(int type);
  // The icon has landed: the type's landing action.
  void bezierEffectCallback();
  void xpStarCallBack();
  void coinStarCallBack();
  void buckStarCallBack();

  const engine::Point& getStartPoint() const { return startPoint; }
  const engine::Point& getEndPoint() const { return endPoint; }
  int getIconsCreated() const { return iconsCreated; }

 private:
  int64_t userXps = 0;
  int userLevel = 0;
  int64_t totalXps = 0;
  int64_t requiredTotalXps = 0;
  int64_t userCoins = 0;
  int64_t userBucks = 0;
  engine::Point startPoint;
  engine::Point endPoint;
  int effectType = 0;
  int count = 0;
  int iconsCreated = 0;
  std::string imagePath;
};
