// The game's start on the headless app: the start-up loader walk of the scripted Java side with
// the game loader as its delegate, frames stepped on the manual clock, and readers of the
// loading view and the start-up dialog.
#pragma once

#include <memory>
#include <string>

#include "tests/support/HeadlessApp.h"
#include "tests/support/LoaderWalkFixture.h"

class KWDialogView;
class KWLoadingView;
class TKGameLoader;

namespace loadertest {

class GameStartTest : public LoaderWalkTest {
 protected:
  // The tutorial's last guided step done, so the partner start runs.
  static std::string finishedTutorialConnectReply() {
    return R"({"inviteCode": "INV-1", "Scores": {}, "data": {"user": {"cid": "u1", "coins": 10, "bucks": 2,)"
           R"( "level": 3, "obj_max_id": 1, "tutorial_step": 26, "tutorial_substep": 0,)"
           R"( "tutorial_completion_flag": 67108864, "language": "en"}}})";
  }

  void SetUp() override;
  void TearDown() override;

  static TKGameLoader* game();
  void frame(int frames = 1) { app_->step(frames); }
  testsupport::HeadlessApp& app() { return *app_; }

  KWLoadingView* loadingView() const;
  // The caption of the loading view, or "<none>" without a view.
  std::string caption() const;
  KWDialogView* dialog() const;
  // The dialog's visible texts: title, message, then its visible button captions.
  std::string dialogText(const char* member) const;
  bool dialogButtonShown(const char* member) const;

  // The game loader's start up to the connect's reply, stepping a frame after each phase.
  void startToConnect();

 private:
  std::unique_ptr<testsupport::HeadlessApp> app_;
};

}  // namespace loadertest
