// TKUIHabitant: the pen's animals, walk points and drawing order.
#include "TKUIHabitant.h"

#include <string>

#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/Analytics/TKAnalyticsShopManager.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Animals/TKAnimalManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Main/TKMainController.h"
#include "platform/engine/Scene.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "TKUIAnimal.h"
#include "TKUIObjectFactory.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGContentSize.h"
#include "Classes/Catalogue/FarmObjects/TKVGHabitantProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGPathPoints.h"
#include "platform/engine/Array.h"
#include "platform/engine/Sprite.h"
#include "platform/os/os.h"

namespace {
// The shop category opened when a tap on the pen does not lead to its attribute window.
constexpr int kAnimalShopCategory = 4;
// Seconds between two passes of reOrderAnimals.
constexpr float kReorderInterval = 0.5f;

// A value of the pen's catalogue row; zero or null without a row.
template <class Value>
Value rowValue(const TKVGHabitantProduct* row, Value (TKVGHabitantProduct::*get)() const) {
  return row ? (row->*get)() : Value();
}
}  // namespace

TKUIHabitant::TKUIHabitant(TKObject* model, const engine::Point& position)
    : TKUIObject(model, position, kFarmDepthPlaced, VisualOnFirstShow()),
      m_animals(engine::RefPtr<engine::Array>::retain(engine::Array::create())) {
  m_pathPointTaken.assign(static_cast<size_t>(pathPointCount()), false);
}

// The base picture comes first and the fence is added as a separate child at its own depth,
// letting animals be drawn between the two layers according to their order. A missing fence
// picture leaves the pen without one.
void TKUIHabitant::buildVisual() {
  TKUIObject::buildVisual();
  TKVGHabitantProduct* row = getRow();
  if (!row || !row->getIsFenced() || !m_model) return;
  m_fence = engine::Sprite::create(TKUtil::getResourceFolderPath(m_model->getStoreKey(), 2) + "2.png");
  if (!m_fence) return;
  m_fence->setAnchorPoint(engine::Point(0.5f, 0));
  addChild(m_fence, kFenceZ);
}

// Stops the repeating reorder pass, which reads m_animals.
TKUIHabitant::~TKUIHabitant() {
  unschedule(ENGINE_SCHEDULE_SEL(TKUIHabitant::reOrderAnimals));
}

TKHabitant* TKUIHabitant::getHabitant() const { return dynamic_cast<TKHabitant*>(m_model.get()); }

TKVGHabitantProduct* TKUIHabitant::getRow() const {
  TKHabitant* pen = getHabitant();
  return pen ? pen->getMetaModel() : nullptr;
}

// A missing row or point list counts as 0, which getRandomTargetPointForAnimal treats as "stay
// where you are".
int TKUIHabitant::pathPointCount() const {
  TKVGHabitantProduct* row = getRow();
  KWArray* points = row ? row->getPathPoints() : nullptr;
  return points ? points->count() : 0;
}

// An index out of range reads as free, and setPathPointOccupied ignores it, so an animal that
// holds no point yet needs no special case.
bool TKUIHabitant::isPathPointOccupied(int index) const {
  return index >= 0 && static_cast<size_t>(index) < m_pathPointTaken.size() && m_pathPointTaken[index];
}

void TKUIHabitant::setPathPointOccupied(int index, bool occupied) {
  if (index >= 0 && static_cast<size_t>(index) < m_pathPointTaken.size()) m_pathPointTaken[index] = occupied;
}

// Both the child list and m_animals hold the animal afterwards, which is why callers can release
// their own reference right after this call.
void TKUIHabitant::adopt(TKUIAnimal* animal) {
  addChild(animal, kAnimalZ);
  m_animals->addObject(animal);
  // Loaded animals wait for their first show; a bought one is on screen already.
  if (animal->hasBuiltVisual()) animalShown();
}

// The first animal shown starts the reorder timer; the flag keeps later ones from scheduling it
// again.
void TKUIHabitant::animalShown() {
  if (m_reordering) return;
  m_reordering = true;
  schedule(ENGINE_SCHEDULE_SEL(TKUIHabitant::reOrderAnimals), kReorderInterval);
}

