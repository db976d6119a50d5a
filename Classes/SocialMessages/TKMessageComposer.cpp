// TKMessageComposer: the composers' shared steps.
#include "TKMessageComposer.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsManager.h"

namespace TKMessageViews {

// Carries out the composers' common steps as plain functions, so that the class template in the
// header can use them whatever its base is. The message manager's answers go through onNextFrame
// to a selector on the composer, and unscheduleAll cancels such pending calls when the composer is
// destroyed.
void onNextFrame(engine::SEL_SCHEDULE selector, engine::Ref* target) {
  engine::Director::getInstance()->getScheduler()->scheduleSelector(selector, target, 0, 0, 0, false);
}

void unscheduleAll(engine::Ref* target) {
  // This runs from a destructor, so it asks only for a scheduler that already exists and does
  // nothing without one.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(target);
}

void close(TKBasePopUp* composer) {
  if (!composer->canBeRemoved()) return;
  SoundManager::sharedSoundManager()->playCancelEffect();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void showTexture(engine::Sprite* sprite, engine::Texture2D* texture) {
  if (!sprite || !texture) return;
  sprite->setTexture(texture);
  const engine::Size size = texture->getContentSize();
  // The sprite's old rect may belong to a picture of another size, so it is replaced along with
  // the texture.
  sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
}

void showTitle(engine::LabelTTF* title) {
  if (!title) return;
  title->setString(TKUtil::localisedText("SOCIAL_MSG_TITLE_TEXT"));
  TKUtil::adjustLabelFontSize(title, kTitleMinFontSize, kTitleMaxFontSize);
}

void setStatus(engine::LabelTTF* status, const char* key) {
  TKNodeText::setText(status, TKUtil::localisedText(key));
  TKNodeText::setShown(status, true);
}

void logSent(TKSocialModelTwo* receiver, bool canned, const std::string& itemKey) {
  if (!receiver) return;
  // Either kind of friendship is enough: a Facebook friend who is no game friend is still logged
  // as SENDMESSAGEFRIEND.
  const bool follower = !receiver->isFacebookFriend() && !receiver->isGameFriend();
  TKAnalyticsManager::sharedTKAnalyticsManager()->logMessagesEvent(
      follower ? "SENDMESSAGEFOLLOWER" : "SENDMESSAGEFRIEND", follower, canned, receiver->getUserId(), itemKey);
}

}  // namespace TKMessageViews
