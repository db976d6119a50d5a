// The sound manager: stored volumes and their clamps, the home music, effects switched off, ids
// that a stop reaches, trips to the background, per-item sound files and the ambient draw.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Sound/SoundManager.h"
#include "tests/support/UtilTestFixture.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/AudioEngine.h"
#include "platform/java/JavaSide.h"
#include "platform/jni/JavaValue.h"

namespace {

// Each test takes the shared manager through start() and then reads what it asked of the audio
// engine from callsOf(). Expected paths come from asset(), and stored volumes are read back
// through stored(). The manager and the user defaults are process-wide singletons, so TearDown
// purges both; otherwise a volume set by one test would carry over into the next.
class SoundManagerTest : public UtilTestFixture {
 protected:
  void SetUp() override {
    UtilTestFixture::SetUp();
    useFileHelper();
    // The result is ignored, so a directory that already exists is no error.
    mkdir(KWFileUtil::getDocumentDirectoryPath().c_str(), 0755);
    // Every packaged file can be provided in the external assets folder.
    script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", jni::Value(true));
  }
  void TearDown() override {
    SoundManager::purgeSharedInstance();
    KWUserDefaults::purgeSharedInstance();
    UtilTestFixture::TearDown();
  }

  // The manager as at a fresh start with the stored volumes.
  SoundManager* start(float effects = -1, float music = -1) {
    // A negative argument means "store nothing", which keeps 0 free to mean switched off. So
    // start(-1, 0.0f) stores only the music volume.
    if (effects >= 0) KWUserDefaults::sharedInstance()->setKeyValue("EffectsVolume", effects);
    if (music >= 0) KWUserDefaults::sharedInstance()->setKeyValue("BackgroundMusicVolume", music);
    SoundManager* sound = SoundManager::sharedSoundManager();
    // init() is called explicitly because the singleton may already exist from an earlier start()
    // in the same test and has to read the volumes again. The record is cleared afterwards, so
    // anything init() asked of the engine is not counted.
    sound->init();
    audio()->clearRecord();
    return sound;
  }
  static engine::AudioEngine* audio() { return engine::AudioEngine::getInstance(); }
  std::string asset(const std::string& name) const { return tempDir() + "assets/" + name; }
  // Returns copies in the order of the record, so index 0 is the oldest call and the list stays
  // usable after a later clearRecord().
  static std::vector<engine::AudioEngine::Call> callsOf(const std::string& what) {
    std::vector<engine::AudioEngine::Call> out;
    for (const auto& call : audio()->calls()) {
      if (call.what == what) out.push_back(call);
    }
    return out;
  }
  // The fallback of -1 lies outside the kept range of 0 to 1, so a missing key cannot pass for a
  // stored volume.
  static float stored(const char* key) { return KWUserDefaults::sharedInstance()->getFloatForKey(key, -1); }

  // As a fixture member the app exists before SetUp runs and is destroyed after TearDown, so it
  // outlives the purge of the manager.
  testsupport::HeadlessApp app;
};

TEST_F(SoundManagerTest, WithoutStoredVolumesEverythingIsOnAndTheHomeMusicStartsOnce) {
  SoundManager* sound = start();
  EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 1.0f);
  EXPECT_TRUE(sound->isBackgroundMusicOn());
  EXPECT_EQ(sound->getSoundExtension(), ".ogg");

  sound->playHomeScreenBackgroundMusic();
  // The second call must notice that the track is already playing, or the engine would get two
  // playMusic calls.
  sound->playHomeScreenBackgroundMusic();
  const auto plays = callsOf("playMusic");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, asset("Tillbrook_BGM_128Kbps.mp3"));
  EXPECT_TRUE(plays[0].loop);
}

TEST_F(SoundManagerTest, MusicStoredOffStaysOffUntilSwitchedOnWhichStoresFullVolume) {
  SoundManager* sound = start(-1, 0.0f);
  EXPECT_FALSE(sound->isBackgroundMusicOn());
  sound->playHomeScreenBackgroundMusic();
  EXPECT_TRUE(callsOf("playMusic").empty());

  // The toggle alone starts the home track: the count goes from 0 to 1 with no further
  // playHomeScreenBackgroundMusic() call. It also writes the new volume to the user defaults
  // without persist().
  sound->toggleBackGroundMusic();
  EXPECT_TRUE(sound->isBackgroundMusicOn());
  EXPECT_EQ(callsOf("playMusic").size(), 1u);
  EXPECT_FLOAT_EQ(stored("BackgroundMusicVolume"), 1.0f);
}

TEST_F(SoundManagerTest, SwitchingMusicOffAndOnRestartsTheTrack) {
  SoundManager* sound = start();
  sound->playHomeScreenBackgroundMusic();
  sound->toggleBackGroundMusic();
  EXPECT_FLOAT_EQ(stored("BackgroundMusicVolume"), 0.0f);
  EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
  sound->toggleBackGroundMusic();
  // The record is not cleared in between, so 2 is the first start plus the restart.
  EXPECT_EQ(callsOf("playMusic").size(), 2u);
  EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
}