// Rebuilds the animal sprites from the models filed under this pen's client id, gives each a walk
// point and then checks whether the egg tutorial step is already fulfilled.
void TKUIHabitant::populateAnimalsFromServer(engine::Node* mapLayer) {
  TKAnimalManager* manager = TKGameState::sharedGameState()->getAnimalManager();
  KWArray* models = manager && m_model ? manager->getAnimalsOfHabitat(m_model->getClientId()) : nullptr;
  if (!models) return;
  (void)mapLayer;  // the stored position is not used: each animal gets a walk point
  for (int i = 0; i < models->count(); ++i) {
    auto* model = dynamic_cast<TKObject*>(models->getValueAtIndex(i));
    // Filed under the pen, the model is an animal whatever its catalogue row says.
    TKUIObject* sprite =
        model ? TKUIObjectFactory::getUIObjectFromModelR(model, kObjectTypeAnimal, engine::Point(0, 0)) : nullptr;
    auto* animal = dynamic_cast<TKUIAnimal*>(sprite);
    if (!animal) {
      // The factory's result is owned here, so a sprite that is no animal has to be released
      // before it is skipped.
      if (sprite) sprite->release();
      continue;
    }
    // The point is chosen before adoption, so the animal never sits in the pen at the factory's
    // (0, 0) unless its point says so.
    animal->setPosition(getRandomTargetPointForAnimal(animal));
    adopt(animal);
    animal->release();
    // Still valid after the release, because adopt has left the pen holding the animal.
    animal->updateFromModel();
  }
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // Marks the step done when the player is at it but all the animals are ready, since no
  // production is then left to speed up.
  if (tutorial && user && tutorial->isTutorialActive() && !tutorial->isDone(kTutorialStepSpeedUpEggs) &&
      user->getTutorialStep() == kTutorialStepSpeedUpEggs && checkAllAnimalsInState(kAnimalStateReady)) {
    tutorial->setDone(kTutorialStepSpeedUpEggs);
  }
}

// Takes over the caller's reference to a bought animal. On the early return nothing is taken, so
// the caller still owns it. The model gets its pen id before it is handed to the manager, which
// files animals by pen.
void TKUIHabitant::addAnimalToHabitant(TKUIAnimal* animal) {
  TKAnimal* model = animal ? animal->getAnimal() : nullptr;
  if (!model || !m_model) return;
  const engine::Point target = getRandomTargetPointForAnimal(animal);
  model->setPosition(target);
  // A new animal starts unfed.
  model->setFeedTime(0);
  model->setHabitateCid(m_model->getClientId());
  animal->setPosition(target);
  if (TKAnimalManager* manager = TKGameState::sharedGameState()->getAnimalManager()) manager->addAnimal(model);
  if (engine::Sprite* image = animal->getImage()) {
    // Restores full opacity and plain white, so that no tint or fading put on the sprite earlier
    // stays with it in the pen.
    image->setOpacity(255);
    image->setColor(engine::Color3B(255, 255, 255));
  }
  adopt(animal);
  animal->release();
  animal->startCCBAnimation();
  TKAnalyticsShopManager::sharedTKAnalyticsShopManager()->logBuyFromStoreEvent(animal);
}

// Picks a random walk point, moves on to a free one if it is taken, and books it for the animal.
// With 5 points, a draw of 3 and points 3 and 4 taken, the upward search finds nothing and the
// downward one gives 2.
engine::Point TKUIHabitant::getRandomTargetPointForAnimal(TKUIAnimal* animal) {
  const int n = pathPointCount();
  if (n == 0 || !animal) return animal ? animal->getPosition() : engine::Point(0, 0);
  int chosen = static_cast<int>(os::lrand48() % n);
  if (isPathPointOccupied(chosen)) {
    int found = -1;
    for (int i = chosen + 1; i < n && found < 0; ++i) {
      if (!isPathPointOccupied(i)) found = i;
    }
    for (int i = chosen - 1; i >= 0 && found < 0; --i) {
      if (!isPathPointOccupied(i)) found = i;
    }
    // With every point taken the first draw stands and is shared, so the animal still gets a
    // target.
    if (found >= 0) chosen = found;
  }
  const int held = animal->getCurrentPathPointIndex();
  // The old point is freed before the new one is booked. When both are the same point, the reverse
  // order would leave it marked free while the animal stands on it.
  if (held >= 0 && held < n) setPathPointOccupied(held, false);
  animal->setCurrentPathPointIndex(chosen);
  setPathPointOccupied(chosen, true);
  // The row and its list need no null check here: a count above 0 was possible only with both
  // present.
  auto* point = dynamic_cast<TKVGPathPoints*>(getRow()->getPathPoints()->getValueAtIndex(chosen));
  return point ? engine::Point(static_cast<float>(point->getX()), static_cast<float>(point->getY())) : engine::Point(0, 0);
}

