// TKLevelController: books experience and raises the player's level. Here so far: adding
// experience with no fly effect; not built yet: the rewards and unlocks of a new level, the
// shop's new-item counts and the experience fly effect.
#pragma once

#include "engine/Types.h"

#include <cstdint>

#include "KWObject.h"

class TKLevelController : public KWObject {
 public:
  static TKLevelController* sharedTKLevelController();
  static void purgeSharedInstance();

  // Adds the gain to the player's experience within the level and raises the level while the
  // experience reaches the level's requirement and the next level exists.
  void updateUserExperience(int64_t gain);
  // Experience earned at a farm-layer point; the star effect from the point is not built yet.
  void updateExperienceLevel(int64_t gain, const engine::Point& point);

 private:
  TKLevelController() = default;
};