TEST_F(SoundManagerTest, WithEffectsOffTheAudioEngineIsNeverAskedToPlay) {
  SoundManager* sound = start(0.0f);
  using Play = void (SoundManager::*)();
  // These effects share one signature without arguments, so a table of member pointers can run
  // them all. Those that take arguments are called one by one below.
  const Play plays[] = {&SoundManager::playButtonTapMusic,      &SoundManager::playCancelEffect,
                        &SoundManager::playGrabEffect,          &SoundManager::playCropHarvestEffect,
                        &SoundManager::playTruckEngineEffect,   &SoundManager::playTruckDepartureEffect,
                        &SoundManager::playLevelUpEffect,       &SoundManager::playItemFoundEffect,
                        &SoundManager::playTrainSteamEffect,    &SoundManager::playStorageUpgradeEffect};
  for (Play play : plays) (sound->*play)();
  sound->playAmbientSound(3);
  sound->playEnvironmentEffect("1_2_2", "Ambient");
  sound->playMakerEffect("1_4_1", "Queue");
  sound->playAnimalEffect("1_6_2", "Select");
  EXPECT_EQ(sound->playEffect("any.ogg", 1), SoundManager::kNoEffect);
  EXPECT_TRUE(callsOf("playEffect").empty());
  // The looping engine sound keeps its id for a later stop, so a refused play must leave no id
  // behind.
  EXPECT_EQ(sound->getTruckEngineEffectId(), SoundManager::kNoEffect);
}

TEST_F(SoundManagerTest, VolumesAreClampedAndSurviveARestartOncePersisted) {
  SoundManager* sound = start();
  // Values above 1 drop to 1 and values below 0 rise to 0. The pair 0.3 comes last on purpose,
  // because it is the volume left in place for the restart checks below.
  const std::pair<float, float> cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
  for (const auto& [given, kept] : cases) {
    sound->setEffectsVolume(given);
    EXPECT_FLOAT_EQ(sound->getEffectsVolume(), kept) << given;
    sound->setBackgroundMusicVolume(given);
    EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), kept) << given;
  }
  // persist() hands the volumes to the user defaults, flush() writes them out, and the purge drops
  // the copy in memory. The init() below therefore has to read them from storage. Only the
  // defaults are purged, so the sound pointer stays valid.
  sound->persist();
  KWUserDefaults::sharedInstance()->flush();
  KWUserDefaults::purgeSharedInstance();  // the app is started again
  sound->init();
  EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 0.3f);
  EXPECT_FLOAT_EQ(sound->getBackgroundMusicVolume(), 0.3f);
}

TEST_F(SoundManagerTest, ATripToTheBackgroundBringsBackTheStoredEffectsVolume) {
  // Each pass starts the same manager again with another volume. 0.4 shows that the stored value
  // returns rather than full volume, and 0.0 that a resume does not switch on effects the player
  // had off.
  for (float storedVolume : {0.4f, 0.0f, 1.0f}) {
    SoundManager* sound = start(storedVolume);
    sound->playHomeScreenBackgroundMusic();
    SoundManager::pauseBackgroundMusicAndEffect();
    EXPECT_FLOAT_EQ(sound->getEffectsVolume(), 0.0f);
    EXPECT_TRUE(audio()->isBackgroundMusicPaused());
    SoundManager::resumeBackgroundMusicAndEffect();
    EXPECT_FLOAT_EQ(sound->getEffectsVolume(), storedVolume);
    EXPECT_FALSE(audio()->isBackgroundMusicPaused());
  }
}

TEST_F(SoundManagerTest, AStopReachesTheEffectItNames) {
  SoundManager* sound = start();
  sound->playTruckEngineEffect();
  const unsigned truck = sound->getTruckEngineEffectId();
  // Fatal on purpose: the checks on playingEffects() below mean nothing without a real id.
  ASSERT_NE(truck, SoundManager::kNoEffect);
  const auto loops = callsOf("playEffect");
  ASSERT_EQ(loops.size(), 1u);
  EXPECT_EQ(loops[0].path, asset("SFX64_TruckEngineLoop_VBR.ogg"));
  EXPECT_TRUE(loops[0].loop);
  EXPECT_EQ(audio()->playingEffects().count(truck), 1u);
  sound->stopTruckEngineEffect();
  EXPECT_EQ(audio()->playingEffects().count(truck), 0u);

  // Nothing to stop: the engine is not asked.
  audio()->clearRecord();
  // This holds only if the first stop also forgot the truck id; a kept id would be sent to the
  // engine a second time.
  sound->stopTruckEngineEffect();
  sound->stopEffect("never_played.ogg");
  EXPECT_TRUE(callsOf("stopEffect").empty());

  // The id returned by playEffect() is also remembered under the file name, which is how
  // stopEffect() finds it. After the stop the name is forgotten and getEffectId() gives kNoEffect
  // again.
  const unsigned id = sound->playEffect("loop.ogg", true);
  EXPECT_EQ(sound->getEffectId("loop.ogg"), id);
  sound->stopEffect("loop.ogg");
  EXPECT_EQ(audio()->playingEffects().count(id), 0u);
  EXPECT_EQ(sound->getEffectId("loop.ogg"), SoundManager::kNoEffect);
}

