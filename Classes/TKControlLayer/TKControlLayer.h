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
#include "platform/engine/Layer.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SelectorResolver.h"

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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;
  void completedAnimationSequenceNamed(const char* name) override;

  // The level-up flow waits for the next successful post of the game state.
  void postDeltaSuccess(engine::Ref* object);

  // Laid-out members (the layout document names them).
  engine::RefPtr<engine::Sprite> gemImage;
  engine::RefPtr<engine::Sprite> coinImage;
  engine::RefPtr<engine::Node> siloSprite;
  engine::RefPtr<engine::Node> barnSprite;
  engine::RefPtr<engine::MenuItem> starImage_;
  engine::RefPtr<engine::LabelTTF> levelLabel;
  engine::RefPtr<engine::LabelTTF> skipButtonLabel;
  engine::RefPtr<engine::MenuItem> homeButton_;
  engine::RefPtr<engine::MenuItem> shopButton_;
  engine::RefPtr<engine::MenuItem> offerButton;
  engine::RefPtr<engine::Sprite> xpEndFiller_;
  engine::RefPtr<engine::Sprite> gemStatSprite;
  engine::RefPtr<engine::Sprite> neighborHudBG;
  engine::RefPtr<engine::Sprite> neighborDPIcon;
  engine::RefPtr<engine::MenuItem> socialButton_;
  engine::RefPtr<engine::Sprite> coinStatSprite;
  engine::RefPtr<engine::Sprite> xpStartFiller_;
  engine::RefPtr<engine::MenuItem> gemsAddButton;
  engine::RefPtr<engine::MenuItem> coinsAddButton;
  engine::RefPtr<engine::Sprite> countBubbleIcon;
  engine::RefPtr<engine::MenuItem> settingsButton;
  engine::RefPtr<engine::MenuItem> skipTutorialButton;
  engine::RefPtr<engine::LabelTTF> gemsCountLabel;
  engine::RefPtr<engine::Sprite> xpMiddleFiller_;
  engine::RefPtr<engine::LabelTTF> bannerTimeLabel;
  engine::RefPtr<engine::Sprite> healthBackground;
  engine::RefPtr<engine::LabelTTF> experienceLabel;
  engine::RefPtr<engine::LabelTTF> coinsCountLabel;
  engine::RefPtr<engine::Menu> controlButtonsMenu;
  engine::RefPtr<engine::Menu> neighborFollowMenu;
  engine::RefPtr<engine::LabelTTF> countBubbleLabel;
  engine::RefPtr<engine::MenuItem> gemsAddBtnSprite;
  engine::RefPtr<engine::MenuItem> coinsAddBtnSprite;
  engine::RefPtr<engine::LabelTTF> neighborNameLabel;
  engine::RefPtr<engine::Node> trainTrophieSprite_;
  engine::RefPtr<engine::Sprite> likeNotificationSp_;
  engine::RefPtr<engine::LabelTTF> neighborLevelLabel_;
  engine::RefPtr<engine::LabelTTF> unreadMsgCountLabel;
  engine::RefPtr<engine::MenuItem> neighborLikeButton_;
  engine::RefPtr<engine::MenuItem> neighborFollowButton;
  engine::RefPtr<engine::Sprite> socialCountBubbleIcon;
  engine::RefPtr<engine::MenuItem> charityButtonNotice_;
  engine::RefPtr<engine::MenuItem> charityButton_;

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
