// TKTutorialMessageLayer: reading the box, its text, the touches that end it and the end.
#include "TKTutorialMessageLayer.h"

#include "Classes/Common/TKAssetNames.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/LabelTTF.h"

namespace {
// The same key as in the row of kTutorialStepOrdersBoardNote, because the box changes to that note
// by itself without asking the step table.
constexpr const char* kOrdersBoardNote = "TUTORIAL_ORDER_BOARD_INFO_NOTE";
}

TKTutorialMessageLayer* TKTutorialMessageLayer::create() { return engine::createAutoreleased<TKTutorialMessageLayer>(); }

TKTutorialMessageLayer::TKTutorialMessageLayer() : TKLayoutLayer<engine::Layer>(kTouchPriority) {}

bool TKTutorialMessageLayer::init() {
  if (!engine::Layer::init()) return false;
  setTouchEnabled(true);
  return true;
}

TKTutorialMessageLayer* TKTutorialMessageLayer::getInstance(const std::string& message, int number) {
  TKTutorialMessageLayer* box = KWReadLayoutView<TKTutorialMessageLayer>(kLayoutFile);
  if (!box) return nullptr;
  if (engine::LabelTTF* label = box->descLabel.get()) {
    label->setFontName(TKAsset::kGameFont);
    // Texts may come from downloads: a number is filled in by the safe formatter, and a box
    // without one shows its text as written.
    label->setString(number == 0 ? message : KWLocaleManager::formatText(message, {std::to_string(number)}));
  }
  if (box->racoonNode) TKUtil::exactFitResolution(box->racoonNode.get());
  return box;
}

std::string TKTutorialMessageLayer::getMessage() const { return descLabel ? descLabel->text() : std::string(); }

// Returning true claims the touch, so its end or cancellation is reported here too and the count
// comes back to zero.
bool TKTutorialMessageLayer::ccTouchBegan(engine::Touch*, engine::Event*) {
  ++touchCount;
  return true;
}

void TKTutorialMessageLayer::ccTouchEnded(engine::Touch*, engine::Event*) { fingerLifted(); }

void TKTutorialMessageLayer::ccTouchCancelled(engine::Touch*, engine::Event*) { fingerLifted(); }

// The box ends when the last finger leaves: with two fingers down the count goes from 2 to 1
// without effect, then to 0 and finishes.
void TKTutorialMessageLayer::fingerLifted() {
  --touchCount;
  if (touchCount <= 0) callSetDone();
}

// Ends the step in the player's record, whichever it is, since the box does not know its own. The
// flag lets one request through, so further touches do not finish the following step by mistake.
void TKTutorialMessageLayer::callSetDone() {
  if (isDoneRequested) return;
  isDoneRequested = true;
  TKUser* user = TKGameState::sharedGameState()->getUser();
  TKTutorialManager* tutorial = TKTutorialManager::current();
  if (!user || !tutorial) return;
  const int step = user->getTutorialStep();
  // The truck note turns into the orders board note inside the same box. The flag is opened again
  // so that the next touch can finish that second note.
  if (step == kTutorialStepTruckNote) {
    isDoneRequested = false;
    if (descLabel) descLabel->setString(TKUtil::localisedText(kOrdersBoardNote));
    user->updateTutorialStep(kTutorialStepOrdersBoardNote);
    // Sets the bit without calling setDone, which would remove this box and play the successor
    // already being shown in it.
    tutorial->embedTutorialBit(kTutorialStepTruckNote);
    return;
  }
  // Finishing the step removes the box.
  engine::RefPtr<TKTutorialMessageLayer> self = engine::RefPtr<TKTutorialMessageLayer>::retain(this);
  tutorial->setDone(step);
}
