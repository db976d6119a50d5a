// TKExpansionBorderManager: placing the stones of a ring and removing rings.
#include "TKExpansionBorderManager.h"

#include "HelloWorld.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Backend/Models/TKExpansionBorder.h"
#include "Classes/Main/TKMainController.h"
#include "TKUIExpansionBorder.h"
#include "TKUIObject.h"
#include "TKUIObjectFactory.h"
#include "platform/engine/Array.h"
#include "platform/engine/Dictionary.h"
#include "platform/engine/Ref.h"
#include "platform/engine/String.h"

namespace {
// Surrounds an area of the farm with stone sprites and takes them away again. Drawing walks the
// four sides of the footprint, makes a model and a sprite for each stone, and files the stones as
// one array under the area's client id; removal takes that array out of the table and starts the
// explosion of its stones. The id is read from the model afresh at drawing and at removal, so it
// has to be the same both times. Areas without a model share the id "" and thus one entry.
TKExpansionBorderManager* sShared = nullptr;

// The sprite's model's client id, or "" without a model.
std::string clientIdOf(TKUIObject* area) {
  TKObject* model = area->getobjectModel();
  return model ? model->getClientId() : std::string();
}
}  // namespace

TKExpansionBorderManager* TKExpansionBorderManager::sharedExpansionBorderManager() {
  if (!sShared) sShared = new TKExpansionBorderManager();
  return sShared;
}

void TKExpansionBorderManager::purgeSharedInstance() {
  if (!sShared) return;
  // The static is cleared before the release, so a request for the shared manager while the rings
  // are being removed gets a new one, not the one going away.
  TKExpansionBorderManager* gone = sShared;
  sShared = nullptr;
  gone->release();
}

TKExpansionBorderManager::TKExpansionBorderManager()
    : m_borders(engine::RefPtr<engine::Dictionary>::retain(engine::Dictionary::create())) {}

TKExpansionBorderManager::~TKExpansionBorderManager() {
  removeAllBorders();
  if (sShared == this) sShared = nullptr;
}

engine::Array* TKExpansionBorderManager::getBordersForCID(const std::string& clientId) const {
  return dynamic_cast<engine::Array*>(m_borders->objectForKey(clientId));
}

void TKExpansionBorderManager::drawBorderAroundObject(TKUIObject* area) {
  if (!area) return;
  TKMainController* controller = TKMainController::sharedMainController();
  engine::Node* mainLayer = controller->getMainLayer();
  if (!mainLayer) return;
  const std::string clientId = clientIdOf(area);
  const GridPoint at = area->getObjectLocation();
  const GridSize size = area->getObjectSize();
  // A second ring for the same area would leave the first one's stones on the farm untracked.
  removeBorderByCID(clientId, at, size);

  engine::Array* stones = engine::Array::create();
  auto place = [&](int x, int y, tk_kExpansionBorder side) {
    KWRef<TKExpansionBorder> record = KWRef<TKExpansionBorder>::adopt(new TKExpansionBorder());
    record->setLocation(makeGridPoint(x, y));
    auto sprite = engine::RefPtr<TKUIObject>::adopt(
        TKUIObjectFactory::createUIObjectFromModelR(record.get(), controller->getBackgroundTMXLayer()));
    auto* stone = dynamic_cast<TKUIExpansionBorder*>(sprite.get());
    if (!stone) return;
    stone->setRandomBorderImage(side);
    mainLayer->addChild(stone);
    stone->reOrder(mainLayer, kFarmDepthPlaced);
    stones->addObject(stone);
  };
  for (int i = 0; i <= size.width; ++i) place(at.x - i, at.y + 1, kExpansionBorder3);
  for (int j = 0; j < size.width; ++j) place(at.x - j - 1, at.y - size.height + 1, kExpansionBorder1);
  for (int k = 0; k < size.height; ++k) place(at.x - size.width, at.y - k, kExpansionBorder4);
  for (int l = 0; l < size.height; ++l) place(at.x, at.y - l, kExpansionBorder2);
  m_borders->setObject(stones, clientId);
}

bool TKExpansionBorderManager::removeBordeFromObject(TKUIObject* area) {
  if (!area) return false;
  return removeBorderByCID(clientIdOf(area), area->getObjectLocation(), area->getObjectSize());
}

bool TKExpansionBorderManager::removeBorderByCID(const std::string& clientId, GridPoint location, GridSize size) {
  // Held while its stones leave the farm.
  engine::RefPtr<engine::Array> stones = engine::RefPtr<engine::Array>::retain(getBordersForCID(clientId));
  if (!stones) return false;
  m_borders->removeObjectForKey(clientId);
  for (unsigned i = 0; i < stones->count(); ++i) {
    if (auto* stone = dynamic_cast<TKUIExpansionBorder*>(stones->objectAtIndex(i))) {
      stone->addExplodAnimation(true, location, size);
    }
  }
  return true;
}

void TKExpansionBorderManager::removeAllBorders() {
  // The keys are listed beforehand because removeBorderByCID takes entries out of m_borders during
  // the loop.
  engine::RefPtr<engine::Array> keys = engine::RefPtr<engine::Array>::retain(m_borders->allKeys());
  for (unsigned i = 0; keys && i < keys->count(); ++i) {
    if (auto* key = dynamic_cast<engine::String*>(keys->objectAtIndex(i))) {
      // The table keeps no area beside the stones, so the explosion gets a zero location and size
      // here.
      removeBorderByCID(key->getCString(), makeGridPoint(0, 0), makeGridSize(0, 0));
    }
  }
}
