// TKStoryLayer: reading the story, its captions, its end and its skip.
#include "TKStoryLayer.h"

#include "Classes/Common/TKUtil.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/Director.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/LayoutAnimationManager.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "virtual_goods/config/VGGameConfig.h"

namespace {
// Plays the introductory story as one timeline on its own scene and then moves on to the main
// scene. getStoryScene builds the layer, whose captions come from one table that also drives
// binding and release, and starts the timeline. The story ends either when the animation manager
// reports a finished sequence or when the confirm button is pressed, and both ways meet in
// finishStory. The layer is the manager's delegate only between onEnter and onExit, since that
// link is a retaining one.
constexpr const char* kStartEvent = "V120_INTROSTART";
constexpr const char* kEndEvent = "V120_INTROEND";
}  // namespace

// One caption: its member name, its key format ("%s" takes the reskin code) and whether it is a
// second caption, bound and set only in the game that has them.
struct TKStoryLayer::Caption {
  const char* member;
  const char* keyFormat;
  bool second;
  // Pointer to the layer's own member, so a single row is enough to bind, fill and release a
  // label.
  engine::RefPtr<engine::LabelTTF> TKStoryLayer::*label;
};

// A new caption needs a label member and a row here; the loops over this table do the rest. A row
// marked true is skipped in binding and filling when hasSecondCaptions() is false.
const TKStoryLayer::Caption TKStoryLayer::kCaptions[] = {
    {"firstImageLabel", "STORY_LABEL_ONE%s", false, &TKStoryLayer::firstImageLabel},
    {"secImageLabel", "STORY_LABEL_TWO%s", false, &TKStoryLayer::secImageLabel},
    {"secSecondImageLabel", "STORY_LABEL_TWO_TWO%s", true, &TKStoryLayer::secSecondImageLabel},
    {"thirdImageLabel", "STORY_LABEL_THREE%s", false, &TKStoryLayer::thirdImageLabel},
    {"thirdSecondImageLabel", "STORY_LABEL_THREE_TWO%s", true, &TKStoryLayer::thirdSecondImageLabel},
    {"fourthImageLabel", "STORY_LABEL_FOUR%s", false, &TKStoryLayer::fourthImageLabel},
    {"fifthImageLabel", "STORY_LABEL_FIVE%s", false, &TKStoryLayer::fifthImageLabel},
    {"fifthSecondImageLabel", "STORY_LABEL_FIVE_TWO%s", true, &TKStoryLayer::fifthSecondImageLabel},
    {"sixthImageLabel", "STORY_LABEL_SIX%s", false, &TKStoryLayer::sixthImageLabel},
    {"sixthSecondImageLabel", "STORY_LABEL_SIX_TWO%s", true, &TKStoryLayer::sixthSecondImageLabel},
};

TKStoryLayer* TKStoryLayer::create() { return engine::createAutoreleased<TKStoryLayer>(); }

bool TKStoryLayer::init() {
  if (!engine::Layer::init()) return false;
  // Read before the layout, whose second captions depend on it.
  gameCode = VGGameConfig::sharedInstance()->getGameCode();
  return true;
}

TKStoryLayer::~TKStoryLayer() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  // Another delegate set in the meantime is left alone.
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
}

engine::Scene* TKStoryLayer::getStoryScene() {
  engine::Scene* scene = engine::Scene::create();
  TKStoryLayer* layer = getInstance();
  // The start event is logged further down, so a story that could not be built is not counted as
  // started.
  if (!scene || !layer) return nullptr;
  scene->addChild(layer);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials(kStartEvent);
  // The scene is not on stage yet, so this starts the timeline without setting the delegate;
  // onEnter does that once the scene runs.
  layer->playAnimation();
  return scene;
}

TKStoryLayer* TKStoryLayer::getInstance() {
  TKStoryLayer* layer = KWReadLayoutView<TKStoryLayer>(kLayoutFile);
  if (!layer) return nullptr;
  // The button that cuts the story short is shown in debug builds only.
  if (layer->confirmButton) layer->confirmButton->setVisible(VGGameConfig::sharedInstance()->isDebugBuild());
  if (layer->storyImg_) TKUtil::fullScreenResolution(layer->storyImg_.get());
  layer->setLabelstext();
  return layer;
}

