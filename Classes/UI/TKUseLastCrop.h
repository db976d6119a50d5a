// TKUseLastCrop: the warning before an action spends the last units of crops that no patch grows.
// Confirming checks the same needs again without the warning; cancelling, or any other removal,
// tells the calling layer (false, 0). The layer hears exactly one outcome. Read from
// "TKUseLastCrop.ccbi".
#pragma once

#include <string>

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

class KWArray;
class KWMap;
class TKLayer;

class TKUseLastCrop : public TKLayoutPopUp {
 public:
  static constexpr int kTouchPriority = -132;
  // Two images move this far right to stand centred.
  static constexpr float kPairShift = 92;

  // The warning for the crop records, the calling layer (retained, may be none), the needs map
  // (retained) and the message of the interrupted check; autoreleased, not yet shown.
  static TKUseLastCrop* getInstance(KWArray* records, TKLayer* layer, KWMap* needs, const std::string& message);
  static TKUseLastCrop* create();
  TKUseLastCrop();
  ~TKUseLastCrop() override;
  bool init() override;

  // Shows the thumbnails of the first three records.
  void renderImages(KWArray* records);
  void confirmButtonPressed(engine::Ref* sender);
  void cancelButtonPressed(engine::Ref* sender);
  // Tells the calling layer (false, 0) unless a button has reported, then off the parent.
  void removePopUp() override;

  KWMap* getNeeds() const { return needs.get(); }
  const std::string& getMessage() const { return message; }

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Menu, buttonsMenu_);
  KW_LAYOUT_MEMBER(engine::Sprite, useItemImg1);
  KW_LAYOUT_MEMBER(engine::Sprite, useItemImg2);
  KW_LAYOUT_MEMBER(engine::Sprite, useItemImg3);
  KW_LAYOUT_MEMBER(engine::LabelTTF, titleLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 private:
  void setLayer(TKLayer* layer);

  engine::RefPtr<TKLayer> callingLayer;
  KWRef<KWMap> needs;
  std::string message;
  bool reportOnRemoval = true;
};
