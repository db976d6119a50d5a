// TKUIPllowPatch: the farm sprite of a plow patch: planting a dragged seed, the growth-stage
// pictures and the ripe crop's animation, the stage timer, the harvest with its fly to the silo,
// speed-up, the picture the touch test reads and the crops-ready notification all patches share.
#pragma once

#include <string>

#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/GameState/TKPostingHold.h"
#include "TKUIObject.h"

class TKCropUI;
class TKOperation;

// The kind of operation icon dragged over a patch.
enum tk_kPllowOperationType {
  kPllowOperationPlant = 1,
  kPllowOperationHarvest = 2,
};

class TKUIPllowPatch : public TKUIObject {
 public:
  static constexpr int kStaticImageTag = 100;
  static constexpr int kCropNodeTag = 101;
  // The operation id of the one crops-ready notification.
  static constexpr const char* kCropsReadyOperationId = "123456";

  TKUIPllowPatch(TKObject* model, const engine::Point& position);
  ~TKUIPllowPatch() override;
  void openOnTap(const engine::Point& touch) override { openAttributeWindowOnTap(touch); }

  void resourceNeededCallback(bool bought, int gemsPaid) override;
  void replaceImagewithCCbi(bool firstPlacement) override;
  void speedUpCurrentProcess() override;
  // A tapped patch does not bounce.
  void applyBubbleEffect() override {}
  std::string populateLogInfoAngReturnBuyingEventKey(KWMap* info) override;

  // Shows the patch as loaded; the crop key is the model's, the argument is not used.
  void populteCropState(const std::string& cropKey);
  using TKUIObject::handleCollisionOnObject;
  // 1 nothing done, 2 done, 3 seed missing (purchase offered), 4 harvest refused (storage full).
  int handleCollisionOnObject(tk_kPllowOperationType type, TKOperation* operation, const std::string& key);
  // Starts growing the crop; nothing on a planted patch.
  void pllowThePatch(const std::string& key, bool logEvent);
  // Shows the stage and starts the stage timer and the notification.
  void plowCrop(int stage);
  // False only when storage refused the output.
  bool harvestCrop();
  void cropTimer(float dt = 0);
  void secondRootForCropTimer(float dt = 0);
  // The reward step after the harvest animation.
  void playSiloAnimation();
  void setStaticImage(int stage);
  void setAnimation(int stage);
  std::string getStaticImageForTouchDetection();

  tk_kPatchState getCurrentstate() const;
  void setCurrentState(tk_kPatchState state);
  std::string getCropKey() const;
  // Also keeps a non-empty key as the last crop key.
  void setCropKey(const std::string& key);
  int32_t getHarvestTime() const;
  // Also records the patch in the change set.
  void setHarvestTime(int32_t startTime);
  const std::string& getLastCropKey() const { return m_lastCropKey; }
  bool isReady() const { return m_ready; }
  TKPllowPatch* getPatch() const;
  // The crop's node of a ripe crop, the picture built first if it still waits for its first show.
  TKCropUI* getCropNode();

 protected:
  std::string getStaticImageForTouch() override { return getStaticImageForTouchDetection(); }
  // The patch as it stands now, made on first show.
  void buildVisual() override;

 private:
  // The crop's total states (at least 1) and the seconds between stage refreshes (at least 1
  // while the crop grows).
  int totalStates() const;
  int32_t stageInterval() const;
  int32_t remainingTime() const;
  int currentStage();
  // A growing stage's still picture; the last stage's animation.
  void showStage(int stage);
  // Seconds until the next stage refresh.
  float nextRefreshDelay(int32_t remaining) const;
  void updateCropsReadyNotification(int32_t remaining);
  static void addCropsReadyNotification(int32_t remaining, int32_t processingTime);
  // After a speed-up: the notification again holds the largest time left of the crops still
  // growing, or none.
  static void rearmCropsReadyNotification();
  void refreshResourceFolder();
  void removeCropNode();
  TKCropUI* builtCropNode() const;
  // Takes one seed of the key at the patch; false when there is none.
  bool consumeSeed(const std::string& key);

  std::string m_resourceFolder;
  std::string m_lastCropKey;
  bool m_ready = true;
  // Set once the patch is past its shop picture: it shows its soil and crop.
  bool m_soilWanted = false;
  // Held from a seed offer until it answers.
  TKPostingHold m_offerHold;
};
