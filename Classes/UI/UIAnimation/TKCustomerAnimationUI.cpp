// TKCustomerAnimationUI: reading the avatar, its button and its timelines.
#include "TKCustomerAnimationUI.h"

#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "platform/engine/Log.h"
#include "platform/engine/MenuItem.h"

namespace {

constexpr const char* kLayoutFilePrefix = "customer";
constexpr const char* kLayoutFileSuffix = ".ccbi";

}  // namespace

// The enum's number goes straight into the name, so kind 3 reads "customer3.ccbi"; each kind needs
// a document named this way.
std::string TKCustomerAnimationUI::layoutFileFor(tk_kCustomerAvatarType avatarType) {
  return kLayoutFilePrefix + std::to_string(static_cast<int32_t>(avatarType)) + kLayoutFileSuffix;
}

TKCustomerAnimationUI* TKCustomerAnimationUI::create() { return engine::createAutoreleased<TKCustomerAnimationUI>(); }

TKCustomerAnimationUI* TKCustomerAnimationUI::getInstance(tk_kCustomerAvatarType avatarType) {
  const std::string file = layoutFileFor(avatarType);
  TKCustomerAnimationUI* avatar = KWReadLayoutView<TKCustomerAnimationUI>(file.c_str());
  if (!avatar) return nullptr;
  // Done after the read, because the reader leaves the animation manager on the finished node as
  // its user object.
  avatar->takeReadManager();
  // The negative x scale mirrors the avatar: -1.25 across and 1.25 up.
  avatar->setScaleX(-kScale);
  avatar->setScaleY(kScale);
  return avatar;
}

void TKCustomerAnimationUI::customerClicked(engine::Ref*) { engine::log("avatarr clicked......"); }

engine::SEL_MenuHandler TKCustomerAnimationUI::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* name) {
  // Selectors meant for another target get null. The name in the table includes the trailing colon
  // and must match the one in the document.
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"customerClicked:", ENGINE_MENU_SEL(TKCustomerAnimationUI::customerClicked)}};
  return KWFindMenuSelector(kSelectors, name);
}
