// TKNewsPaperLayer: the newspaper. Here so far: its video offer. Building its view lists the
// offer's entry, which a character presents, when the offer manager says so; a tap on that entry
// opens the free-items offer; dismissing the offer starts its interval and builds the view again;
// confirming it does the same and plays the video with the newspaper as its receiver; a watched
// video pays the good one second later, into the barn or silo.
// Not built yet: its layout document and members, the pages of adverts from the newspaper
// manager's list with paging and swipes, the special sale entry, the sellers' pictures, the
// banner ad, the busy indicator and its touch handling (taps reach the video entry through
// videoEntryTapped).
#pragma once

#include <cstdint>
#include <string>

#include "Classes/UI/Common/TKVideoOfferItem.h"
#include "Classes/UI/NewsPaper/TKNewsModel.h"
#include "Classes/UI/PopUpFramework/TKBasePopUp.h"
#include "Classes/UI/VideoAds/HeyzapAdsWrapperDeleget.h"
#include "Classes/UI/VideoAds/TKFreeItemsWrapperDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKNewsPaperLayer : public TKBasePopUp, public HeyzapAdsWrapperDeleget, public TKFreeItemsWrapperDelegate {
 public:
  // Seconds between a watched video and its reward.
  static constexpr float kRewardDelay = 1.0f;

  // A new, initialised node (autoreleased), or none.
  static TKNewsPaperLayer* create();
  // The newspaper with its view built (autoreleased), or none.
  static TKNewsPaperLayer* getInstance();
  bool init() override;
  // Takes the popup off its parent.
  void removePopUp() override;

  // Builds the entry list: the video offer's entry when it is listed.
  void initView();
  // A tap on the video offer's entry: the free-items offer; nothing while touch is off.
  void videoEntryTapped();

  // The offer popup's answers.
  void remove() override;
  void showVideoAds() override;
  // The video's outcomes.
  void onComplete() override;
  void onFailedToShow() override;
  void onIncomplete() override;
  // The reward step: the reward popup and the goods.
  void awardItemPopup(float dt);

  bool isVideoShown() const { return m_videoShown; }
  int getEntryCount() const { return m_entryCount; }
  TKNewsModel* getVideoEntry() const { return m_videoEntry.get(); }
  bool isTouchOn() const { return m_touchEnabled; }

 private:
  int m_entryCount = 0;
  bool m_videoShown = false;
  KWRef<TKNewsModel> m_videoEntry;
  std::string m_videoEventName;
  kItemType m_rewardItemType = kItemTypeWheat;
  std::string m_rewardItemKey = "3_2_1";
  int32_t m_rewardQuantity = 10;
  bool m_touchEnabled = true;
};
