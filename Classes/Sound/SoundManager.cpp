// SoundManager: effects are played by file name on demand; their ids are kept by name so that a
// stop reaches them.
#include "SoundManager.h"

#include <regex>

#include "Classes/Common/TKItemKeys.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Common/TKUtil.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/Director.h"
#include "platform/os/os.h"

namespace {

// Plays sound effects and background music through the engine's one audio object. The named play
// methods go through playFixedEffect and the table below, while item and ambient sounds build
// their file names from a key; both ways end in playResolvedEffect, which stops the previous run
// of the same name and records the new id. Music depends on backgroundMusicOn, which load derives
// from the stored volume and the toggle flips and stores. Pausing mutes effects by setting their
// volume to zero, and resuming reads the stored volume back.
KWSharedSlot<SoundManager> sShared;

constexpr const char* kEffectsVolumeKey = "EffectsVolume";
constexpr const char* kMusicVolumeKey = "BackgroundMusicVolume";
constexpr const char* kHomeMusic = "Tillbrook_BGM_128Kbps.mp3";

struct EffectRow {
  SoundManager::Effect effect;
  const char* baseName;
  bool loop;
};

// Every fixed effect of the game, by operation.
constexpr EffectRow kEffects[] = {
    {SoundManager::kButtonTap, "SFX01_Common_UI_Click_VBR", false},
    {SoundManager::kCancel, "SFX02_Cancel_VBR_rev", false},
    {SoundManager::kGrab, "SFX03_Grab_VBR", false},
    {SoundManager::kGrabReverse, "SFX03_Grab_VBR_rev", false},
    {SoundManager::kXPCollect, "SFX05_Coins_Collect_VBR", false},
    {SoundManager::kCoinsCollect, "SFX05_Coins_Collect_VBR_rev", false},
    {SoundManager::kOrderFilled, "SFX06_Order_Filled_VBR", false},
    {SoundManager::kOrderItemsMissing, "SFX07_Order_Items_Missing_VBR", false},
    {SoundManager::kHarvestUIOpen, "SFX08_Harvest_UI_Open_VBR", false},
    {SoundManager::kCropHarvest, "SFX12_Harvest_2_VBR", false},
    {SoundManager::kCropSeed, "SFX15_Seed_2_VBR", false},
    {SoundManager::kCollectProduct, "SFX43_Collect_Product_VBR_rev", false},
    {SoundManager::kAnimalCollectProduct, "SFX43_Collect_Product_VBR", false},
    {SoundManager::kAnimalFeed, "SFX52_Feed_VBR", false},
    {SoundManager::kChopCacti, "SFX53_Cactus_Chop_VBR", false},
    {SoundManager::kDestroyRocks, "SFX54_Rock_Destroy_VBR", false},
    {SoundManager::kChopTree, "SFX55_Tree_Chop_VBR", false},
    {SoundManager::kTruckSingleHorn, "SFX63_TruckSingleHorn_VBR", false},
    {SoundManager::kTruckDoubleHorn, "SFX63_TruckDoubleHorn_VBR", false},
    {SoundManager::kTruckDeparture, "SFX64_TruckEngine_Leave_VBR", false},
    {SoundManager::kTruckArrival, "SFX64_TruckEngine_Return_VBR", false},
    {SoundManager::kTruckEngine, "SFX64_TruckEngineLoop_VBR", true},
    {SoundManager::kTruckCollect, "SFX65_TruckCollect_VBR", false},
    {SoundManager::kSpeedUp, "SFX67_SpeedUp_VBR", false},
    {SoundManager::kObjectPlace, "SFX68_Placing_Item_VBR", false},
    {SoundManager::kCardFlip, "SFX72_Card_Flip_VBR", false},
    {SoundManager::kCardShuffleToCenter, "SFX73_Card_Shuffle_1", false},
    {SoundManager::kCardShuffleToBack, "SFX74_Card_Shuffle_2", false},
    {SoundManager::kItemFound, "SFX75_Found_Item", false},
    {SoundManager::kTrainArrival, "SFX82_Train_Arrive", false},
    {SoundManager::kTrainDeparture, "SFX83_Train_Leave", false},
    {SoundManager::kTrainSteam, "SFX84_Train_Steam", false},
    {SoundManager::kStorageUpgrade, "SFX89_SiloBarn_Upgrade_VBR", false},
    {SoundManager::kLevelUp, "LevelUp_96Kbps_Rev", false},
};
// Checks the number of rows only. playFixedEffect uses the effect as an index, so the rows must
// also stand in the order of the enum's values; a swapped pair would compile and play the wrong
// sound.
static_assert(sizeof(kEffects) / sizeof(kEffects[0]) == SoundManager::kEffectCount, "one row per effect");

engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }

