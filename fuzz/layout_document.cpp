// Layout documents: any text read by the layout reader with the game's node loaders, the root put
// on the stage and drawn, every timeline started, a few frames played and drawn, then the root
// taken away again.
// Whatever the document held must be freed with its root.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "platform/engine/Director.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/Node.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/Scene.h"


extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  engine::Scene* scene = fuzzenv::stage();
  engine::Director* stage = engine::Director::getInstance();
  {
    auto reader = engine::RefPtr<engine::LayoutReader>::adopt(
        new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    engine::Node* root = reader->readNodeGraphFromString(std::string(reinterpret_cast<const char*>(data), size),
                                                         "fuzz.ccbi", nullptr, engine::Size(960, 640));
    if (root) {
      auto keep = engine::RefPtr<engine::Node>::retain(root);
      scene->addChild(root);
      stage->stepFrameMillis(16);
      fuzzenv::drawFrame();
      engine::LayoutAnimationManager* animations = reader->getAnimationManager();
      for (const std::string& name : animations->getSequenceNames()) {
        animations->runAnimationsForSequenceNamedTweenDuration(name.c_str(), 0.05f);
        stage->stepFrameMillis(40);
        stage->stepFrameMillis(40);
      }
      fuzzenv::drawFrame();
      root->removeFromParentAndCleanup(true);
    }
  }
  stage->stepFrameMillis(16);
  fuzzenv::endInput();
  return 0;
}
