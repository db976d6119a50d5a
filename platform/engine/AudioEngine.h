// The audio engine of the headless platform: it plays nothing and records everything, so tests
// can see what music and effects the game asked for. Volumes are kept between 0 and 1.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
 public:
  struct Call {
    std::string what;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", ...
    std::string path;
    unsigned id = 0;
    bool loop = false;
  };
  struct Effect {
    std::string path;
    bool loop = false;
    bool paused = false;
  };

  static AudioEngine* getInstance();
  static void destroyInstance();
  // Stops everything; the record stays.
  static void end();

  void preloadBackgroundMusic(const std::string& path);
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool willPlayBackgroundMusic() const { return true; }
  bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
  const std::string& backgroundMusicPath() const { return musicPath_; }
  bool isBackgroundMusicLooping() const { return musicLoop_; }
  bool isBackgroundMusicPaused() const { return musicPaused_; }
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // Ids start at 1. A looping effect plays until stopped; one played once is over at once.
  unsigned playEffect(const std::string& path, bool loop = false);
  void stopEffect(unsigned id);
  void stopAllEffects();
  void pauseEffect(unsigned id);
  void pauseAllEffects();
  void resumeEffect(unsigned id);
  void resumeAllEffects();
  void preloadEffect(const std::string& path);
  void unloadEffect(const std::string& path);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);

  const std::vector<Call>& calls() const { return calls_; }
  const std::map<unsigned, Effect>& playingEffects() const { return effects_; }
  bool isPreloaded(const std::string& path) const { return preloaded_.count(path) > 0; }
  void clearRecord() { calls_.clear(); }

 private:
  void record(const std::string& what, const std::string& path = "", unsigned id = 0, bool loop = false);

  std::string musicPath_;
  bool musicPlaying_ = false, musicPaused_ = false, musicLoop_ = false;
  float musicVolume_ = 1, effectsVolume_ = 1;
  unsigned nextEffectId_ = 1;
  std::map<unsigned, Effect> effects_;
  std::set<std::string> preloaded_;
  std::vector<Call> calls_;
};

}  // namespace engine
