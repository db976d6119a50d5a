// TKEnvironmentalSoundController: the two ambient timers.
#include "TKEnvironmentalSoundController.h"

#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "SoundManager.h"
#include "Classes/GameState/TKFarm.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "platform/engine/Ref.h"
#include "platform/os/os.h"

namespace {
// Two independent timers drive the sounds: one tick picks an ambient number, the other picks a pen
// of the current farm, and both hand the playing to SoundManager. The node made first is
// remembered here until its destructor clears the pointer.
TKEnvironmentalSoundController* s_controller = nullptr;
}  // namespace

TKEnvironmentalSoundController* TKEnvironmentalSoundController::sharedControler() {
  if (!s_controller) {
    auto* made = new TKEnvironmentalSoundController();
    // The pointer is stored only after init succeeds, so a failed attempt leaves it null and the
    // next call tries again.
    if (!made->init()) {
      made->release();
      return nullptr;
    }
    s_controller = made;
  }
  return s_controller;
}

TKEnvironmentalSoundController::~TKEnvironmentalSoundController() {
  stopEnvironmentSound();
  if (s_controller == this) s_controller = nullptr;
}

void TKEnvironmentalSoundController::playEnvironmentSound() {
  schedule(ENGINE_SCHEDULE_SEL(TKEnvironmentalSoundController::playRandomGridObjectSound), kGridObjectInterval);
  schedule(ENGINE_SCHEDULE_SEL(TKEnvironmentalSoundController::playRandomAmbientSound), kAmbientInterval);
}

void TKEnvironmentalSoundController::stopEnvironmentSound() {
  unschedule(ENGINE_SCHEDULE_SEL(TKEnvironmentalSoundController::playRandomGridObjectSound));
  unschedule(ENGINE_SCHEDULE_SEL(TKEnvironmentalSoundController::playRandomAmbientSound));
}

void TKEnvironmentalSoundController::playRandomAmbientSound(float) {
  // The remainder is 0 to 5, so the number passed is 1 to 6; a draw of 17 gives 5 and plays sound
  // 6.
  SoundManager::sharedSoundManager()->playAmbientSound(os::rand() % 6 + 1);
  KWLog::log("\n LOG: TKEnvironmentalSoundController:: playRandomAmbientSound");
}

void TKEnvironmentalSoundController::playRandomGridObjectSound(float) {
  TKGameState* state = TKGameState::sharedGameState();
  TKFarmManager* farms = state ? state->getFarmManager() : nullptr;
  TKFarm* farm = farms ? farms->getCurrentFarm() : nullptr;
  if (!farm) return;
  // The adopted reference keeps the array alive until the method ends, which covers the bare pen
  // pointers collected below.
  KWRef<KWArray> pens = KWRef<KWArray>::adopt(farm->getHabitatsR());
  if (!pens) return;
  std::vector<TKHabitant*> withAnimals;
  for (int i = 0; i < pens->count(); ++i) {
    auto* pen = dynamic_cast<TKHabitant*>(pens->getValueAtIndex(i));
    if (pen && pen->getAnimalCount() != 0) withAnimals.push_back(pen);
  }
  // An empty list has to leave here, because the next line takes a remainder by its size.
  if (withAnimals.empty()) return;
  // With three pens that have animals, a draw of 7 picks index 1.
  TKHabitant* pen = withAnimals[static_cast<size_t>(os::rand()) % withAnimals.size()];
  SoundManager::sharedSoundManager()->playEnvironmentEffect(pen->getStoreKey(), "Ambient");
}
