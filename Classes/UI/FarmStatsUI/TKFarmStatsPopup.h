// TKFarmStatsPopup: the farm statistics popup, read from "TKFarmStatsPopup.ccbi": the farm's
// name and level, its five records from the game server and, on the own farm, the train points
// and invite code. It shows a loading text until the fetch answers, then the figures or the
// no-statistics text. While open it owns every touch.
#pragma once

#include "Classes/UI/PopUpFramework/TKLayoutPopUp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKFarmStatsHandlerDelegate.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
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
  bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberVariableName, engine::Node* node) override;

  TKFarmStatsManager* getStatsManager() const { return m_statsManager.get(); }

  engine::RefPtr<engine::Menu> farmMenu_;
  engine::RefPtr<engine::LabelTTF> farmName_;
  engine::RefPtr<engine::LabelTTF> levelLabel_;
  engine::RefPtr<engine::LabelTTF> likeCount_;
  engine::RefPtr<engine::LabelTTF> likeCountLabel_;
  engine::RefPtr<engine::LabelTTF> followCount_;
  engine::RefPtr<engine::LabelTTF> followCountLabel_;
  engine::RefPtr<engine::LabelTTF> truckDeliveriesCount_;
  engine::RefPtr<engine::LabelTTF> truckDeliveriesLabel_;
  engine::RefPtr<engine::LabelTTF> playerVisitsCount_;
  engine::RefPtr<engine::LabelTTF> playerVisitsLabel_;
  engine::RefPtr<engine::LabelTTF> rssMaxRevenueCount_;
  engine::RefPtr<engine::LabelTTF> rssMaxRevenueLabel_;
  engine::RefPtr<engine::LabelTTF> trainPoints_;
  engine::RefPtr<engine::LabelTTF> trainPointsLabel_;
  engine::RefPtr<engine::LabelTTF> inviteCodeLabel_;
  engine::RefPtr<engine::LabelTTF> inviteCodeValueLabel_;
  engine::RefPtr<engine::LabelTTF> loadingLabel_;
  engine::RefPtr<engine::LabelTTF> noFarmStatsLabel_;
  engine::RefPtr<engine::LabelTTF> farmStatusLabel_;
  engine::RefPtr<engine::Sprite> newNotificationSp_;
  engine::RefPtr<engine::LabelTTF> newNotificationLabel_;
  engine::RefPtr<engine::Sprite> backGroundImage_;

 private:
  void showOwnFarmRows(bool show);

  KWRef<TKFarmStatsManager> m_statsManager;
};
