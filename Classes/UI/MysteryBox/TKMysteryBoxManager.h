// TKMysteryBoxManager: runs the player's mystery boxes; one per game state, also while a
// neighbour's farm is shown. It loads the configuration once, keeps the one box model, draws the
// next box (kind, reward, count, spawn time) when a box ends, places it on a free road cell of
// the farm that is shown when its one-shot timer fires, and carries out an open (the reward) or a
// dismissal between stop- and resume-posting.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKMysteryBoxMeta.h"
#include "TKMysteryBoxModel.h"
#include "TKMysteryBoxTypes.h"
#include "platform/engine/Ref.h"

class KWMap;

class TKMysteryBoxManager : public engine::Ref {
 public:
  // The catalogue row whose resource folder holds "mysteryBox.json".
  static constexpr const char* kConfigurationItemKey = "2_4_6";
  static constexpr const char* kConfigurationFile = "mysteryBox.json";

  TKMysteryBoxManager() = default;
  // Cancels the placement timer.
  ~TKMysteryBoxManager() override;

  // The configuration: "mysteryBox" of the game constants' mystery box map when that map exists,
  // else "mysteryBox.json" of the configuration row's folder. Kept once valid, never replaced.
  void loadMetaFromServerJson();
  // Builds the model from the section unless there is one; drops it when it has no item key or a
  // count below 1. True.
  bool loadModelFromServer(KWMap* section);
  // On entering a farm: starts the timer of the pending box, draws the first box at the unlock
  // level, or treats a box left on a neighbour's farm as dismissed there.
  void checkAndRunScheduleForMysteryBox();
  // Draws the next box into the model; false (model unchanged) when no reward is open.
  bool updateModelForSpawnSchedule(kMysteryBoxInteraction interaction);
  // Draws the next box and starts its timer when one was drawn.
  void handleInteractionWithMysteryBox(kMysteryBoxInteraction interaction);
  // The placed box (a farm object's copy of the model) was opened or dismissed.
  void handleInteractionWithMysteryBox(TKMysteryBoxModel* box, kMysteryBoxActionPerformed action);
  // Starts the one-shot timer for the model's spawn time (the next frame when it has passed).
  void runPlacementSchedule();
  // The timer's callback: places the box on a free road cell of the farm shown.
  void placeMysteryBox(float dt);
  void awardMysteryBoxItemsToUser(TKMysteryBoxModel* box);
  // The reward icons fly from the box to the HUD, then the box disappears as opened.
  void playMysteryItemsAwardAnimation(TKMysteryBoxModel* box);
  void playAwardAnimationEffect(const std::string& key, int32_t count, GridPoint cell);
  // The mystery box at the cell plays its disappearance; nothing when none stands there.
  void removeMysteryBoxFromGrid(kMysteryBoxActionPerformed action, GridPoint cell);
  // Cancels the placement timer.
  void unscheduleAllSchedulers();
  // The unlock price in gems (discounted while the mystery offer is live); 0 without a configuration.
  int32_t getUnlockPriceForMysteryBox(const std::string& key) const;

  // Whether a box after openCount opens in a row is locked, for a number drawn from 0 to 100.
  static kMysteryBoxType boxTypeForDraw(int32_t openCount, float baseProbability, int32_t drawn);

  TKMysteryBoxMeta* getMeta() const { return m_meta.get(); }
  TKMysteryBoxModel* getModel() const { return m_model.get(); }
  bool isPlacementScheduled() const;

 private:
  // The configuration map, or none.
  static KWRef<KWMap> configurationMap();
  // Starts a new model with the first box at or above the unlock level.
  void startFirstBox();

  KWRef<TKMysteryBoxMeta> m_meta;
  KWRef<TKMysteryBoxModel> m_model;
};