// Store, category and product ids: only such keys become parts of sound file names.
bool isItemKey(const std::string& key) {
  // The whole key must match: "3_12_7" passes, while "3_12", "3_12_7_0" or anything with a slash
  // or dot fails. This keeps such text out of the paths built below. The pattern is static so that
  // it is compiled just once.
  static const std::regex kItemKey("[0-9]+_[0-9]+_[0-9]+");
  return std::regex_match(key, kItemKey);
}

}  // namespace

SoundManager* SoundManager::sharedSoundManager() {
  return sShared.get([] {
    auto* made = new SoundManager();
    made->init();
    return made;
  });
}

void SoundManager::purgeSharedInstance() { sShared.purge(); }

// Ends the whole audio engine, music included, so purging the shared instance silences everything.
SoundManager::~SoundManager() { engine::AudioEngine::end(); }

bool SoundManager::init() {
  homeMusicStarted = false;
  effectIds.clear();
  truckEngineEffectId = kNoEffect;
  // Sets the engine's volumes and backgroundMusicOn, which the play methods consult before they
  // start anything.
  load();
  const bool android = engine::Director::getInstance()->getTargetPlatform() == engine::TargetPlatform::kAndroid;
  // Each file name built here ends in this extension, so it must be set before the first effect
  // plays.
  soundExtension = android ? ".ogg" : ".mp3";
  return true;
}

const char* SoundManager::effectBaseName(Effect effect) {
  // Searches by value, so unlike playFixedEffect it does not depend on the order of the rows. An
  // effect without a row gives an empty name.
  for (const EffectRow& row : kEffects) {
    if (row.effect == effect) return row.baseName;
  }
  return "";
}

// For example, kButtonTap gives "SFX01_Common_UI_Click_VBR.ogg" on Android and the same name with
// ".mp3" elsewhere. This full name, extension included, is also the key under which the id is
// kept.
std::string SoundManager::effectFileName(Effect effect) const { return effectBaseName(effect) + soundExtension; }

unsigned SoundManager::playResolvedEffect(const std::string& name, const std::string& path, bool loop) {
  // With effects muted nothing starts and no id is recorded; callers get kNoEffect. An earlier run
  // of the same name is left alone, as the stop comes after this test.
  if (getEffectsVolume() == 0.0f) return kNoEffect;
  // One id is kept per name. Without this stop the old id would be overwritten and a looping
  // effect could no longer be stopped by name.
  stopEffect(name);
  const unsigned id = audio()->playEffect(path, loop);
  effectIds[name] = id;
  return id;
}

// The int is ignored and only selects this overload, which plays once; a bool in its place selects
// the one that can loop.
unsigned SoundManager::playEffect(const std::string& name, int) { return playResolvedEffect(name, getFilePath(name), false); }

// Here the name is only the key for a later stop, and the path is what gets played.
unsigned SoundManager::playEffect(const std::string& name, const std::string& path, int) {
  return playResolvedEffect(name, path, false);
}

unsigned SoundManager::playEffect(const std::string& name, bool loop) {
  return playResolvedEffect(name, getFilePath(name), loop);
}

void SoundManager::stopEffect(const std::string& name) {
  // The id is forgotten as it is stopped, so a second stop of the same name does nothing.
  const unsigned id = removeEffectId(name);
  if (id != kNoEffect) audio()->stopEffect(id);
}

