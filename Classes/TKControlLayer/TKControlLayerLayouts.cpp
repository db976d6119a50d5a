// TKControlLayer: the offer banner and social counters, and the own-farm and neighbour layouts.
#include "Classes/TKControlLayer/TKControlLayer.h"

#include <string>

#include "Classes/Common/TKAssetNames.h"
#include "Classes/TKControlLayer/TKControlLayerHelpers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "platform/engine/Sprite.h"

using TKControlLayerHelpers::setText;
using TKControlLayerHelpers::setShown;
using TKControlLayerHelpers::setEnabled;
using TKControlLayerHelpers::isCharityEnabled;
using TKControlLayerHelpers::reorderInParent;
using TKControlLayerHelpers::specialOfferRemainingSeconds;

namespace {

// The badge reads the message manager's counts; before it is made there is nothing unread.
int unreadMessageCount() {
  TKSocialMessageManager* messages = TKSocialMessageManager::existingInstance();
  return messages ? messages->getUnreadMessageCount() : 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Offer banner and social counters

void TKControlLayer::showOfferBanner() {
  // Banner and timer are reset first, so a repeated call starts one fresh countdown, and an offer
  // that has run out leaves the banner hidden with no timer running.
  setShown(offerButton.get(), false);
  setShown(bannerTimeLabel.get(), false);
  unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate));
  offerRemainingSeconds = specialOfferRemainingSeconds();
  if (offerRemainingSeconds < 1) return;
  schedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate), 1.0f);
  setText(bannerTimeLabel.get(), TKUtil::getDigitalFormattedTime(offerRemainingSeconds));
  setShown(offerButton.get(), true);
  setShown(bannerTimeLabel.get(), true);
}

// Counts down locally, without asking the offer manager again. From 2 seconds the label goes 2, 1,
// 0, and the third tick hides the banner and stops the timer.
void TKControlLayer::offerTimeUpdate(float) {
  --offerRemainingSeconds;
  if (offerRemainingSeconds < 0) {
    setShown(offerButton.get(), false);
    setShown(bannerTimeLabel.get(), false);
    unschedule(ENGINE_SCHEDULE_SEL(TKControlLayer::offerTimeUpdate));
    return;
  }
  setText(bannerTimeLabel.get(), TKUtil::getDigitalFormattedTime(offerRemainingSeconds));
}

// Runs every 60 seconds from the closing of the social panel until the social button is clicked
// again.
void TKControlLayer::unreadMsgCountUpdate(float) { showSocialUnreadMessageCount(); }

void TKControlLayer::showSocialUnreadMessageCount() {
  int count = unreadMessageCount();
  if (count < 1) {
    setShown(socialCountBubbleIcon.get(), false);
    return;
  }
  setShown(socialCountBubbleIcon.get(), true);
  // From 100 on the count has a third digit, hence the smaller font.
  if (count > 99 && unreadMsgCountLabel) unreadMsgCountLabel->setFontSize(17);
  setShown(unreadMsgCountLabel.get(), true);
  setText(unreadMsgCountLabel.get(), std::to_string(count));
}

void TKControlLayer::showFollowerNoticationSprite(int count) {
  // An open social panel keeps a positive count off the badge, but a count of 0 still passes,
  // which socialClicked relies on to clear the badge after it has marked the panel open.
  if (count >= 1 && isSocialOpen) return;
  if (count < 1) {
    setShown(socialCountBubbleIcon.get(), false);
    setShown(unreadMsgCountLabel.get(), false);
    return;
  }
  setShown(socialCountBubbleIcon.get(), true);
  setShown(unreadMsgCountLabel.get(), true);
  setText(unreadMsgCountLabel.get(), std::to_string(count));
}

// ---------------------------------------------------------------------------------------------
// Layouts

