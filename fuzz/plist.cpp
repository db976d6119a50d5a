// Property lists: any text read as a plist dictionary, then handed to a particle system, the
// engine's main reader of such files.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  {
    auto dictionary = engine::RefPtr<engine::Dictionary>::adopt(
        engine::plist::readDictionaryText(std::string(reinterpret_cast<const char*>(data), size)));
    if (dictionary) {
      auto particles =
          engine::RefPtr<engine::ParticleSystem>::retain(engine::ParticleSystem::createWithTotalParticles(0));
      particles->initWithDictionary(dictionary.get(), fuzzenv::folder() + "fuzz.plist");
      (void)particles->particleCount();
      for (int i = 0; i < 4; ++i) particles->update(0.5f);
      (void)particles->particleCount();
      particles->stopSystem();
      for (int i = 0; i < 4; ++i) {
        particles->update(0.5f);
        (void)particles->particleCount();
      }
      (void)particles->isFull();
    }
  }
  fuzzenv::endInput();
  return 0;
}