unsigned SoundManager::getEffectId(const std::string& name) const {
  auto found = effectIds.find(name);
  return found == effectIds.end() ? kNoEffect : found->second;
}

unsigned SoundManager::removeEffectId(const std::string& name) {
  const unsigned id = getEffectId(name);
  if (id != kNoEffect) effectIds.erase(name);
  return id;
}

unsigned SoundManager::playFixedEffect(Effect effect) {
  const EffectRow& row = kEffects[effect];
  // The type of the second argument picks the overload: true selects the looping one, 1 the one
  // that plays once.
  return row.loop ? playEffect(effectFileName(effect), true) : playEffect(effectFileName(effect), 1);
}

void SoundManager::playBackgroundMusic(const std::string& name, bool loop) {
  // Tested before the stop, so with music off the call changes nothing.
  if (!backgroundMusicOn) return;
  stopBackgroundMusic();
  audio()->playBackgroundMusic(getFilePath(name), loop);
}

std::string SoundManager::getFilePath(const std::string& name) { return KWFileUtil::getBundledPathWithFile(name); }

// Limits a volume to minVolume and maxVolume; values within the range, ends included, come back
// unchanged. Both volume setters pass through it.
float SoundManager::validateVolumeRange(float volume) const {
  if (volume < minVolume) return minVolume;
  if (volume > maxVolume) return maxVolume;
  return volume;
}

float SoundManager::getBackgroundMusicVolume() const { return audio()->getBackgroundMusicVolume(); }

void SoundManager::setBackgroundMusicVolume(float volume) { audio()->setBackgroundMusicVolume(validateVolumeRange(volume)); }

float SoundManager::getEffectsVolume() const { return audio()->getEffectsVolume(); }

void SoundManager::setEffectsVolume(float volume) { audio()->setEffectsVolume(validateVolumeRange(volume)); }

void SoundManager::load() {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  const float effects = defaults->getFloatForKey(kEffectsVolumeKey, 1.0f);
  const float music = defaults->getFloatForKey(kMusicVolumeKey, 1.0f);
  audio()->setEffectsVolume(effects);
  audio()->setBackgroundMusicVolume(music);
  // The on/off state is not stored by itself: a stored music volume of exactly 0 means off. The
  // toggle writes that 0, so music switched off stays off at the next start. With nothing stored,
  // the default of 1 means on.
  backgroundMusicOn = music != 0.0f;
}

void SoundManager::persist() {
  KWUserDefaults* defaults = KWUserDefaults::sharedInstance();
  // Writes the engine's current volumes, so they must already be set when this is called; the
  // toggle therefore calls it last.
  defaults->setKeyValue(kEffectsVolumeKey, getEffectsVolume());
  defaults->setKeyValue(kMusicVolumeKey, getBackgroundMusicVolume());
  defaults->persist();
}

void SoundManager::playHomeScreenBackgroundMusic() {
  // Repeated calls leave the running track alone instead of starting it over. The toggle clears
  // homeMusicStarted when it switches music off, so that the track can start again later.
  if (!backgroundMusicOn || homeMusicStarted) return;
  homeMusicStarted = true;
  playBackgroundMusic(kHomeMusic, true);
}

void SoundManager::stopBackgroundMusic() {
  if (audio()->isBackgroundMusicPlaying()) audio()->stopBackgroundMusic();
}

void SoundManager::toggleBackGroundMusic() {
  if (backgroundMusicOn) {
    backgroundMusicOn = false;
    homeMusicStarted = false;
    setBackgroundMusicVolume(0.0f);
    stopBackgroundMusic();
  } else {
    // Must be set before the next call, which returns at once while music is off.
    backgroundMusicOn = true;
    playHomeScreenBackgroundMusic();
    // Switching on sets full volume, whatever it was before: 0.5, then off, then on gives 1.
    setBackgroundMusicVolume(1.0f);
  }
  persist();
}

