// TKInviteCodeField: building the edit box.
#include "TKInviteCodeField.h"

#include "TKInviteRequest.h"
#include "Classes/Common/TKAssetNames.h"
#include "platform/engine/Scale9Sprite.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {
const engine::Color3B kTextColour(80, 43, 0);
const engine::Color3B kPlaceholderColour(166, 166, 166);

}  // namespace

engine::EditBox* TKInviteCodeField::create(const engine::Size& size, const engine::Point& position, float fontSize,
                                           float placeholderFontSize, int touchPriority,
                                           engine::EditBoxDelegate* delegate) {
  engine::EditBox* field = engine::EditBox::create(size, engine::Scale9Sprite::create());
  if (!field) return nullptr;
  field->setPosition(position);
  field->setAnchorPoint(engine::Point(0.5f, 0.5f));
  field->setFont(TKAsset::kGameFont, fontSize);
  field->setFontColor(kTextColour);
  field->setPlaceholderFontSize(placeholderFontSize);
  field->setPlaceholderFontColor(kPlaceholderColour);
  field->setMaxLength(static_cast<int>(TKInviteRequest::kCodeLength));
  field->setInputFlag(engine::EditBoxInputFlag::kInitialCapsAllCharacters);
  field->setInputMode(engine::EditBoxInputMode::kAny);
  field->setReturnType(VGGameConfig::sharedInstance()->isAmazonBuild() ? engine::KeyboardReturnType::kGo
                                                                       : engine::KeyboardReturnType::kDone);
  field->setTouchPriority(touchPriority);
  field->setTouchEnabled(true);
  field->setDelegate(delegate);
  return field;
}