TEST_F(SoundManagerTest, FixedEffectsPlayTheirPackagedFiles) {
  SoundManager* sound = start();
  sound->playButtonTapMusic();
  sound->playTruckDepartureEffect();
  sound->palyGrabEffect();
  // The number becomes part of the file name, so 4 plays AmbientBird_4.ogg.
  sound->playAmbientSound(4);
  const auto plays = callsOf("playEffect");
  ASSERT_EQ(plays.size(), 4u);
  EXPECT_EQ(plays[0].path, asset("SFX01_Common_UI_Click_VBR.ogg"));
  EXPECT_EQ(plays[1].path, asset("SFX64_TruckEngine_Leave_VBR.ogg"));
  EXPECT_FALSE(plays[1].loop);
  EXPECT_EQ(plays[2].path, asset("SFX03_Grab_VBR_rev.ogg"));
  EXPECT_EQ(plays[3].path, asset("AmbientBird_4.ogg"));
}

TEST_F(SoundManagerTest, ItemSoundsPreferTheDownloadedFileThenFallBack) {
  SoundManager* sound = start();
  // No downloaded file exists yet, so both calls fall back, and each kind has its own fallback
  // name: default_Queue.ogg for the maker and NULLSelect.ogg for the animal.
  sound->playMakerEffect("1_4_1", "Queue");
  sound->playAnimalEffect("1_6_2", "Select");
  auto plays = callsOf("playEffect");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].path, asset("default_Queue.ogg"));
  EXPECT_EQ(plays[1].path, asset("NULLSelect.ogg"));

  // The parts of the key become nested folders: 1_4_1 turns into 1/4/1, followed by 2/sound/. The
  // file name itself keeps the underscores.
  const std::string folder = VGUtil::getResourcesPath() + "1/4/1/2/sound/";
  ASSERT_EQ(system(("mkdir -p '" + folder + "'").c_str()), 0);
  writeFile(folder + "1_4_1_Queue.ogg", "sound");
  audio()->clearRecord();
  // The same manager finds the new file without another init(), so the lookup is made at play
  // time.
  sound->playMakerEffect("1_4_1", "Queue");
  plays = callsOf("playEffect");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].path, folder + "1_4_1_Queue.ogg");
}

TEST_F(SoundManagerTest, OnlyCatalogueKeysBecomeSoundFileNames) {
  SoundManager* sound = start();
  // Each key breaks the form of three numbers joined by underscores: a path step in front, a part
  // too few, a path behind, letters, nothing at all, and a trailing underscore.
  for (const char* key : {"../1_4_1", "1_4", "1_4_1/x", "a_b_c", "", "1_4_1_"}) {
    sound->playMakerEffect(key, "Queue");
    sound->playAnimalEffect(key, "Select");
    sound->playEnvironmentEffect(key, "Ambient");
  }
  EXPECT_TRUE(callsOf("playEffect").empty());
  // A well-formed key does play, which shows that the silence above came from the keys and not
  // from the volume or the set-up.
  sound->playEnvironmentEffect("1_2_5", "Ambient");
  ASSERT_EQ(callsOf("playEffect").size(), 1u);
  EXPECT_EQ(callsOf("playEffect")[0].path, asset("1_2_5_Ambient.ogg"));
}

TEST_F(SoundManagerTest, ThePensAmbientSoundAlternatesByItsOwnSeededDraw) {
  SoundManager* sound = start();
  auto sequence = [&](uint32_t seed) {
    sound->seedAmbientRandom(seed);
    audio()->clearRecord();
    // With two equally likely files, 24 draws would miss one of them about once in 8 million
    // seeds. The seed is fixed, so the outcome is the same on every run.
    for (int i = 0; i < 24; ++i) sound->playEnvironmentEffect("1_2_2", "Ambient");
    std::vector<std::string> paths;
    for (const auto& call : callsOf("playEffect")) paths.push_back(call.path);
    return paths;
  };
  const std::vector<std::string> first = sequence(7);
  // Seeding again with 7 must repeat the whole order, which fails if anything else feeds or
  // advances the draw.
  EXPECT_EQ(sequence(7), first);
  const std::set<std::string> files(first.begin(), first.end());
  EXPECT_EQ(files, (std::set<std::string>{asset("1_2_2_Ambient.ogg"), asset("1_2_2_0_Ambient.ogg")}));
}

}  // namespace
