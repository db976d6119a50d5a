// TKReadSocialMessagePopUp: opening, showing and paging the messages, deleting, replying, the farm
// visit by tab, the unfriend confirmation and request with its deferred results, and removal.
#include "TKReadSocialMessagePopUp.h"

#include <string>

#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/Common/TKAlertLayer.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/InviteFriends/TKUnfriendConfirm.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "TKMessageComposer.h"
#include "TKSocialMessageManager.h"
#include "TKSocialMessageModel.h"
#include "TKWriteCannedSocialMessagePopUp.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/network/VGResponse.h"

namespace {

// Shows a user's messages one at a time and lets the player page, delete, reply, visit the farm or
// unfriend. getInstance reads the layout and fill loads it; from then on paging and deleting move
// currentPosition, which counts from 1, and redraw through refreshView, which also marks an unread
// message as read. Unfriending passes through a confirmation to a server request held in
// unfriendRequest. While that runs the reader refuses to close, and an answer counts only if it
// comes from that very handler; its visible result is then left to the scheduler.
constexpr const char* kLayoutFile = "TKReadSocialMessagePopUp.ccbi";

// The visited user's kind in the visit event.
enum kVisitUserKind : int32_t {
  // These numbers are sent with the visit event, so changing one changes what gets reported.
  kVisitUserFollower = 1,
  kVisitUserFriend = 2,
  kVisitUserHelper = 3,
  kVisitUserHelpRequester = 4,
};

// What the farm visit does on each tab of the social panel.
struct VisitRow {
  kGSocialTabType tab;
  bool notFacebookFriend;  // the visit manager is told the farm is no Facebook friend's
  bool setsFriendIndex;    // the game state learns the friend's place in the list
  const char* event;
  kVisitUserKind kind;
};

// A tab without a row here allows no visit: visitRowFor returns null and farmVistPressed stops
// after the tap sound. The friends row does not set the visit manager's Facebook flag to true, it
// leaves the flag as it stands.
constexpr VisitRow kVisits[] = {
    {kGSocialTabLatestHelpers, true, false, "VISITHELPERFARM", kVisitUserHelper},
    {kGSocialTabFriends, false, true, "VISITFRIENDFARM", kVisitUserFriend},
    {kGSocialTabFollowers, true, false, "VISITFOLLOWERFARM", kVisitUserFollower},
    {kGSocialTabNeedy, true, false, "VISITHELPEREQUESTERFARM", kVisitUserHelpRequester},
};

const VisitRow* visitRowFor(kGSocialTabType tab) {
  for (const VisitRow& row : kVisits) {
    if (row.tab == tab) return &row;
  }
  return nullptr;
}

// None once the game state has gone.
TKPopUpManager* existingPopUpManager() {
  TKGameState* state = TKGameState::existingGameState();
  return state ? state->getPopUpManager() : nullptr;
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

// The reader starts with an empty list, which stays in use when fill is given none.
TKReadSocialMessagePopUp::TKReadSocialMessagePopUp() : TKConfirmPopUp(kTouchPriority), messages(KWMakeRef<KWArray>()) {}

TKReadSocialMessagePopUp::~TKReadSocialMessagePopUp() {
  // A delayed removal or failure alert may still be scheduled on this object and must not run once
  // it is destroyed.
  if (engine::Scheduler* pending = engine::Scheduler::existingInstance()) pending->unscheduleAllForTarget(this);
  // No reply reaches a reader that is gone.
  dropUnfriendRequest();
}

TKReadSocialMessagePopUp* TKReadSocialMessagePopUp::getInstance(KWArray* messages, TKSocialModelTwo* linkedUser,
                                                                kGSocialTabType tab, int friendPosition,
                                                                engine::Texture2D* picture) {
  // The caller's reference to the list is taken over before the layout is read, so it is released
  // even when no reader can be made.
  KWRef<KWArray> list = KWRef<KWArray>::adopt(messages);
  auto* reader = readModal(kLayoutFile, nullptr, &TKReadSocialMessagePopUp::bgSp_);
  if (!reader) return nullptr;
  reader->fill(std::move(list), linkedUser, tab, friendPosition, picture);
  return reader;
}

void TKReadSocialMessagePopUp::fill(KWRef<KWArray> list, TKSocialModelTwo* user, kGSocialTabType openedFrom,
                                    int position, engine::Texture2D* picture) {
  tab = openedFrom;
  friendPosition = position;
  linkedUser = KWRef<TKSocialModelTwo>::retain(user);
  TKMessageViews::showTexture(profilePicSp_.get(), picture);
  if (list) messages = std::move(list);
  const std::string name = linkedUser ? linkedUser->getUserName() : std::string();
  TKNodeText::setText(profileNameLbl_.get(), name);
  TKNodeText::setText(senderNameLbl_.get(), name);
  // linkedUser must be set by now, because showing a message may mark it read, and the event
  // logged for that depends on the user's relation.
  refreshView();
  // Only a game friend can be unfriended here; a user who is just a Facebook friend gets no
  // button.
  TKNodeText::setShown(unFriendButton.get(), linkedUser && linkedUser->isGameFriend());
  // No farm to visit without a user, nor the one being visited.
  bool canVisit = linkedUser && !linkedUser->getUserId().empty();
  TKGameState* state = TKGameState::existingGameState();
  if (canVisit && state && state->getGameMode() == kGameModeVisitingNeighbour) {
    TKUser* neighbour = state->getNeighborUser();
    if (neighbour && neighbour->getUserId() == linkedUser->getUserId()) canVisit = false;
  }
  TKNodeText::setEnabled(farmVisitMenuItem_.get(), canVisit);
}

// ---- showing ----

int TKReadSocialMessagePopUp::messageCount() const { return messages ? messages->count() : 0; }

TKSocialMessageModel* TKReadSocialMessagePopUp::shownMessage() const {
  // Positions count from 1 and the array from 0, so position 3 reads index 2. Position 0, or one
  // past the end, gives null, as does an entry of another type.
  if (currentPosition < 1 || currentPosition > messageCount()) return nullptr;
  return dynamic_cast<TKSocialMessageModel*>(messages->getValueAtIndex(currentPosition - 1));
}

void TKReadSocialMessagePopUp::refreshView() {
  const int count = messageCount();
  if (count == 0) {
    hideReadMessageFeatures();
    return;
  }
  TKSocialMessageModel* message = shownMessage();
  // With no message at the position, the labels and buttons stay as they were.
  if (!message) return;
  TKNodeText::setText(messageStrLbl_.get(), message->getMessageStr());
  TKNodeText::setText(msgCountLbl_.get(), std::to_string(currentPosition) + "/" + std::to_string(count));
  TKNodeText::setShown(msgTimeLabel.get(), true);
  TKNodeText::setText(msgTimeLabel.get(), TKUtil::getTimeFromUTC(static_cast<int32_t>(message->getMsgTime())));
  TKNodeText::setEnabled(deleteMsgMenuItem_.get(), true);
  TKNodeText::setEnabled(nextMsgMenuItem_.get(), true);
  TKNodeText::setEnabled(prvMsgMenuItem_.get(), true);
  TKNodeText::setShown(msgCountLbl_.get(), true);
  // A message already read skips this, so paging back to it neither calls the manager nor logs a
  // second event.
  if (!message->isRead()) markRead(message);
}

void TKReadSocialMessagePopUp::markRead(TKSocialMessageModel* message) {
  if (!TKSocialMessageManager::sharedInstance()->handleSocialMessageReading(
          static_cast<uint64_t>(message->getMsgId()), message->getSenderId()))
    return;  // stays unread in memory, so showing it again tries again
  // Without a linked user the event counts as a follower's and carries an empty id, unlike
  // TKMessageViews::logSent, which logs nothing in that case.
  const bool follower = !linkedUser || (!linkedUser->isFacebookFriend() && !linkedUser->isGameFriend());
  TKAnalyticsManager::sharedTKAnalyticsManager()->logMessagesEvent(
      follower ? "READMESSAGEFOLLOWER" : "READMESSAGEFRIEND", follower, false,
      linkedUser ? linkedUser->getUserId() : std::string(), "");
  // The flag is set only after the manager has accepted the reading, which keeps the event to one
  // for each message model.
  message->setReadTrue();
}

void TKReadSocialMessagePopUp::hideReadMessageFeatures() {
  TKNodeText::setEnabled(deleteMsgMenuItem_.get(), false);
  // refreshView enables these two buttons again but does not show them. That is enough because
  // nothing here adds messages after fill, so an emptied list stays empty.
  TKNodeText::setShown(nextMsgMenuItem_.get(), false);
  TKNodeText::setShown(prvMsgMenuItem_.get(), false);
  TKNodeText::setLocalisedText(messageStrLbl_.get(), "NO_MSG_TO_READ");
  TKNodeText::setShown(msgCountLbl_.get(), false);
  TKNodeText::setShown(msgTimeLabel.get(), false);
}

// ---- buttons ----

bool TKReadSocialMessagePopUp::isCovered() const {
  TKPopUpManager* popUps = existingPopUpManager();
  TKBasePopUp* top = popUps ? popUps->getCurrentPopUp() : nullptr;
  // Having no popup manager or no current popup counts as uncovered. The button handlers ask this
  // first because the reader's menu can receive touches even with another popup on top.
  return top && top != this;
}

void TKReadSocialMessagePopUp::closePressed(engine::Ref*) {
  if (isCovered()) return;
  // Not while the unfriend request runs: its answer still has to reach the reader.
  if (!canBeRemoved()) return;
  SoundManager::sharedSoundManager()->playCancelEffect();
  // The covered check has established that the current popup, if there is one, is this reader.
  // removeAfterUnfriend runs later and cannot assume that.
  if (TKPopUpManager* popUps = existingPopUpManager()) popUps->removeCurrentPopUp();
}

void TKReadSocialMessagePopUp::nextMessagePressed(engine::Ref*) {
  if (isCovered()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Paging wraps around: with three messages, position 3 becomes 4 and then 1.
  if (++currentPosition > messageCount()) currentPosition = 1;
  refreshView();
}

void TKReadSocialMessagePopUp::PreviousMessagePressed(engine::Ref*) {
  if (isCovered()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Going back from 1 wraps to the last message. With an empty list the position becomes 0, which
  // shownMessage answers with null.
  if (--currentPosition < 1) currentPosition = messageCount();
  refreshView();
}

void TKReadSocialMessagePopUp::deleteMsgPressed(engine::Ref*) {
  if (isCovered()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKSocialMessageModel* message = shownMessage();
  if (messageCount() == 0 || !message) {
    hideReadMessageFeatures();
    return;
  }
  // The manager has to accept the deletion before the list changes; when it refuses, the message
  // stays on show.
  if (!TKSocialMessageManager::sharedInstance()->handleSocialMessageDeletion(message)) return;
  // The list may hold the last reference to the message, so the pointer must not be used after
  // this line.
  messages->deleteValueAtIndex(currentPosition - 1);
  // Deleting steps back to the message before: 3 of 3 becomes 2 of 2, and 2 of 3 becomes 1 of 2.
  // At 1 the position stays and shows what was second, or the empty view if nothing is left.
  if (currentPosition > 1) --currentPosition;
  refreshView();
}

void TKReadSocialMessagePopUp::replyMsgPressed(engine::Ref*) {
  if (isCovered()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Taken first: with no message left the reader goes before the composer opens.
  KWRef<TKSocialModelTwo> receiver = linkedUser;
  // The picture is read from the reader's own sprite, so it needs its own reference to outlive the
  // reader.
  engine::RefPtr<engine::Texture2D> picture =
      engine::RefPtr<engine::Texture2D>::retain(profilePicSp_ ? profilePicSp_->getTexture() : nullptr);
  // Removing the popup below may drop the last outside reference to this object while the method
  // is still running.
  engine::RefPtr<TKReadSocialMessagePopUp> self = engine::RefPtr<TKReadSocialMessagePopUp>::retain(this);
  TKPopUpManager* popUps = existingPopUpManager();
  if (!popUps) return;
  // A reader that still has messages stays open beneath the composer.
  if (messageCount() == 0) popUps->removeShownPopUp(this);
  popUps->addAndShowPopUp(TKWriteCannedSocialMessagePopUp::getInstance(receiver.get(), picture.get(), false));
}

void TKReadSocialMessagePopUp::farmVistPressed(engine::Ref*) {
  if (isCovered()) return;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  const VisitRow* row = visitRowFor(tab);
  if (!row || !linkedUser || linkedUser->getUserId().empty()) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKNeighborVisitManager* visits = state->getNeighborManager();
  // The origin, and for some tabs the Facebook flag, are set before visitNeighbor is called so
  // that they are in place when the visit begins.
  state->setNeighborVisitFrom(kNeighborVisitFromSocial);
  if (row->notFacebookFriend) visits->setIsFBFriend(false);
  visits->visitNeighbor(linkedUser->getUserId());
  // friendPosition counts from 1 and the game state's index from 0, so the fifth friend is stored
  // as 4.
  if (row->setsFriendIndex) state->setFriendNeighborIndex(friendPosition - 1);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logVistFriendOrFollowerForm(row->event, linkedUser->getUserId(),
                                                                             row->kind);
}

// ---- unfriending ----

void TKReadSocialMessagePopUp::unfriendPressed(engine::Ref*) {
  if (isCovered()) return;
  TKUnfriendConfirm* confirm =
      TKUnfriendConfirm::getInstance(this, linkedUser ? linkedUser->getUserName() : std::string());
  TKPopUpManager* popUps = existingPopUpManager();
  // Both are checked before the menu is switched off; otherwise a confirmation that could not be
  // shown would leave the reader with dead buttons and nothing to revive them.
  if (!confirm || !popUps) return;
  // The reader's menu lies above the confirmation's touch priority: keep it quiet meanwhile.
  if (mainMenu_) mainMenu_->setEnabled(false);
  popUps->addAndShowPopUp(confirm);
}

void TKReadSocialMessagePopUp::unfriendConfirmationClosed() {
  // This undoes the switch-off in unfriendPressed; the reader's buttons stay dead until it is
  // called.
  if (mainMenu_) mainMenu_->setEnabled(true);
}

void TKReadSocialMessagePopUp::dropUnfriendRequest() {
  // Dropping the reference alone is not enough, since the handler may be held elsewhere, as
  // requestServerForUnFriendUser does during start. Invalidating comes first so that such a
  // handler no longer answers to this reader.
  if (unfriendRequest) unfriendRequest->invalidate();
  unfriendRequest.reset();
}

void TKReadSocialMessagePopUp::requestServerForUnFriendUser() {
  if (!linkedUser || linkedUser->getUserId().empty()) return;
  TKGameState* state = TKGameState::existingGameState();
  TKUser* player = state ? state->getUser() : nullptr;
  if (!player) return;
  setIsRemovable(false);
  dropUnfriendRequest();
  KWRef<KWMap> body = KWMakeRef<KWMap>();
  KWRef<KWString> friendId = KWMakeRef<KWString>(linkedUser->getUserId());
  body->setKeyValue("friend_id", friendId.get());
  unfriendRequest = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(
      this, TKUtil::userPath(player->getUserId(), "/invite_unfriend"), kUnfriendTag, kKWRequestMethodPost, false));
  // The request may answer before start returns; hold it until then.
  KWRef<VGRequestHandler> request = unfriendRequest;
  request->start(body.get());
}

void TKReadSocialMessagePopUp::vgRequestSucess(VGRequestHandler* handler) {
  if (!handler || handler != unfriendRequest.get()) return;
  // Resetting unfriendRequest below may drop the last other reference to the handler, which is
  // still in the middle of this call.
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  TKSocialManagerTwo* social = TKSocialManagerTwo::getSharedInstance();
  // linkedUser is used without a check because no request starts without one.
  social->updateRelation(linkedUser->getUserId(), kSocialRelationUnfriended);
  // The panel reopens with the list as it is now, and the badge no longer counts the user.
  social->resetFriends();
  TKSocialMessageManager::sharedInstance()->loadUnreadMsgCount();
  setIsRemovable(true);
  unfriendRequest.reset();
  // Removal waits for kRemoveDelay, so this callback ends with the reader still in place. If the
  // reader is destroyed sooner, its destructor cancels the call.
  scheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(TKReadSocialMessagePopUp::removeAfterUnfriend), this, 0, 0,
                                kRemoveDelay, false);
}

void TKReadSocialMessagePopUp::vgRequestFailed(VGRequestHandler* handler, unsigned int code) {
  if (!handler || handler != unfriendRequest.get()) return;
  KWRef<VGRequestHandler> keep = KWRef<VGRequestHandler>::retain(handler);
  VGResponse* reply = handler->getResponse();
  // The server's own localised message is preferred, and the general text stands in when there is
  // no response. It is kept in a member because the alert is only built on a later frame.
  failureText = reply ? reply->getLocalizedMessage() : TKUtil::localisedText("SERVER_IS_NOT_RESPONDING_MSG");
  KWLog::log("\n LOG: TKReadSocialMessagePopUp:: unfriend refused with %u", code);
  // Unlocking lets the player close the reader or try again after a failure.
  setIsRemovable(true);
  unfriendRequest.reset();
  scheduler()->scheduleSelector(ENGINE_SCHEDULE_SEL(TKReadSocialMessagePopUp::showUnfriendFailure), this, 0, 0, 0,
                                false);
}

void TKReadSocialMessagePopUp::removeAfterUnfriend(float) {
  // By identity: another popup may lie on top by now.
  if (TKPopUpManager* popUps = existingPopUpManager()) popUps->removeShownPopUp(this);
}

void TKReadSocialMessagePopUp::showUnfriendFailure(float) {
  TKAlertLayer* alert = TKAlertLayer::getInstance(TKUtil::localisedText("NETWORK_INFORMATION").c_str(),
                                                  failureText.c_str(), nullptr);
  TKPopUpManager* popUps = existingPopUpManager();
  if (alert && popUps) popUps->addAndShowPopUp(alert);
}

// ---- removal ----

void TKReadSocialMessagePopUp::removePopUp() {
  // Detaching from the parent may release the last reference, so the reader holds itself until the
  // method returns.
  engine::RefPtr<TKReadSocialMessagePopUp> self = engine::RefPtr<TKReadSocialMessagePopUp>::retain(this);
  // This call brings the social panel back, which is why vgRequestSucess resets the friends before
  // it schedules the removal.
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->socialClicked(nullptr);
  removeFromParentAndCleanup(true);
}

// ---- touches and the layout document ----

void TKReadSocialMessagePopUp::registerWithTouchDispatcher() {
  if (mainMenu_) mainMenu_->setHandlerPriority(kMenuPriority);
  TKLayoutPopUp::registerWithTouchDispatcher();
}

engine::SEL_MenuHandler TKReadSocialMessagePopUp::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                 const char* selectorName) {
  if (target != this) return nullptr;
  // The strings are matched against the names the layout asks for, so spellings such as
  // farmVistPressed must change in both places or in neither.
  static const KWMenuSelector kSelectors[] = {
      {"closePressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::closePressed)},
      {"unfriendPressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::unfriendPressed)},
      {"farmVistPressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::farmVistPressed)},
      {"replyMsgPressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::replyMsgPressed)},
      {"deleteMsgPressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::deleteMsgPressed)},
      {"nextMessagePressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::nextMessagePressed)},
      {"PreviousMessagePressed", ENGINE_MENU_SEL(TKReadSocialMessagePopUp::PreviousMessagePressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