void TKControlLayer::switchToHomeLayout() {
  closeSocialUiIfOpen();
  for (engine::Node* node : std::initializer_list<engine::Node*>{starImage_.get(), shopButton_.get(),
                                                                 settingsButton.get(), healthBackground.get()})
    setShown(node, true);
  // Undoes the -2 that socialClicked gave the shop badge when it opened the panel.
  reorderInParent(countBubbleIcon.get(), 0);
  setShown(countBubbleIcon.get(), isShopCountBubbleShown);
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           homeButton_.get(), neighborHudBG.get(), barnSprite.get(), siloSprite.get(), trainTrophieSprite_.get()})
    setShown(node, false);
  // The counts must match the sprites just hidden. A leftover 1 plus a new show would make 2, and
  // the barn would stay visible after its hide.
  barnShowCount = siloShowCount = 0;
}

void TKControlLayer::switchToNeighborLayout() {
  barnShowCount = siloShowCount = 0;
  closeSocialUiIfOpen();
  for (engine::Node* node : std::initializer_list<engine::Node*>{
           starImage_.get(), shopButton_.get(), barnSprite.get(), siloSprite.get(), settingsButton.get(),
           countBubbleIcon.get(), healthBackground.get(), trainTrophieSprite_.get()})
    setShown(node, false);
  if (isCharityEnabled()) {
    setShown(charityButton_.get(), false);
    setShown(charityButtonNotice_.get(), false);
  }
  setShown(homeButton_.get(), true);
  setShown(neighborHudBG.get(), true);
  // The neighbour's name and level are written once the game state holds the visited user.
}

// A farm already liked is marked by disabling the button.
void TKControlLayer::setNeighborLiked(bool liked) { setEnabled(neighborLikeButton_.get(), !liked); }

void TKControlLayer::setSelectedFollowButton(bool following, bool visible) {
  if (neighborFollowButton) {
    if (following)
      neighborFollowButton->selected();
    else
      neighborFollowButton->unselected();
    neighborFollowButton->setVisible(visible);
  }
  // The neighbour's picture needs the visited user, which the game state does not hold yet.
}

void TKControlLayer::hideFollowButton() { setShown(neighborFollowButton.get(), false); }

void TKControlLayer::showLikeNotificationSprite(bool show) { setShown(likeNotificationSp_.get(), show); }

// The picture can come at once from the image manager or later through updateImageTextureForId.
// Until it comes, the null texture passed on below puts the default picture in place, so the
// previous neighbour's face does not remain.
void TKControlLayer::setFacebookIcon(const std::string& facebookId) {
  TKProfileImageManager* images = TKProfileImageManager::sharedInstance();
  // One registration at a time: a new picture request replaces the one before.
  withdrawProfileImageRequests();
  KWRef<TKProfileImageDelegateInfo> info = KWRef<TKProfileImageDelegateInfo>::adopt(
      new TKProfileImageDelegateInfo(facebookId, this));
  // The registration comes first because the texture request needs its tag.
  profileImageTag = images->setDelegateAndGetTag(info.get());
  engine::Texture2D* texture = images->getTextureForId(facebookId, profileImageTag);
  if (texture) profileImageTag = -1;  // answered: the manager dropped the registration
  updateImageTextureForId(facebookId, facebookId, texture);
}

// A tag of -1 means that no request is open, while 0 counts as a real tag. Resetting it afterwards
// makes a second call do nothing.
void TKControlLayer::withdrawProfileImageRequests() {
  if (profileImageTag < 0) return;
  if (TKProfileImageManager* images = TKProfileImageManager::existingInstance())
    images->resetDelegateForTag(profileImageTag);
  profileImageTag = -1;
}

void TKControlLayer::updateImageTextureForId(const std::string&, const std::string&, engine::Texture2D* texture) {
  if (!neighborDPIcon) return;
  if (!texture) texture = TKUtil::textureFromFile(TKAsset::kDefaultProfilePicture);
  if (texture) neighborDPIcon->setTexture(texture);
}
