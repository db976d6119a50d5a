// TKStorageUpgradePopUp: what the next level of the barn or the silo, or the unlock of a piece of
// land, costs: up to three materials with the count required and held. A short material can be
// bought for gems; the confirm button is enabled only when every material is held in full.
// Confirming upgrades the building and opens the upgrade-done popup, or unlocks the land. Read
// from "TKStorageUpgradePopUp.ccbi".
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/SelectorResolver.h"

class KWMap;
class TKUIObject;

namespace engine {
class LabelTTF;
class Menu;
class MenuItem;
class Sprite;
}  // namespace engine

class TKStorageUpgradePopUp : public TKBasePopUp,
                              public engine::SelectorResolver,
                              public engine::MemberVariableAssigner {
 public:
  static constexpr int kTouchPriority = -132;
  static constexpr float kPressedScale = 1.3f;
  static constexpr float kRestingScale = 1.0f;
  // The map key naming the catalogue item of a piece of land.
  static constexpr const char* kExpansionKey = "expansion_key";

  // A new popup (autoreleased), not yet filled, or none when the document gives none.
  static TKStorageUpgradePopUp* getInstance();
  // A new, initialised node (autoreleased), or none.
  static TKStorageUpgradePopUp* create();
  ~TKStorageUpgradePopUp() override;
  bool init() override;

  // Fills the popup for the barn, silo or land and its requirement map (item key to count, and
  // for land "expansion_key" to the land's item key); both are retained.
  void updateUiForStorageType(TKUIObject* object, KWMap* map);
  // Refreshes the three slots and the confirm button from the map and the storage.
  void updateItems();
  void updateItemsForIndex(int position, int missing, int price, int required, int held, const std::string& image);
  void updateProgressBar(int used, int capacity);
  void updateProgressBarText(int used, int capacity);
  // The gems charged for the missing units of a material.
  static int priceInGems(const std::string& key, int missing);

  void increasePriceButton1pressed(engine::Ref* sender);
  void increasePriceButton2pressed(engine::Ref* sender);
  void increasePriceButton3pressed(engine::Ref* sender);
  void confirmButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref*) {}
  // Takes the popup off its parent.
  void removePopUp() override;

  TKUIObject* getObject() const { return object; }
  KWMap* getRequirements() const { return requirements; }
  const std::string& getPressedKey() const { return pressedKey; }

  void registerWithTouchDispatcher() override;
  bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
  void ccTouchMoved(engine::Touch*, engine::Event*) override {}
  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref*, const char*) override { return nullptr; }
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  engine::LabelTTF* titleLabel_ = nullptr;
  engine::LabelTTF* storageLabel = nullptr;
  engine::LabelTTF* storageVal = nullptr;
  engine::LabelTTF* upgradeVal = nullptr;
  engine::Sprite* arrowIcon = nullptr;
  engine::Sprite* statusBar = nullptr;
  engine::Sprite* statusBarStart = nullptr;
  engine::Sprite* statusBarMid = nullptr;
  engine::Sprite* statusBarEnd = nullptr;
  engine::LabelTTF* statusLeftLabel = nullptr;
  engine::LabelTTF* statusLabel = nullptr;
  engine::Node* tableNode = nullptr;
  engine::MenuItem* confirmButton = nullptr;
  engine::Menu* buttonsMenu = nullptr;
  engine::Sprite* backgroundSprite_ = nullptr;
  engine::Sprite* requiredItemImage[3] = {nullptr, nullptr, nullptr};
  engine::LabelTTF* requiredItemsCountLabel[3] = {nullptr, nullptr, nullptr};
  engine::LabelTTF* requiredItemsAvailableCountLabel[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* ticke[3] = {nullptr, nullptr, nullptr};
  engine::MenuItem* button[3] = {nullptr, nullptr, nullptr};
  engine::Sprite* itemBar[3] = {nullptr, nullptr, nullptr};
  engine::LabelTTF* pricelbl[3] = {nullptr, nullptr, nullptr};

 private:
  // Buys the missing units of the material at the key position (0 to 2).
  void buyMissingAt(int position);
  void hideBuying(int position);
  bool isLand() const;

  TKUIObject* object = nullptr;
  KWMap* requirements = nullptr;
  std::string pressedKey;
};
