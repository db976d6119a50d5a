// The game's start on the headless app.
#include "GameStartFixture.h"

#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/Loader/TKGameLoader.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "tests/support/SourcePaths.h"

namespace loadertest {

// Runs the game loader inside a headless app and reads back what the player would see. The app is
// created before the base set-up and outlives the base teardown. The readers look nodes up by
// their layout member name, so they depend on the layouts and custom classes registered here, and
// they return placeholder texts or false when the view is absent. startToConnect plays the start
// in its required order and leaves the connect request for the test to answer.
void GameStartTest::SetUp() {
  app_ = std::make_unique<testsupport::HeadlessApp>();
  LoaderWalkTest::SetUp();
  // The layouts of the loading view and the dialogs.
  engine::FileUtils::getInstance()->addSearchPath(std::string(FARM_RESOURCES_DIR) + "/");
  TKCustomClassLoader::loadAllCCBCustomClasses();
}

void GameStartTest::TearDown() {
  LoaderWalkTest::TearDown();
  app_.reset();
}

TKGameLoader* GameStartTest::game() { return TKGameLoader::sharedTKGameLoader(); }

KWLoadingView* GameStartTest::loadingView() const { return game()->getLoadingView(); }

// A view whose progressText_ is absent or not a LabelTTF gives "<no caption>", so a failing test
// can tell it from a missing view.
std::string GameStartTest::caption() const {
  KWLoadingView* view = loadingView();
  if (!view) return "<none>";
  auto* label = dynamic_cast<engine::LabelTTF*>(app_->findByMember("progressText_", view));
  return label ? label->text() : "<no caption>";
}

KWDialogView* GameStartTest::dialog() const { return game()->getErrorDialog(); }

// Reads the text even of a hidden label; use dialogButtonShown to learn whether a button is
// visible.
std::string GameStartTest::dialogText(const char* member) const {
  KWDialogView* view = dialog();
  auto* label = view ? dynamic_cast<engine::LabelTTF*>(app_->findByMember(member, view)) : nullptr;
  return label ? label->text() : "<none>";
}

bool GameStartTest::dialogButtonShown(const char* member) const {
  KWDialogView* view = dialog();
  engine::Node* label = view ? app_->findByMember(member, view) : nullptr;
  return label && label->isVisible();
}

void GameStartTest::startToConnect() {
  game()->startGame();
  frame();
  login();
  frame();
  // The pairs are store id and version, so store 1 is offered in version 3.
  answerFetch("server/config", configReply({{1, 3}, {2, 4}, {3, 5}}));
  frame();
  answerAllDownloads();
  frame();
}

}  // namespace loadertest
