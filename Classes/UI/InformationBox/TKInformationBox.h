// TKInformationBox: the bubble at the top of the screen that tells what a held item is: a free
// text, a product's recipe with the player's stock of each ingredient and its production time,
// or an item's description and picture, with the unlock level for items above the player's.
// Read from "TKInformationBox.ccbi"; the HUD owns the one box and slides it in and out.
#pragma once

#include <string>

#include "Classes/TKControlLayer/TKControlLayer.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Array.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKInformationBox : public engine::Layer,
                         public engine::SelectorResolver,
                         public KWLayoutMembers {
 public:
  static constexpr int kIngredientSlots = 4;

  // A new box read from its layout document and showing the view (autoreleased), or none.
  static TKInformationBox* getInstance(const std::string& text, kInformationView view);
  static TKInformationBox* create();
  ~TKInformationBox() override;

  void refreshView(const std::string& text, kInformationView view);
  void resetInfoPanelUI();
  void populateIngrediantsArray();
  // The bounding box of the background: the bubble's.
  engine::Rect getBoundingBox() const;
  void renderMessageView(const std::string& text);
  void renderIngrediantsView(const std::string& itemKey);
  void renderDescriptiveView(const std::string& itemKey);

  engine::Array* getIngredientImages() const { return ingredientImages.get(); }
  engine::Array* getRequiredCountLabels() const { return requiredCountLabels.get(); }
  engine::Array* getInventoryCountLabels() const { return inventoryCountLabels.get(); }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, boxBG);
  KW_LAYOUT_MEMBER(engine::LabelTTF, msgLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, timeLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, itemImageIcon);
  engine::RefPtr<engine::Sprite> ingrediantItemImage[kIngredientSlots];
  KW_LAYOUT_MEMBER(engine::LabelTTF, ingrediantItemNameLabel);
  engine::RefPtr<engine::LabelTTF> ingrediantItemRequiredCount[kIngredientSlots];
  engine::RefPtr<engine::LabelTTF> ingrediantItemInventoryCount[kIngredientSlots];

 private:
  // The text shown instead for an item above the player's level.
  static std::string unlockText(int level);
  void showProductName(const std::string& name);

  engine::RefPtr<engine::Array> ingredientImages;
  engine::RefPtr<engine::Array> requiredCountLabels;
  engine::RefPtr<engine::Array> inventoryCountLabels;
};