void SoundManager::playEffectCB() {
  // Brings music back to full volume, but only when it is switched on.
  if (backgroundMusicOn) setBackgroundMusicVolume(1.0f);
}

void SoundManager::playButtonTapMusic() { playFixedEffect(kButtonTap); }
// Rebuilds the same full file name that playing recorded; any other spelling would find no id.
void SoundManager::stopButtonTapMusic() { stopEffect(effectFileName(kButtonTap)); }

void SoundManager::stopTruckEngineEffect() {
  // Does nothing when the engine sound was not started, for instance because effects were muted
  // and playing gave kNoEffect.
  if (truckEngineEffectId == kNoEffect) return;
  audio()->stopEffect(truckEngineEffectId);
  // The id is held twice, in truckEngineEffectId and in the map under the file name. Both must go,
  // or a later lookup by name would return the id of a stopped sound.
  removeEffectId(effectFileName(kTruckEngine));
  truckEngineEffectId = kNoEffect;
}

void SoundManager::playSpeedUpEffect() { playFixedEffect(kSpeedUp); }
void SoundManager::playXPCollectEffect() { playFixedEffect(kXPCollect); }
void SoundManager::playCropSeedEffect() { playFixedEffect(kCropSeed); }
void SoundManager::playCropHarvestEffect() { playFixedEffect(kCropHarvest); }
void SoundManager::playLevelUpEffect() { playFixedEffect(kLevelUp); }
void SoundManager::playCoinsCollectEffect() { playFixedEffect(kCoinsCollect); }
void SoundManager::playAnimalFeedEffect() { playFixedEffect(kAnimalFeed); }
void SoundManager::playGrabEffect() { playFixedEffect(kGrab); }
void SoundManager::playHarvestUIOpenEffect() { playFixedEffect(kHarvestUIOpen); }
void SoundManager::playCancelEffect() { playFixedEffect(kCancel); }
void SoundManager::palyGrabEffect() { playFixedEffect(kGrabReverse); }
void SoundManager::playOrderFilledEffect() { playFixedEffect(kOrderFilled); }
void SoundManager::playOrderItemsMissingEffect() { playFixedEffect(kOrderItemsMissing); }
void SoundManager::playCollectProductEffect() { playFixedEffect(kCollectProduct); }
void SoundManager::playAnimalCollectProductEffect() { playFixedEffect(kAnimalCollectProduct); }
void SoundManager::playChopTreeEffect() { playFixedEffect(kChopTree); }
void SoundManager::playChopCactiEffect() { playFixedEffect(kChopCacti); }
void SoundManager::playDestroyRocksEffect() { playFixedEffect(kDestroyRocks); }
void SoundManager::playTruckSingleHornEffect() { playFixedEffect(kTruckSingleHorn); }
void SoundManager::playTruckDoubleHornEffect() { playFixedEffect(kTruckDoubleHorn); }
// The only fixed effect whose id is kept apart: it loops, so it runs until stopTruckEngineEffect
// or another stop ends it.
void SoundManager::playTruckEngineEffect() { truckEngineEffectId = playFixedEffect(kTruckEngine); }
void SoundManager::playTruckArrivalEffect() { playFixedEffect(kTruckArrival); }
void SoundManager::playTruckDepartureEffect() { playFixedEffect(kTruckDeparture); }
void SoundManager::playTruckCollectEffect() { playFixedEffect(kTruckCollect); }
void SoundManager::playObjectPlaceEffect() { playFixedEffect(kObjectPlace); }
void SoundManager::playTrainArrivalEffect() { playFixedEffect(kTrainArrival); }
void SoundManager::playTrainDepartureEffect() { playFixedEffect(kTrainDeparture); }
void SoundManager::playTrainSteamEffect() { playFixedEffect(kTrainSteam); }
void SoundManager::playStorageUpgradeEffect() { playFixedEffect(kStorageUpgrade); }
void SoundManager::playCardFlipEffect() { playFixedEffect(kCardFlip); }
void SoundManager::playCardShuffleToCenterEffect() { playFixedEffect(kCardShuffleToCenter); }
void SoundManager::playCardShuffleToBackEffect() { playFixedEffect(kCardShuffleToBack); }
void SoundManager::playItemFoundEffect() { playFixedEffect(kItemFound); }

