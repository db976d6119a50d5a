// TKEnvironmentalSoundController: an invisible node on the farm layer that plays a random bird
// sound every 3 s and the ambient sound of a random pen with animals every 7 s. One instance at a
// time: the first sharedControler() makes it with a reference the caller gives up once the node
// has a parent; its destructor frees the slot for the next one.
#pragma once

#include "platform/engine/Node.h"

class TKEnvironmentalSoundController : public engine::Node {
 public:
  static constexpr float kAmbientInterval = 3.0f;
  static constexpr float kGridObjectInterval = 7.0f;

  static TKEnvironmentalSoundController* sharedControler();
  ~TKEnvironmentalSoundController() override;

  // Starts (or restarts) both timers; stopEnvironmentSound ends them.
  void playEnvironmentSound();
  void stopEnvironmentSound();

  void playRandomAmbientSound(float dt = 0);
  void playRandomGridObjectSound(float dt = 0);

 private:
  TKEnvironmentalSoundController() = default;
};
