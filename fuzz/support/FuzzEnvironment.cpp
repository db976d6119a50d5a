// The shared set-up of the fuzz targets.
#include "FuzzEnvironment.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "tests/support/TempFolder.h"
#include "KitewingSuite/DialogUI/KWSpinnerDialogViewLoader.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/FrameCapture.h"
#include "platform/engine/GLView.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Ref.h"
#include "platform/java/JavaSide.h"
#include "platform/java/Script.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/os/os.h"
#include "tests/support/SourcePaths.h"

namespace fuzzenv {

namespace {

// Holds the folder in a function-local static, empty until setUp fills it. The empty pointer
// doubles as the sign that set-up has not run yet.
std::unique_ptr<testsupport::TempFolder>& temp() {
  static std::unique_ptr<testsupport::TempFolder> folder;
  return folder;
}

// Names under .test are reserved for testing, so none of these addresses can belong to a real
// server.
const char kBuildConfig[] = R"({"game_id": 7, "app_key": "ak", "game_code": "farm",
  "game_server_url": "https://game.test/", "social_server_url": "https://social.test/",
  "game_log_server_url": "https://log.test/", "in_app_log_server_url": "https://iap.test/",
  "request_salt": "t3st-s4lt-0123456789abcde"})";

}  // namespace

void setUp() {
  if (temp()) return;
  // Comes first because the steps below call folder(), which needs the pointer filled.
  temp() = std::make_unique<testsupport::TempFolder>();
  // A fixed start time keeps runs of the same input alike.
  os::testing::useManualClock(1700000000000);
  os::testing::captureLog(false);
  javaside::Script& script = javaside::JavaSide::instance().installScripted();
  script.useDesktop(javaside::kCoreHelper);
  script.useDesktop(javaside::kUtilHelper, "calculateSHA256");
  installSharedGameConfig(kBuildConfig);
  KWFileUtil::setExternalWriteablePath(folder());
  mkdir(KWFileUtil::getDocumentDirectoryPath().c_str(), 0755);
  engine::FileUtils::getInstance()->setWritablePath(folder());
  // The temporary folder is listed ahead of the game's resources.
  engine::FileUtils::getInstance()->setSearchPaths({folder(), std::string(FARM_RESOURCES_DIR) + "/"});
}

// Valid only after setUp; before that the pointer is empty.
const std::string& folder() { return temp()->path(); }

// Boots the director once and then hands out its running scene for every input, so a target must
// take away what it added, as the layout and tile map targets do.
engine::Scene* stage() {
  static bool booted = false;
  engine::Director* director = engine::Director::getInstance();
  if (!booted) {
    engine::GLView* view = engine::GLView::getInstance();
    // A tenth of the design size on each side, so a software frame has 96 x 64 pixels to fill
    // instead of 960 x 640.
    view->setFrameSize(96, 64);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::kExactFit);
    director->setOpenGLView(view);
    TKCustomClassLoader::loadAllCCBCustomClasses();
    engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("KWSpinnerDialogView",
                                                                 KWSpinnerDialogViewLoader::loader());
    director->runWithScene(engine::Scene::create());
    director->stepFrameMillis(0);
    booted = true;
  }
  return director->getRunningScene();
}

// Only the drawing matters, so the picture is released at once; a null frame is passed over.
void drawFrame() {
  if (engine::RenderTexture* frame = engine::FrameCapture::newFrame()) frame->release();
}

// Calls and log lines are forgotten last, so that those made while the pool and the queue are
// emptied go too.
void endInput() {
  engine::AutoreleasePool::getInstance()->clear();
  engine::drainEngineThreadQueue();
  javaside::JavaSide::instance().script().clearCalls();
  os::testing::clearLog();
}

bool writeFile(const std::string& path, const uint8_t* data, size_t size) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  // Empty input skips fwrite and still counts as written, leaving an empty file.
  bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  // fclose stands first so that the file is closed even after a short write; its result counts
  // because buffered bytes may fail only then.
  return std::fclose(file) == 0 && written;
}

}  // namespace fuzzenv

namespace fuzzenv {

// Never returns, so code after a FUZZ_CHECK can rely on its condition, as checkSame does when it
// casts after checking the kind.
void fail(const char* file, int line, const char* condition, const std::string& what) {
  std::fprintf(stderr, "%s:%d: check failed: %s: %s\n", file, line, condition, what.c_str());
  std::abort();
}

}  // namespace fuzzenv
