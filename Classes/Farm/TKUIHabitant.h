// TKUIHabitant: the farm sprite of an animal pen. It holds the sprites of its animals, hands out
// the catalogue's walk points so that two animals do not head for the same one, and keeps the
// lower animals drawn in front.
#pragma once

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKUIObject.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"

class KWArray;
class KWMap;
class TKHabitant;
class TKUIAnimal;
class TKVGHabitantProduct;

class TKUIHabitant : public TKUIObject {
 public:
  static constexpr int kAnimalZ = 20001;
  static constexpr int kFenceZ = 30010;

  TKUIHabitant(TKObject* model, const engine::Point& position);
  ~TKUIHabitant() override;
  // Selected; a stocked pen opens the window (during the tutorial only from the chicken step on),
  // an empty one the animal shop.
  void openOnTap(const engine::Point& touch) override;

  void speedUpCurrentProcess() override;
  void applyBubbleEffect() override {}
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;

  TKHabitant* getHabitant() const;
  // Builds the sprites of the pen's loaded animals.
  void populateAnimalsFromServer(engine::Node* mapLayer);
  // Places a bought animal in the pen and files it with the animal manager.
  void addAnimalToHabitant(TKUIAnimal* animal);
  // A free walk point for the animal (its own counts as taken); the point is marked taken.
  engine::Point getRandomTargetPointForAnimal(TKUIAnimal* animal);
  // Overlapping animals are drawn lower in front.
  void reOrderAnimals(float dt = 0);
  // An animal of the pen was shown the first time: from then on the pen keeps their order.
  void animalShown();

  engine::Size getAnimalContentSize(int state) const;
  KWArray* getFeedInfoArray() const;
  KWArray* getOutputInfoArray() const;
  int getProductionTime() const;
  int getSpeedupCost() const;
  int getSpeedUpCurrencyType() const;
  int getAnimalLimitCount() const;
  engine::Array* getAnimalsArray() const { return m_animals.get(); }
  int getCurrentstate() const;
  void setSelectedAnimal(TKUIAnimal* animal);
  bool checkAllAnimalsInState(int state) const;
  // Whether an animal walks to or stands on the point.
  bool isPathPointOccupied(int index) const;

 protected:
  // The pen's picture and its fence, made on first show.
  void buildVisual() override;

 private:
  TKVGHabitantProduct* getRow() const;
  int pathPointCount() const;
  void setPathPointOccupied(int index, bool occupied);
  void adopt(TKUIAnimal* animal);

  engine::RefPtr<engine::Array> m_animals;
  // Per walk point of the row: whether an animal walks to or stands on it.
  std::vector<bool> m_pathPointTaken;
  bool m_reordering = false;
  engine::WeakPtr<TKUIAnimal> m_selectedAnimal;  // an animal of the pen, which may go first
  engine::Sprite* m_fence = nullptr;  // a child of the pen once shown, which holds it
};
