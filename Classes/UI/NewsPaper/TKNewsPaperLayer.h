// TKNewsPaperLayer: the newspaper ("TKNewspaperPageLayer.ccbi"), opened from the farm's mailbox:
// pages of four entries (the free-items video offer, the special item sale on the own farm, then
// the adverts of the newspaper manager's list), paged by buttons and swipes. A tap on an advert
// closes the newspaper and visits the seller's farm, on the sale opens its confirmation, on the
// video offer the free-items offer. It shows the date, a busy indicator while the list loads, the
// sellers' pictures (kept by Facebook id while it is open) and, where allowed, a banner ad.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Common/TKVideoOfferItem.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "Classes/UI/VideoAds/HeyzapAdsWrapperDeleget.h"
#include "Classes/UI/VideoAds/TKFreeItemsWrapperDelegate.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKNewsCell.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "services/marketing/marketingSdksXDelegate.h"
#include "services/social/SLCSocialWrapperDelegate.h"

class KWIndicatorView;

class TKNewsPaperLayer : public TKLayoutPopUp,
                         public SLCSocialWrapperDelegate,
                         public marketingSdksXDelegate,
                         public HeyzapAdsWrapperDeleget,
                         public TKFreeItemsWrapperDelegate {
 public:
  static constexpr const char* kLayoutFile = "TKNewspaperPageLayer.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr int kCellsPerPage = 4;
  // Seconds between a watched video and its reward popup.
  static constexpr float kRewardDelay = 1.0f;
  // A swipe turns the page past this many points sideways, while it went less than kSwipeMaxRise
  // up or down; a touch that went more than kTapMaxSlide sideways is no tap.
  static constexpr int kSwipeMinSlide = 100;
  static constexpr int kSwipeMaxRise = 200;
  static constexpr int kTapMaxSlide = 30;
  // Where a visit comes from, for the game state.
  static constexpr int kVisitFromNewspaper = 2;
  // Received pictures larger than this on a side are refused.
  static constexpr int kMaxPictureSide = 1024;

  // Builds and opens the newspaper: the held list, or a fetch when it is old (autoreleased).
  static TKNewsPaperLayer* getInstance();
  static TKNewsPaperLayer* create();
  TKNewsPaperLayer();
  ~TKNewsPaperLayer() override;

  // Builds the entry list and the first page from the manager's list.
  void initView();
  void createView(int page);
  // Refills the cells for the page of that index (current page - 1).
  void refreshView(int pageIndex);
  void nextButtonPressed(engine::Ref* sender);
  void backButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender);
  void closeButtonPressed(engine::Ref* sender, bool flag);
  void removePopUp() override;
  void showIndicatorDialog();
  void hideIndicatorDialog();
  void setCurrentDate();
  void checkForSaleItem();
  void showAmazonAd();
  void checkForDownloadAndUpdateIcon(const std::string& facebookId, int cellIndex);
  void download(int cellIndex, const std::string& facebookId);
  // The bought goods fly from the first cell to the barn or silo button.
  void playAnimationEffect(const std::string& itemKey, int count);
  // A tap on the video offer's entry: the free-items offer; nothing while touch is off.
  void videoEntryTapped();
  // A tap on the sale's entry: its confirmation over the newspaper.
  void saleEntryTapped();
  // A tap on the entry of that number: the video offer, the sale, or a visit to the seller.
  void entryTapped(int entry);

  // The offer popup's answers.
  void remove() override;
  void showVideoAds() override;
  // The video's outcomes.
  void onComplete() override;
  void onFailedToShow() override;
  void onIncomplete() override;
  // The reward popup of a watched video.
  void awardItemPopup(float dt);

  void socialProcessStarted() override {}
  void socialProcessEnded() override;
  void onSocialProcessEnded(float) {}
  void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) override;
  void onSocialProfileImageSuccess(const std::string& userId, int tag, const uint32_t* pixels, int width, int height,
                                   int count) override;
  void onMarketingSDKsProcessStarted() override;

  bool isRemoved() const { return m_removed; }
  bool isVideoShown() const { return m_videoShown; }
  bool isSaleShown() const { return m_saleShown; }
  bool isPagingAllowed() const { return m_pagingAllowed; }
  int getEntryCount() const { return m_entryCount; }
  int getPageCount() const { return m_pageCount; }
  int getCurrentPage() const { return m_currentPage; }
  TKNewsModel* getVideoEntry() const { return m_videoEntry.get(); }
  bool isTouchOn() const { return m_touchEnabled; }
  int getCellCount() const { return static_cast<int>(m_cells.size()); }
  TKNewsCell* getCellAt(int position) const;
  // The picture kept for the Facebook id, or none.
  std::shared_ptr<const TKNewsPicture> getPicture(const std::string& facebookId) const;

  void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, pageSp);
  KW_LAYOUT_MEMBER_NAMED(engine::Menu, buttonMenu, "buttonMenu_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, dateLabel, "dateLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, pageNoLabel, "pageNoLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, loadingLabel, "loadingLabel_");
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItemImage, backButton, "backButton_");
  KW_LAYOUT_MEMBER_NAMED(engine::MenuItemImage, nextButton, "nextButton_");
  KW_LAYOUT_MEMBER_NAMED(engine::LabelTTF, noRecordLabel, "noRecordLabel_");
  KW_LAYOUT_MEMBER(engine::Sprite, newPaperBgSprite);

 private:
  enum class Entry { kVideo, kSale, kAdvert };
  // What entry e holds, and for an advert its index in the manager's list.
  Entry entryKind(int entry, int* advertIndex) const;
  void fillCell(TKNewsCell* cell, int entry, int position, bool newBot);
  void showEmptyState();
  void updatePageLabel();
  void initViewOnce(float) { initView(); }
  // A received picture reaches the cell at that position while it still shows that seller.
  void deliverPicture(const std::string& facebookId, int cellIndex);
  bool adsAllowed() const;

  int m_currentPage = 1;
  int m_entryCount = 0;
  int m_pageCount = 0;
  bool m_saleShown = false;
  bool m_videoShown = false;
  bool m_pagingAllowed = false;
  std::vector<engine::RefPtr<TKNewsCell>> m_cells;
  std::unique_ptr<std::map<std::string, std::shared_ptr<const TKNewsPicture>>> m_pictures;
  KWRef<TKNewsModel> m_videoEntry;
  kItemType m_rewardItemType = kItemTypeWheat;
  std::string m_rewardItemKey = "3_2_1";
  int32_t m_rewardQuantity = 10;
  bool m_touchEnabled = true;
  bool m_removed = false;
  bool m_bannerLoaded = false;
  engine::RefPtr<KWIndicatorView> m_indicator;
};
