// Layout documents: any text read by the layout reader with the game's node loaders, the root put
// on the stage, every timeline started, a few frames played, then the root taken away again.
// Whatever the document held must be freed with its root.
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "KWSpinnerDialogViewLoader.h"
#include "TKCustomClassLoader.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/LayoutAnimationManager.h"
#include "engine/LayoutReader.h"
#include "engine/Node.h"
#include "engine/NodeLoaderLibrary.h"
#include "engine/Scene.h"

namespace {

engine::Director* director() {
  static engine::Director* booted = nullptr;
  if (!booted) {
    engine::GLView* view = engine::GLView::getInstance();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::kExactFit);
    booted = engine::Director::getInstance();
    booted->setOpenGLView(view);
    TKCustomClassLoader::loadAllCCBCustomClasses();
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("KWSpinnerDialogView",
                                                                 KWSpinnerDialogViewLoader::loader());
    booted->runWithScene(engine::Scene::create());
    booted->stepFrameMillis(0);
  }
  return booted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  engine::Director* stage = director();
  {
    auto reader = engine::RefPtr<engine::LayoutReader>::adopt(
        new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    engine::Node* root = reader->readNodeGraphFromString(std::string(reinterpret_cast<const char*>(data), size),
                                                         "fuzz.ccbi", nullptr, engine::Size(960, 640));
    if (root) {
      engine::RefPtr<engine::Node> keep(root);
      stage->getRunningScene()->addChild(root);
      stage->stepFrameMillis(16);
      engine::LayoutAnimationManager* animations = reader->getAnimationManager();
      for (const std::string& name : animations->getSequenceNames()) {
        animations->runAnimationsForSequenceNamedTweenDuration(name.c_str(), 0.05f);
        stage->stepFrameMillis(40);
        stage->stepFrameMillis(40);
      }
      root->removeFromParentAndCleanup(true);
    }
  }
  stage->stepFrameMillis(16);
  fuzzenv::endInput();
  return 0;
}
