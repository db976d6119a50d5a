// TKQuestsCell: one achievement row of the achievements popup, read from "TKQuestsCell.ccbi": the
// displayed stage's name, description, count and target with a bar, its rewards, three stage
// markers (a held one shows its hint) and the claim button of a claimable stage. A timed row
// redraws itself when its current window ends.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Backend/Models/TKQuestModel.h"
#include "Classes/Backend/Models/TKVGQuestItem.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/UI/PopUpFramework/TKLayoutCell.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"

class TKQuestsPopUp;

class TKQuestsCell : public TKLayoutCell, public TKSocialManagerDelegate {
 public:
  static constexpr const char* kLayoutFile = "TKQuestsCell.ccbi";
  static constexpr int kMarkerCount = 3;
  static constexpr int kNoMarker = 0;
  static constexpr int kButtonPriority = -132;
  static constexpr float kStrokeWidth = 0.8f;
  static constexpr float kHeldMarkerScale = 1.3f;
  // The bar's middle at its full scale.
  static constexpr float kBarFullScale = 160;
  static constexpr uint8_t kDimmedRewardOpacity = 150;
  static constexpr uint8_t kRewardOpacity = 255;

  // A new row (autoreleased) of the popup's table read from its layout; or none.
  static TKQuestsCell* getInstance(TKQuestsPopUp* popUp);
  // A new, initialised node (autoreleased), or none.
  static TKQuestsCell* create();
  ~TKQuestsCell() override;

  // Shows the catalogue row with the player's progress on it; starts or stops the row's timer.
  void updateCell(TKVGQuestItem* row);
  // Shows the same row again.
  void refreshView();
  // The claim button: only a claimable stage pays, then the wall post when sharing is on.
  void questButtonPressed(engine::Ref* sender);
  void claimButtonPressed();
  // Where the reward flight starts, in the farm's main layer.
  engine::Point getAnimationStartPoint() const;
  void setUpClaimButtonsState();
  void updateProgressBar(int count, int target);
  // The point in the row's space: true on a stage marker, whose hint the row keeps.
  bool cellIconTouched(const engine::Point& point) override;
  // Every marker at scale 1, the held one enlarged while show.
  void imageIconScaleUp(bool show);
  const std::string& getQuestHintString() const { return m_hint; }
  // Redraws at the end of the current time window (see the source).
  void checkAndRunScheduler(float dt = 0);

  void onFacebookConnectSuccess() override;
  void onFacebookConnectFailed() override {}

  TKVGQuestItem* getRow() const { return m_row.get(); }
  TKQuestModel* getModel() const { return m_model.get(); }
  int getDisplayedStage() const { return m_stage; }
  int getDisplayedStatus() const { return m_status; }
  int getTouchedMarker() const { return m_touchedMarker; }
  bool isRefreshTimerRunning() const { return m_timerFlag; }
  engine::MenuItem* getStageMarker(int stage) const;

  engine::SEL_MenuHandler onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) override;

  // Laid-out members.
  KW_LAYOUT_MEMBER(engine::Sprite, questCellBgSprite);
  KW_LAYOUT_MEMBER(engine::LabelTTF, questNameLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, questDescLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, subTaskStatusLabel);
  KW_LAYOUT_MEMBER(engine::LabelTTF, xpLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, xpAwardIcon);
  KW_LAYOUT_MEMBER(engine::LabelTTF, currencyLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, currencyAwardIcon);
  KW_LAYOUT_MEMBER(engine::Sprite, questRewardItemImageIcon);
  KW_LAYOUT_MEMBER(engine::Menu, questStagesMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, stage1MenuButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, stage2MenuButton);
  KW_LAYOUT_MEMBER(engine::MenuItem, stage3MenuButton);
  KW_LAYOUT_MEMBER(engine::Menu, questButtonMenu);
  KW_LAYOUT_MEMBER(engine::MenuItem, questButton);
  KW_LAYOUT_MEMBER(engine::LabelTTF, questButtonLabel);
  KW_LAYOUT_MEMBER(engine::Sprite, completionStatusGrowbarBg);
  KW_LAYOUT_MEMBER(engine::Sprite, completionStatusGrowbarStart);
  KW_LAYOUT_MEMBER(engine::Sprite, completionStatusGrowbarMid);
  KW_LAYOUT_MEMBER(engine::Sprite, completionStatusGrowbarEnd);

 private:
  void showTexts(TKVGQuestItem* row, int count);
  void showRewardPictures(TKVGQuestItem* row);
  void reportProgress(TKVGQuestItem* row, int count) const;
  void stopRefreshTimer();

  engine::WeakPtr<TKQuestsPopUp> m_popUp;
  KWRef<TKVGQuestItem> m_row;
  KWRef<TKQuestModel> m_model;
  int m_stage = kQuestStageOne;
  int m_status = kQuestStatusInProgress;
  int m_touchedMarker = kNoMarker;
  std::string m_hint;
  // Set while the one-shot refresh is scheduled (and when it fires).
  bool m_timerFlag = false;
};
