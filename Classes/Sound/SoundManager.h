// SoundManager: the one player of the game's music and sound effects over the engine's audio
// engine. It keeps the two volumes in the user defaults, names every fixed effect of the game,
// builds the file names of per-item sounds from item keys and pauses and resumes sound around
// the app's trips to the background.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>

#include "platform/engine/Ref.h"

class SoundManager : public engine::Ref {
 public:
  // The engine's "no effect" id.
  static constexpr unsigned kNoEffect = 0xFFFFFFFFu;

  // Made and initialised on first use; lives until the process ends or the shared instances are
  // torn down (see TKSingletons).
  static SoundManager* sharedSoundManager();
  static void purgeSharedInstance();

  // Clears the started music and the effect ids, loads the volumes and picks the extension.
  virtual bool init();

  // Each returns the engine's effect id, or kNoEffect when nothing was played (effects off).
  // An earlier effect of the same name is stopped first.
  virtual unsigned playEffect(const std::string& name, int unused);
  // Plays the file at path; name keys the stop.
  virtual unsigned playEffect(const std::string& name, const std::string& path, int unused);
  virtual unsigned playEffect(const std::string& name, bool loop);
  virtual void stopEffect(const std::string& name);
  virtual unsigned getEffectId(const std::string& name) const;
  virtual unsigned removeEffectId(const std::string& name);

  virtual void playBackgroundMusic(const std::string& name, bool loop);
  // The app-package path of a file.
  virtual std::string getFilePath(const std::string& name);
  virtual float validateVolumeRange(float volume) const;
  virtual float getBackgroundMusicVolume() const;
  virtual void setBackgroundMusicVolume(float volume);
  virtual float getEffectsVolume() const;
  virtual void setEffectsVolume(float volume);
  // "EffectsVolume" and "BackgroundMusicVolume", 1.0 when absent.
  virtual void load();
  virtual void persist();
  virtual void playHomeScreenBackgroundMusic();
  virtual void stopBackgroundMusic();

  bool isBackgroundMusicOn() const { return backgroundMusicOn; }
  void toggleBackGroundMusic();
  void playEffectCB();

  // Fixed effects.
  virtual void playButtonTapMusic();
  virtual void stopButtonTapMusic();
  virtual void stopTruckEngineEffect();
  virtual void playSpeedUpEffect();
  virtual void playXPCollectEffect();
  virtual void playCropSeedEffect();
  virtual void playCropHarvestEffect();
  virtual void playLevelUpEffect();
  virtual void playCoinsCollectEffect();
  // Per-item sounds: the item key must have the catalogue's digits_digits_digits form.
  virtual void playMakerEffect(const std::string& key, const std::string& sound);
  virtual void playAnimalEffect(const std::string& key, const std::string& sound);
  virtual void playEnvironmentEffect(const std::string& key, const std::string& sound);
  virtual void playAnimalFeedEffect();
  virtual void playGrabEffect();
  virtual void playHarvestUIOpenEffect();
  virtual void playCancelEffect();
  virtual void palyGrabEffect();
  virtual void playOrderFilledEffect();
  virtual void playOrderItemsMissingEffect();
  virtual void playCollectProductEffect();
  virtual void playAnimalCollectProductEffect();
  virtual void playChopTreeEffect();
  virtual void playChopCactiEffect();
  virtual void playDestroyRocksEffect();
  virtual void playTruckSingleHornEffect();
  virtual void playTruckDoubleHornEffect();
  virtual void playTruckEngineEffect();
  virtual void playTruckArrivalEffect();
  virtual void playTruckDepartureEffect();
  virtual void playTruckCollectEffect();
  virtual void playObjectPlaceEffect();
  virtual void playTrainArrivalEffect();
  virtual void playTrainDepartureEffect();
  virtual void playTrainSteamEffect();
  void playAmbientSound(int number);
  void playStorageUpgradeEffect();
  void playCardFlipEffect();
  void playCardShuffleToCenterEffect();
  void playCardShuffleToBackEffect();
  void playItemFoundEffect();

  // The app goes to the background: music paused, effects stopped and muted.
  static void pauseBackgroundMusicAndEffect();
  // Back from the background: music and effects resume at the stored effects volume.
  static void resumeBackgroundMusicAndEffect();

  const std::string& getSoundExtension() const { return soundExtension; }
  unsigned getTruckEngineEffectId() const { return truckEngineEffectId; }
  // Seeds the draw that picks between a pen's two ambient sounds.
  void seedAmbientRandom(uint32_t seed);

  // The fixed effects: base names of the effect files, before the extension.
  enum Effect {
    kButtonTap,
    kCancel,
    kGrab,
    kGrabReverse,
    kXPCollect,
    kCoinsCollect,
    kOrderFilled,
    kOrderItemsMissing,
    kHarvestUIOpen,
    kCropHarvest,
    kCropSeed,
    kCollectProduct,
    kAnimalCollectProduct,
    kAnimalFeed,
    kChopCacti,
    kDestroyRocks,
    kChopTree,
    kTruckSingleHorn,
    kTruckDoubleHorn,
    kTruckDeparture,
    kTruckArrival,
    kTruckEngine,
    kTruckCollect,
    kSpeedUp,
    kObjectPlace,
    kCardFlip,
    kCardShuffleToCenter,
    kCardShuffleToBack,
    kItemFound,
    kTrainArrival,
    kTrainDeparture,
    kTrainSteam,
    kStorageUpgrade,
    kLevelUp,
    kEffectCount
  };
  static const char* effectBaseName(Effect effect);
  std::string effectFileName(Effect effect) const;

 private:
  SoundManager() = default;
  ~SoundManager() override;
  template <class T>
  friend class KWSharedSlot;

  unsigned playFixedEffect(Effect effect);
  unsigned playResolvedEffect(const std::string& name, const std::string& path, bool loop);
  std::string itemSoundPath(const std::string& key, const std::string& sound, const std::string& fallback) const;

  std::string soundExtension;
  unsigned truckEngineEffectId = kNoEffect;
  float minVolume = 0.0f;
  float maxVolume = 1.0f;
  std::map<std::string, unsigned> effectIds;
  bool homeMusicStarted = false;
  bool backgroundMusicOn = false;
  std::minstd_rand ambientRandom;
  bool ambientSeeded = false;
};