// Only animals whose rectangles overlap are reordered, since order doesn't show between the
// others. The loops walk m_animals and not the child list, so reorderChild can't disturb them.
void TKUIHabitant::reOrderAnimals(float) {
  const unsigned n = m_animals->count();
  for (unsigned i = 0; i < n; ++i) {
    auto* one = dynamic_cast<TKUIAnimal*>(m_animals->objectAtIndex(i));
    if (!one) continue;
    const engine::Size size = getAnimalContentSize(one->getCurrentstate());
    const engine::Rect rect(one->getPositionX(), one->getPositionY(), size.width, size.height);
    for (unsigned j = 0; j < n; ++j) {
      auto* other = dynamic_cast<TKUIAnimal*>(m_animals->objectAtIndex(j));
      if (!other || other == one) continue;
      const engine::Size otherSize = getAnimalContentSize(other->getCurrentstate());
      const engine::Rect otherRect(other->getPositionX(), other->getPositionY(), otherSize.width, otherSize.height);
      if (!rect.intersectsRect(otherRect)) continue;
      // A lower y gives a higher order: y 80 becomes 29920 and is drawn over y 120, which becomes
      // 29880.
      reorderChild(one, static_cast<int>(30000 - one->getPositionY()));
      reorderChild(other, static_cast<int>(30000 - other->getPositionY()));
    }
  }
}

// The list is indexed by animal state. A state outside it, or a missing row, gives an empty size.
engine::Size TKUIHabitant::getAnimalContentSize(int state) const {
  TKVGHabitantProduct* row = getRow();
  KWArray* sizes = row ? row->getContentSizeArray() : nullptr;
  if (!sizes || state < 0 || state >= sizes->count()) return engine::Size(0, 0);
  auto* size = dynamic_cast<TKVGContentSize*>(sizes->getValueAtIndex(state));
  return size ? engine::Size(static_cast<float>(size->getWidth()), static_cast<float>(size->getHeight()))
              : engine::Size(0, 0);
}

KWArray* TKUIHabitant::getFeedInfoArray() const { return rowValue(getRow(), &TKVGHabitantProduct::getFeedInfo); }

KWArray* TKUIHabitant::getOutputInfoArray() const { return rowValue(getRow(), &TKVGHabitantProduct::getOutput); }

int TKUIHabitant::getProductionTime() const { return rowValue(getRow(), &TKVGHabitantProduct::getProductionTime); }

int TKUIHabitant::getSpeedupCost() const { return rowValue(getRow(), &TKVGHabitantProduct::getSpeedupCost); }

int TKUIHabitant::getSpeedUpCurrencyType() const {
  return rowValue(getRow(), &TKVGHabitantProduct::getSpeedUpCurrencyType);
}

int TKUIHabitant::getAnimalLimitCount() const { return rowValue(getRow(), &TKVGHabitantProduct::getLimitCount); }

int TKUIHabitant::getCurrentstate() const {
  TKHabitant* pen = getHabitant();
  return pen ? pen->getCurrentstate() : 0;
}

// True for a pen without animals as well, so a caller that needs at least one has to check that
// itself. Entries that are no animals are passed over.
bool TKUIHabitant::checkAllAnimalsInState(int state) const {
  TKHabitant* pen = getHabitant();
  KWArray* models = pen ? pen->getAnimalsArray() : nullptr;
  for (int i = 0; models && i < models->count(); ++i) {
    auto* animal = dynamic_cast<TKAnimal*>(models->getValueAtIndex(i));
    if (animal && animal->getCurrentstate(pen->getStoreKey()) != state) return false;
  }
  return true;
}

// Acts on the animal last given to setSelectedAnimal; with none selected nothing happens.
void TKUIHabitant::speedUpCurrentProcess() {
  if (m_selectedAnimal) m_selectedAnimal->speedUpCurrentProcess();
}

std::string TKUIHabitant::populateLogInfoAngReturnBuyingEventKey(KWMap* info) {
  TKVGHabitantProduct* row = getRow();
  if (row) addBuyingFields(info, row, "pen_id");
  return "SHOPPEN";
}

// The pen is selected first, whichever way the tap goes. Its attribute window opens only for a pen
// state other than 0, and during the guided tutorial only once the chicken-buying step is done;
// otherwise the shop opens at the animals.
void TKUIHabitant::openOnTap(const engine::Point& touch) {
  TKMainController* controller = TKMainController::getMainController();
  if (!controller) return;
  controller->selectObject(this);
  const bool windowAllowed = !TKTutorialManager::guidedTutorialRunning() || TKTutorialManager::stepDone(kTutorialStepBuyChickens);
  auto* pen = dynamic_cast<TKHabitant*>(getobjectModel());
  if (windowAllowed && pen && pen->getCurrentstate() != 0) {
    controller->createAttributeWindow(controller->getMainScene(), touch);
  } else if (TKControlLayer* hud = controller->getControlLayer()) {
    hud->openShop(kAnimalShopCategory, "");
  }
}

// The pointer is weak, so selecting an animal does not keep it alive.
void TKUIHabitant::setSelectedAnimal(TKUIAnimal* animal) { m_selectedAnimal = engine::WeakPtr<TKUIAnimal>(animal); }
