// TKUIAnimal: the farm sprite of an animal in its pen. A hungry animal stands until it is fed;
// a fed one walks between the pen's walk points until its product is ready; a ready one stands
// until the product is collected, and is hungry again.
#pragma once

#include <string>

#include "Classes/Common/TKItemKeys.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/GameState/TKPostingHold.h"
#include "TKUIObject.h"

class TKOperation;
class TKUIHabitant;

class TKUIAnimal : public TKUIObject {
 public:
  static constexpr int kAnimationTag = 101;
  static constexpr int kWalkCycleTag = 10;
  static constexpr int kDelayedAnimationTag = 11;
  static constexpr int kWalkStepTag = 12;

  TKUIAnimal(TKObject* model, const engine::Point& position);
  ~TKUIAnimal() override;
  void openOnTap(const engine::Point& touch) override { openAttributeWindowOnTap(touch); }

  void resourceNeededCallback(bool bought, int gemsPaid) override;
  bool getIsMovable() override { return false; }
  bool getIsDeletable() override { return false; }
  bool getIsRotatable() override { return false; }
  // An animal not yet drawn is under no finger.
  bool isMyTouch(const engine::Point& touchPoint) override;
  void speedUpCurrentProcess() override;
  // While the chicken step of the tutorial waits: done once every animal of the pen is ready.
  void updateChickenTutorialSpeedUpState(bool count);
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;

  TKAnimal* getAnimal() const;
  // The pen the animal is a child of, or null.
  TKUIHabitant* getHabitant() const;

  // Animation, walk and timer of a loaded animal.
  void updateFromModel();
  // 1 nothing done, 2 fed or collected, 3 feed missing, 4 storage full.
  using TKUIObject::handleCollisionOnObject;
  int handleCollisionOnObject(int operationType, TKOperation* icon, const std::string& itemKey);
  void feedAnimal(bool flush);
  bool collectOutputProduct(const std::string& outputKey);

  void moveToNextTargetPos(float dt = 0);
  void setIdleNormalState(float dt = 0);
  void setIdleWalkingState(float dt = 0);
  void startCCBAnimation();
  void asynchAnimation(const std::string& name);
  void setAnimationState(const std::string& name);
  // The animation of the state: hungry, ready or producing.
  void showState(tk_kAnimalState state);
  void productReadyTimer(float dt = 0);
  float getPercentComplete() const;
  bool isProductReady() const { return getPercentComplete() >= 100; }

  tk_kAnimalState getCurrentstate() const;
  int getCurrentPathPointIndex() const { return m_pathPointIndex; }
  void setCurrentPathPointIndex(int index) { m_pathPointIndex = index; }
  bool isFeedItemKey(const std::string& key) const { return key == m_feedKey; }
  std::string getAnimalTypeString() const;
  // The animation node, or null; built first if the animal still waits for its first show.
  engine::Node* getAnimationNode();

 protected:
  // The node in the state and facing it was last given, made on first show, and the walk and
  // delayed state change drawn before it.
  void buildVisual() override;

 private:
  engine::Node* builtAnimationNode() const;
  // A new container with the animal's node in it; false when none could be made.
  bool makeAnimationNode();
  // Whether the animal is animated: its node, or one that its first show makes.
  bool hasAnimation() const;
  // The walk cycle: idle then walk, or walk then idle, then the next target.
  void runWalkCycle(const engine::Point& target, float duration, float rest, bool idleFirst);
  void runDelayedState(const std::string& name, float delay);
  // Stop the walk cycle or the delayed state change, made or waiting for the first show.
  void stopWalk();
  void stopDelayedState();
  std::string habitatKey() const;
  int productionTime() const;
  void record();

  std::string m_feedKey;
  int m_pathPointIndex = -1;
  // Held from a feed offer until it answers.
  TKPostingHold m_offerHold;
  // Set once the animal is animated; until its first show its node's state and facing wait here.
  bool m_animationWanted = false;
  std::string m_waitingState;
  float m_waitingFacing = 0;
  // Drawn before the first show, made into actions then: the walk cycle and the delayed change.
  struct WaitingWalk {
    engine::Point target;
    float duration = 0;
    float rest = 0;
    bool idleFirst = false;
  };
  bool m_walkWaiting = false;
  WaitingWalk m_waitingWalk;
  bool m_delayedStateWaiting = false;
  std::string m_waitingDelayedState;
  float m_waitingDelay = 0;
};