void TKStoryLayer::playAnimation() {
  // Until a manager is set, it is looked for in the node's user object. An object of another type
  // casts to null, and then nothing is played.
  if (!getAnimationManager()) setAnimationManager(dynamic_cast<engine::LayoutAnimationManager*>(getUserObject()));
  engine::LayoutAnimationManager* manager = getAnimationManager();
  if (!manager) return;
  // The manager retains its delegate: only while on stage, so that leaving breaks the cycle.
  if (isRunning()) manager->setDelegate(this);
  manager->runAnimationsForSequenceNamedTweenDuration(kTimeline, 0);
}

void TKStoryLayer::onEnter() {
  engine::Layer::onEnter();
  // Set at each entry, because onExit takes the delegate away again.
  if (engine::LayoutAnimationManager* manager = getAnimationManager()) manager->setDelegate(this);
}

void TKStoryLayer::setLabelstext() {
  const std::string reskin = VGGameConfig::sharedInstance()->getGameReskinCode();
  for (const Caption& caption : kCaptions) {
    if (caption.second && !hasSecondCaptions()) continue;
    engine::LabelTTF* label = (this->*caption.label).get();
    if (!label) continue;
    // The reskin code replaces "%s" in the key: with a code of "_X", "STORY_LABEL_ONE%s" becomes
    // "STORY_LABEL_ONE_X", while an empty code leaves "STORY_LABEL_ONE".
    const std::string key = KWLocaleManager::formatText(caption.keyFormat, {reskin});
    label->setString(TKUtil::localisedText(key));
  }
}

// Drops only the layer's own references; nodes still in the tree stay held by their parents.
// Resetting a caption that was never bound does nothing.
void TKStoryLayer::releaseObjects() {
  storyImg_.reset();
  for (const Caption& caption : kCaptions) (this->*caption.label).reset();
  confirmButton.reset();
}

void TKStoryLayer::onExit() {
  engine::LayoutAnimationManager* manager = getAnimationManager();
  // Breaks the retain cycle between layer and manager; without it the two could keep each other
  // alive after the scene is gone.
  if (manager && manager->getDelegate() == this) manager->setDelegate(nullptr);
  engine::Layer::onExit();
}

// Shared end of both ways out. The tutorial step is marked done before the scene changes, and
// cached data is purged after the change is requested. Without a controller or a main scene the
// current scene stays.
void TKStoryLayer::finishStory() {
  if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->setDone(kTutorialStepStory);
  engine::Director* director = engine::Director::getInstance();
  TKMainController* controller = TKMainController::getMainController();
  if (controller && controller->getMainScene()) director->replaceScene(controller->getMainScene());
  director->purgeCachedData();
}

// The sequence name is ignored, so any sequence that completes ends the story. The end event is
// logged here only, which means a story left by the confirm button logs none.
void TKStoryLayer::completedAnimationSequenceNamed(const char*) {
  // The scene change lets go of the layer; it stays until this returns.
  engine::RefPtr<TKStoryLayer> self = engine::RefPtr<TKStoryLayer>::retain(this);
  TKAnalyticsManager::sharedTKAnalyticsManager()->logForTutorials(kEndEvent);
  finishStory();
  releaseObjects();
}

void TKStoryLayer::confirmButtonPressed(engine::Ref*) {
  engine::RefPtr<TKStoryLayer> self = engine::RefPtr<TKStoryLayer>::retain(this);
  // Taking the running layer off its parent calls onExit, which clears the delegate, so the
  // animation can no longer report its end and finish the story a second time. The reference held
  // above keeps the layer alive for the calls below.
  removeFromParentAndCleanup(true);
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  finishStory();
}

engine::SEL_MenuHandler TKStoryLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  static const KWMenuSelector kSelectors[] = {
      {"confirmButtonPressed:", ENGINE_MENU_SEL(TKStoryLayer::confirmButtonPressed)},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}

bool TKStoryLayer::onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) {
  if (target != this || !name) return false;
  for (const Caption& caption : kCaptions) {
    // Compared by content, as the name comes from the layout document. A match settles the matter
    // inside the loop; names not in the table, such as the image and the button, go to the general
    // binding at the end.
    if (std::string(name) != caption.member) continue;
    // Without second captions those nodes keep their layout text, unbound.
    if (caption.second && !hasSecondCaptions()) return false;
    return KW_BIND_LAYOUT_MEMBER(name, caption.member, node, this->*caption.label);
  }
  return KWLayoutMembers::onAssignCCBMemberVariable(target, name, node);
}
