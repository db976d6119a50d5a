// TKControlLayer: the heads-up display of the farm scene and the parent of every popup. It is
// read from "TKControlLayer.ccbi": the coins and gems bars, level and experience bar, the HUD
// buttons, the fly-to targets of rewards, the offer banner, the charity icon, count bubbles and
// the neighbour panel. It keeps the counters up to date, hosts the information bubble, the build
// shop and social panels and the reward icons, and switches between the own-farm and the
// neighbour layout.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/UI/PopUpFramework/AnimationNode.h"
#include "Classes/UI/PopUpFramework/TKPopUpTag.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"
#include "platform/engine/Sprite.h"

class TKCharityWaterIcon;
class TKInformationBox;
class TKShopScene;
class TKSocialScene;
class VGObject;

// Which HUD buttons take taps.
enum kControlMenuButtonsEnabled : int {
  kControlMenuButtonsEnabledNone = 0,
  kControlMenuButtonsEnabledAll = 1,
  kControlMenuButtonsEnabledOnlyShop = 2,
};

// What the information bubble shows.
enum kInformationView : int {
  kInformationViewMessage = 1,
  kInformationViewIngredients = 2,
  kInformationViewDescription = 3,
};

class TKControlLayer : public engine::Layer,
                       public engine::SelectorResolver,
                       public KWLayoutMembers,
                       public AnimationNode,
                       public TKProfileImageDelegate {
 public:
  static constexpr int kHudMenuTouchPriority = -130;
  static constexpr float kXpBarWidth = 105;

  // A new HUD read from its layout document (autoreleased), or none when the document gives no
  // HUD. The game uses only the shared one.
  static TKControlLayer* getInstance();
  // The shared HUD, built on first use; destroying it clears the shared instance.
  static TKControlLayer* sharedControlLayer();
  // The shared HUD or none; never builds it.
  static TKControlLayer* existingControlLayer();
  static TKControlLayer* create();

  TKControlLayer() = default;
  ~TKControlLayer() override;
  void onEnter() override;
  void onExit() override;

  engine::Node* getContainerNode() const { return containerNode.get(); }

  // ---- counters and bars ----
  // Coins, gems, level and experience from the player and the level table.
  void updatePlayerHud();
  void updateXpProgressBar(int64_t xp, int64_t span);
  void updateCoinsBarWithEffect(int64_t coins);
  void updateBucksBarWithEffect(int64_t gems);
  // Sets the level and experience texts and the bar; with isLevelUp opens the level-up popup
  // for level with previousLevel.
  void updateXpProgressBarWithEffect(int64_t xp, int64_t required, int level, bool isLevelUp, int previousLevel);
  // Scale to 1 at once, to 1.3 over 0.3 s, then the callback on this layer.
  void bubbleEffect(engine::SEL_CallFunc callback, engine::Node* node);

  // ---- fly targets, in HUD space ----
  engine::Point getCoinSpritePosition() const;
  engine::Point getGemSpritePosition() const;
  engine::Point getStarSpritePosition() const;
  engine::Point getBarnSpritePosition() const;
  engine::Point getSiloSpritePosition() const;
  engine::Point getTrainTrophiePosition() const;
  engine::Point getShopButtonPosition() const;
  void showBarn();
  void showSilo();
  void showTrainTrophie();
  void barnCallback();
  void siloCallback();
  void trainPointsCallback();
  void hideBarn();
  void hideSilo();
  void hideTrainTrophie();
  int getBarnShowCount() const { return barnShowCount; }
  int getSiloShowCount() const { return siloShowCount; }

  // ---- information bubble ----
  void showInformationBox(const std::string& itemKey, kInformationView view);
  void hideInformationBox(bool remove);
  TKInformationBox* getInformationBox() const { return informationBox.get(); }

  // ---- bulk operations ----
  void showTopHud();
  void hideTopHud(bool hideBars);
  void controlMenuSetEnabled(kControlMenuButtonsEnabled mode);
  void showSkipTutorialButton(bool shown);
  // Closes the panels, the information bubble and every popup tagged for it; the settings and
  // language popups stay.
  void removeAllPopups();
  void adjustScaleForHD();
  void playAnimation(const char* name, float tween);

  // ---- buttons (menu selectors) ----
  void shopClicked(engine::Ref* sender);
  void socialClicked(engine::Ref* sender);
  void starButtonPressed(engine::Ref* sender);
  void settingBtnClicked(engine::Ref* sender);
  void SkipTutorialBtnClicked(engine::Ref* sender);
  void homeButtonPressed(engine::Ref* sender);
  void gemPurchasePressed(engine::Ref* sender);
  void coinPurchasePressed(engine::Ref* sender);
  void likeNeighborPressed(engine::Ref* sender);
  void followNeighborPressed(engine::Ref* sender);
  void specialOfferBannerClicked(engine::Ref* sender);
  void charityButtonClicked(engine::Ref* sender);

  // ---- panels ----
  void closeShopIfOpen(bool remove);
  void openShop(int category, const std::string& itemKey);
  void createGridObjectWithItemType(VGObject* item, int objectType, engine::Touch* touch);
  void showCountBubbleOnShop(int count, bool isNew);
  void performLanguageChangeTasks();
  void closeSocialUiIfOpen();
  void showShopOrHomeButton();
  void openStoragePanel(int storageType, bool playTapSound);
  void openStorageFullPanel(int storageType);
  bool getIsShopOpen() const { return isShopOpen; }
  bool getIsSocialOpen() const { return isSocialOpen; }
  TKShopScene* getShopScene() const { return shopScene.get(); }
  TKSocialScene* getSocialScene() const { return socialScene.get(); }

  // ---- offer banner and social counters ----
  void showOfferBanner();
  void offerTimeUpdate(float dt);
  void unreadMsgCountUpdate(float dt);
  void showSocialUnreadMessageCount();
  void showFollowerNoticationSprite(int count);

  // ---- layouts ----
  void switchToHomeLayout();
  void switchToNeighborLayout();
  void setNeighborLiked(bool liked);
  void setSelectedFollowButton(bool following, bool visible);
  void hideFollowButton();
  void showLikeNotificationSprite(bool show);
  void setFacebookIcon(const std::string& facebookId);
  void updateImageTextureForId(const std::string& facebookId, const std::string& sameFacebookId,
                               engine::Texture2D* texture) override;

  // ---- charity and skip tutorial ----
  void setCharityWaterEnable();
  void hideCharityWater();
  void skipTutorialButtonClicked();

  // ---- layout reader ----
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;
  engine::SEL_CCControlHandler onResolveCCBCCControlSelector(engine::Ref* target, const char* selectorName) override;
  void completedAnimationSequenceNamed(const char* name) override;

  // The level-up flow waits for the next successful post of the game state.
  void postDeltaSuccess(engine::Ref* object);

  // Laid-out members (the layout document names them).
  KW_LAYOUT_MEMBER(engine::Sprite, gemImage);
  KW_LAYOUT_MEMBER(engine::Sprite, coinImage);
  KW_LAYOUT_MEMBER(engine::Node, siloSprite);
  KW_LAYOUT_MEMBER(engine::Node, barnSprite);
  KW_LAYOUT_MEMBER(engine::MenuItem, starImage_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, levelLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, skipButtonLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, homeButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, shopButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, offerButton);
  KW_LAYOUT_MEMBER(engine::Sprite, xpEndFiller_);
  KW_LAYOUT_MEMBER(engine::Sprite, gemStatSprite);
  KW_LAYOUT_MEMBER(engine::Sprite, neighborHudBG);
  KW_LAYOUT_MEMBER(engine::Sprite, neighborDPIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, socialButton_);
  KW_LAYOUT_MEMBER(engine::Sprite, coinStatSprite);
  KW_LAYOUT_MEMBER(engine::Sprite, xpStartFiller_);
  KW_LAYOUT_MEMBER(engine::MenuItem, gemsAddButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, coinsAddButton);
  KW_LAYOUT_MEMBER(engine::Sprite, countBubbleIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, settingsButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, skipTutorialButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, gemsCountLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, xpMiddleFiller_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, bannerTimeLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, healthBackground);
  KW_LAYOUT_MEMBER(engine::LabelTTF, experienceLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, coinsCountLabel);
  KW_LAYOUT_MEMBER(engine::Menu, controlButtonsMenu);
  KW_LAYOUT_MEMBER(engine::Menu, neighborFollowMenu);
  KW_LAYOUT_MEMBER(engine::LabelTTF, countBubbleLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, gemsAddBtnSprite);
  KW_LAYOUT_MEMBER(engine::MenuItem, coinsAddBtnSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, neighborNameLabel);
  KW_LAYOUT_MEMBER(engine::Node, trainTrophieSprite_);
  KW_LAYOUT_MEMBER(engine::Sprite, likeNotificationSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, neighborLevelLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, unreadMsgCountLabel);
  KW_LAYOUT_MEMBER(engine::MenuItem, neighborLikeButton_);
  KW_LAYOUT_MEMBER(engine::MenuItem, neighborFollowButton);
  KW_LAYOUT_MEMBER(engine::Sprite, socialCountBubbleIcon);
  KW_LAYOUT_MEMBER(engine::MenuItem, charityButtonNotice_);
  KW_LAYOUT_MEMBER(engine::MenuItem, charityButton_);

 // The level-up popup (tag 10003) for the levels gained; the level is reported once the next
  // game-state post has gone through.
  void levelUp(int level, int previousLevel);

 private:
  void stopObservingLevelComplete();
  void withdrawProfileImageRequests();
  void confirmObjectInHand(bool animalIntoPen);
  // The gem or coin button: the currency shop on its tab (currency is a kGPremiumItemType).
  void currencyButtonPressed(int currency, int shopTab);
  static void closeAttributeWindow();
  bool isVisitingNeighbour() const;
  void playTap() const;
  void bubbleCoins();
  void bubbleStar();
  void restoreGemScale();
  void hideBarnAfterBubble();
  void hideSiloAfterBubble();
  void hideTrainTrophieAfterBubble();
  void informationBoxSlidIn();

  engine::RefPtr<engine::LayoutAnimationManager> animationManager;
  int siloShowCount = 0;
  int barnShowCount = 0;
  int pendingLevel = 0;
  bool isLevelUpPending = false;
  bool isShopCountBubbleShown = false;
  bool isShopOpen = false;
  bool isSocialOpen = false;
  int offerRemainingSeconds = 0;
  engine::RefPtr<TKShopScene> shopScene;
  engine::RefPtr<TKSocialScene> socialScene;
  engine::RefPtr<TKCharityWaterIcon> charityIcon;
  engine::RefPtr<TKInformationBox> informationBox;
  engine::Point socialButtonHomePosition;
  bool isCharityNoticeSeen = false;
  engine::RefPtr<engine::Node> containerNode;
  bool isObservingLevelComplete = false;
  int profileImageTag = -1;  // the registration at the profile-image manager, -1 for none
};
