// The recording audio engine.
#include "platform/engine/AudioEngine.h"

#include <algorithm>

namespace engine {

namespace {
// Stands in for a sound device by updating a small playback state and appending each play, stop,
// pause, resume, rewind and load request to a call log. Requests are logged even when they change
// nothing, such as pausing an unknown effect; volume changes are not logged. The single instance
// is made on first use.
AudioEngine* g_audio = nullptr;
// Values outside the range go to the nearer end: 1.5 becomes 1 and -0.2 becomes 0.
float clampVolume(float v) { return std::max(0.0f, std::min(1.0f, v)); }
}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!g_audio) g_audio = new AudioEngine();
  return g_audio;
}

void AudioEngine::destroyInstance() {
  delete g_audio;
  g_audio = nullptr;
}

void AudioEngine::end() {
  // Ending does not create an engine just to stop it.
  if (!g_audio) return;
  g_audio->stopBackgroundMusic(true);
  g_audio->stopAllEffects();
  g_audio->record("end");
}

void AudioEngine::record(const std::string& what, const std::string& path, unsigned id, bool loop) {
  calls_.push_back({what, path, id, loop});
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
  preloaded_.insert(path);
  record("preloadMusic", path);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  musicPath_ = path;
  musicPlaying_ = true;
  musicPaused_ = false;
  musicLoop_ = loop;
  record("playMusic", path, 0, loop);
}

void AudioEngine::stopBackgroundMusic(bool) {
  musicPlaying_ = false;
  musicPaused_ = false;
  // The path outlives the stop, so this record and a later rewind still name the last music.
  record("stopMusic", musicPath_);
}

void AudioEngine::pauseBackgroundMusic() {
  // Only playing music can become paused, so the paused flag is never set on stopped music.
  if (musicPlaying_) musicPaused_ = true;
  record("pauseMusic", musicPath_);
}

void AudioEngine::resumeBackgroundMusic() {
  musicPaused_ = false;
  record("resumeMusic", musicPath_);
}

void AudioEngine::rewindBackgroundMusic() { record("rewindMusic", musicPath_); }

void AudioEngine::setBackgroundMusicVolume(float volume) { musicVolume_ = clampVolume(volume); }
void AudioEngine::setEffectsVolume(float volume) { effectsVolume_ = clampVolume(volume); }

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
  unsigned id = nextEffectId_++;
  // Only looping effects are tracked. A one-shot still uses up an id, so if the first effect is a
  // one-shot and the second loops, effects_ holds just id 2.
  if (loop) effects_[id] = {path, true, false};
  record("playEffect", path, id, loop);
  return id;
}

void AudioEngine::stopEffect(unsigned id) {
  effects_.erase(id);
  record("stopEffect", "", id);
}

void AudioEngine::stopAllEffects() {
  effects_.clear();
  record("stopAllEffects");
}

void AudioEngine::pauseEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.paused = true;
  record("pauseEffect", "", id);
}

void AudioEngine::pauseAllEffects() {
  for (auto& kv : effects_) kv.second.paused = true;
  record("pauseAllEffects");
}

void AudioEngine::resumeEffect(unsigned id) {
  auto it = effects_.find(id);
  if (it != effects_.end()) it->second.paused = false;
  record("resumeEffect", "", id);
}

void AudioEngine::resumeAllEffects() {
  for (auto& kv : effects_) kv.second.paused = false;
  record("resumeAllEffects");
}

void AudioEngine::preloadEffect(const std::string& path) {
  preloaded_.insert(path);
  record("preloadEffect", path);
}

void AudioEngine::unloadEffect(const std::string& path) {
  // Music and effects share one preloaded set, so this also forgets a path preloaded as music.
  preloaded_.erase(path);
  record("unloadEffect", path);
}

}  // namespace engine
