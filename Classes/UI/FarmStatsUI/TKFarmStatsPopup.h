// TKFarmStatsPopup: the farm statistics popup, read from "TKFarmStatsPopup.ccbi": the farm's
// name and level, its five records from the game server and, on the own farm, the train points
// and invite code. It shows a loading text until the fetch answers, then the figures or the
// no-statistics text. While open it owns every touch.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKFarmStatsHandlerDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Types.h"

class TKFarmStatsManager;

class TKFarmStatsPopup : public TKLayoutPopUp, public TKFarmStatsHandlerDelegate {
 public:
  static constexpr const char* kLayoutFile = "TKFarmStatsPopup.ccbi";
  static constexpr int kTouchPriority = -132;
  static constexpr int kMenuTouchPriority = -133;
  static constexpr float kFarmNameMinFontSize = 10;
  static constexpr float kFarmNameMaxFontSize = 40;

  // Read and prepared, its fetch started (autoreleased); none when the document gives none. The
  // flag says the HUD's new-like mark was showing.
  static TKFarmStatsPopup* getInstance(bool likeMarkShown);
  static TKFarmStatsPopup* create();
  TKFarmStatsPopup();
  ~TKFarmStatsPopup() override;

  void initEnvironment();
  // The ten figure labels, and with them the own-farm rows on the own farm.
  void setVisibilityState(bool show);
  void displayFarmStats(float dt);
  // Runs one of the popup's operations once after the delay (whole seconds).
  void sendSelctorCallToUpdate(engine::SEL_SCHEDULE selector, float delay);

  void closeButtonPressed(engine::Ref* sender);
  void showFarmStatusPressed(engine::Ref* sender);
  void removePopUp() override;

  void tkStatsHandleRequestSucess() override;
  void tkStatsHandleRequestFailure() override;

  void registerWithTouchDispatcher() override;
  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  TKFarmStatsManager* getStatsManager() const { return m_statsManager.get(); }

  KW_LAYOUT_MEMBER(engine::Menu, farmMenu_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, farmName_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, levelLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, likeCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, likeCountLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, followCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, followCountLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, truckDeliveriesCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, truckDeliveriesLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, playerVisitsCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, playerVisitsLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rssMaxRevenueCount_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, rssMaxRevenueLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainPoints_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, trainPointsLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, inviteCodeValueLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, loadingLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, noFarmStatsLabel_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, farmStatusLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, newNotificationSp_);
  KW_LAYOUT_MEMBER(engine::LabelTTF, newNotificationLabel_);
  KW_LAYOUT_MEMBER(engine::Sprite, backGroundImage_);

 private:
  void showOwnFarmRows(bool show);

  KWRef<TKFarmStatsManager> m_statsManager;
};
