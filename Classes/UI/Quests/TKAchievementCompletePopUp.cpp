// TKAchievementCompletePopUp: reading the banner, its texts and its timed end.
#include "TKAchievementCompletePopUp.h"

#include "Classes/Common/TKUtil.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"

namespace {
// Builds a banner that ends by itself. getInstance reads the node from the layout document, fills
// the laid-out members that were bound and starts a one-shot delay. When that fires,
// removeAchievementPopUp runs the shrink, whose last step, scaleEffectCallback, takes the node off
// its parent.
constexpr const char* kLayoutFile = "TKAchievementCompletePopUp.ccbi";
}  // namespace

TKAchievementCompletePopUp* TKAchievementCompletePopUp::getInstance(const std::string& text) {
  TKAchievementCompletePopUp* banner = KWReadLayoutView<TKAchievementCompletePopUp>(kLayoutFile);
  if (!banner) return nullptr;
  if (banner->backgroundImage) TKUtil::exactFitResolution(banner->backgroundImage.get());
  if (banner->achievementStatusLabel)
    banner->achievementStatusLabel->setString(KWLocaleManager::sharedInstance()->getValueForKey("ACHIEVEMENT_COMPLETE"));
  if (banner->achievementNameLabel) banner->achievementNameLabel->setString(text);
  // The end is scheduled before the caller adds the banner to a parent, so a caller needs no call
  // of its own to get rid of it.
  banner->runScheduleForRemoval();
  return banner;
}

TKAchievementCompletePopUp* TKAchievementCompletePopUp::create() {
  return engine::createAutoreleased<TKAchievementCompletePopUp>();
}

TKAchievementCompletePopUp::TKAchievementCompletePopUp() : TKLayoutLayer<engine::Layer>(kTouchPriority) {}

bool TKAchievementCompletePopUp::init() { return engine::Layer::init(); }

void TKAchievementCompletePopUp::runScheduleForRemoval() {
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKAchievementCompletePopUp::removeAchievementPopUp), kShownSeconds);
}

void TKAchievementCompletePopUp::removeAchievementPopUp(float) {
  // The callback follows the scaling in the sequence, so the node leaves only once the shrink has
  // finished; the nullptr closes the argument list.
  runAction(engine::Sequence::create(
      engine::ScaleTo::create(kShrinkSeconds, kShrunkScale),
      engine::CallFunc::create(this, ENGINE_CALLFUNC_SEL(TKAchievementCompletePopUp::scaleEffectCallback)), nullptr));
}

// This can free the banner, so no member may be used after it.
void TKAchievementCompletePopUp::scaleEffectCallback() { removeFromParentAndCleanup(true); }

engine::SEL_MenuHandler TKAchievementCompletePopUp::onResolveCCBCCMenuItemSelector(engine::Ref*, const char*) {
  return nullptr;
}