std::string SoundManager::itemSoundPath(const std::string& key, const std::string& sound,
                                        const std::string& fallback) const {
  // For key "3_12_7", sound "run" and the ".mp3" extension, the folder is "3/12/7/2/sound", the
  // file "3_12_7_run.mp3" and, with the fallback "default_", the substitute name
  // "default_run.mp3".
  const std::string folder = TKUtil::replaceCharacters(key, "_", "/") + "/2/sound";
  return TKUtil::getResourcePath(folder, key + "_" + sound + soundExtension, fallback + sound + soundExtension, true, "");
}

void SoundManager::playMakerEffect(const std::string& key, const std::string& sound) {
  if (!isItemKey(key)) {
    KWLog::log("\n LOG: SoundManager: no maker sound for the key %s", key.c_str());
    return;
  }
  const std::string path = itemSoundPath(key, sound, "default_");
  // Recorded under the bare file name, so items that resolve to the same file name share one
  // entry, and starting one stops the other.
  playEffect(TKUtil::getFileNameFromPath(path), path, 1);
}

void SoundManager::playAnimalEffect(const std::string& key, const std::string& sound) {
  if (!isItemKey(key)) {
    KWLog::log("\n LOG: SoundManager: no animal sound for the key %s", key.c_str());
    return;
  }
  const std::string path = itemSoundPath(key, sound, "NULL");
  // Recorded under the whole path, so a stop by name needs that path and not just the file name.
  playEffect(path, path, 1);
}

void SoundManager::seedAmbientRandom(uint32_t seed) {
  // The same seed gives the same series of ambient choices. Once seeded, playEnvironmentEffect no
  // longer seeds from the clock.
  ambientRandom.seed(seed);
  ambientSeeded = true;
}

void SoundManager::playEnvironmentEffect(const std::string& key, const std::string& sound) {
  if (!isItemKey(key)) {
    KWLog::log("\n LOG: SoundManager: no ambient sound for the key %s", key.c_str());
    return;
  }
  std::string file = key;
  if (key == TKItemKey::kAmbientPen) {
    if (!ambientSeeded) seedAmbientRandom(static_cast<uint32_t>(os::nowSeconds()));
    // Only this one key has two variants, chosen by an odd or even draw. For a sound "x" an odd
    // draw plays the key followed by "_0_x" and the extension, an even one the key followed by
    // "_x".
    if (ambientRandom() % 2 == 1) file = key + "_0";
  }
  playEffect(file + "_" + sound + soundExtension, 1);
}

void SoundManager::playAmbientSound(int number) { playEffect("AmbientBird_" + std::to_string(number) + soundExtension, 1); }

void SoundManager::pauseBackgroundMusicAndEffect() {
  // Fetched first, because creating the manager loads the stored volumes and would undo a mute set
  // earlier.
  SoundManager* manager = sharedSoundManager();
  audio()->pauseBackgroundMusic();
  audio()->stopAllEffects();
  // All effects were just stopped, so the recorded ids no longer stand for running sounds.
  manager->effectIds.clear();
  manager->truckEngineEffectId = kNoEffect;
  // While the volume is zero playResolvedEffect starts nothing, so effects requested during the
  // pause are dropped, not queued.
  manager->setEffectsVolume(0.0f);
}

void SoundManager::resumeBackgroundMusicAndEffect() {
  SoundManager* manager = sharedSoundManager();
  audio()->resumeBackgroundMusic();
  audio()->resumeAllEffects();
  // Pausing overwrote the live volume with zero, so the value comes from the stored defaults, or 1
  // when none was stored. A volume set but not persisted before the pause is lost.
  manager->setEffectsVolume(KWUserDefaults::sharedInstance()->getFloatForKey(kEffectsVolumeKey, 1.0f));
}
