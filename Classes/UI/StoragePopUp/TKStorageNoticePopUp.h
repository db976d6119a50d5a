// TKStorageNoticePopUp: a notice about the barn or the silo (full, upgraded). It keeps which
// building it is about, and its title and description name that building. Derived is the
// popup's own class.
#pragma once

#include "Classes/Common/TKUtil.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/UI/Common/TKConfirmPopUp.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"

template <class Derived>
class TKStorageNoticePopUp : public TKConfirmPopUp<Derived> {
 public:
  static constexpr int kTouchPriority = -132;

  // The barn (1) or the silo (2).
  int getStorageType() const { return storageType; }

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::LabelTTF, descLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, backgroundSprite_);

 protected:
  TKStorageNoticePopUp() : TKConfirmPopUp<Derived>(kTouchPriority) {}

  // Keeps the type; the title and the description show the barn's or else the silo's text.
  void nameStorage(int type, engine::LabelTTF* title, const char* barnTitle, const char* siloTitle,
                   const char* barnDescription, const char* siloDescription) {
    storageType = type;
    const bool barn = type == kGStorageTypeBarn;
    TKNodeText::setLocalisedText(title, barn ? barnTitle : siloTitle);
    TKNodeText::setLocalisedText(descLabel.get(), barn ? barnDescription : siloDescription);
  }

 private:
  int storageType = kGStorageTypeBarn;
};
