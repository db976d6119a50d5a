// TKUIObjectFactory: the tables of model and sprite classes by object type.
#include "TKUIObjectFactory.h"

#include "Classes/Farm/TKFarmDepth.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/Settings/Settings.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Backend/Models/TKDecoration.h"
#include "Classes/Backend/Models/TKFeaturedItem.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/Backend/Models/TKHabitant.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKObstacle.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "Classes/Backend/Models/TKRoadsideShop.h"
#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Backend/Models/TKTrees.h"
#include "TKUIAnimal.h"
#include "TKUIDecoration.h"
#include "TKUIExpansion.h"
#include "TKUIExpansionBorder.h"
#include "TKUIFeaturedItem.h"
#include "TKUIHabitant.h"
#include "TKUIMaker.h"
#include "TKUIObstacle.h"
#include "TKUIPllowPatch.h"
#include "Classes/UI/RoadSideShop/TKUIRoadsideShop.h"
#include "Classes/UI/StoragePopUp/TKUIStorage.h"
#include "TKUITree.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

using MakeModel = TKObject* (*)(const std::string&, GridPoint, const std::string&, tk_kObjectType);
using MakeSprite = TKUIObject* (*)(TKObject*, const engine::Point&);

// Every instantiation has the same signature whatever Model is, so its address fits the model
// column of the table below. A class listed there needs a public constructor taking these four
// arguments in this order.
template <class Model>
TKObject* makeModel(const std::string& clientId, GridPoint point, const std::string& key, tk_kObjectType type) {
  return new Model(clientId, point, key, type);
}

// The sprite counterpart: a listed sprite class must be constructible from a model and a position
// alone. A class that needs more gets its own function, as expansions do.
template <class Sprite>
TKUIObject* makeSprite(TKObject* model, const engine::Point& position) {
  return new Sprite(model, position);
}

// TKUIExpansion takes a third constructor argument, so makeSprite cannot build it. This function
// passes 0 for it and keeps the signature the table expects.
TKUIObject* makeExpansion(TKObject* model, const engine::Point& position) { return new TKUIExpansion(model, position, 0); }

// One row of the table. Both function pointers are filled in every row, so the callers test just
// the row pointer and then call through it without another check.
struct Kind {
  tk_kObjectType type;
  MakeModel model;
  MakeSprite sprite;
};

// Types 17, 22, 23, 31 and 42 get their real models from their own loaders.
const Kind kKinds[] = {
    {kObjectTypeCrop, makeModel<TKPllowPatch>, makeSprite<TKUIPllowPatch>},
    {kObjectTypeMaker, makeModel<TKMaker>, makeSprite<TKUIMaker>},
    {kObjectTypeDecoration, makeModel<TKDecoration>, makeSprite<TKUIDecoration>},
    {kObjectTypeSpecialDecoration, makeModel<TKDecoration>, makeSprite<TKUIDecoration>},
    {kObjectTypeHabitat, makeModel<TKHabitant>, makeSprite<TKUIHabitant>},
    {kObjectTypeAnimal, makeModel<TKAnimal>, makeSprite<TKUIAnimal>},
    {kObjectTypeBarn, makeModel<TKStorage>, makeSprite<TKUIStorage>},
    {kObjectTypeSilo, makeModel<TKStorage>, makeSprite<TKUIStorage>},
    {kObjectTypeTree, makeModel<TKTrees>, makeSprite<TKUITree>},
    {kObjectTypeHome, makeModel<TKFeaturedItem>, makeSprite<TKUIFeaturedItem>},
    {kObjectTypeObstacle, makeModel<TKObstacle>, makeSprite<TKUIObstacle>},
    {kObjectTypeOrderBoard, makeModel<TKFeaturedItem>, makeSprite<TKUIFeaturedItem>},
    {kObjectTypeRoadsideShop, makeModel<TKRoadsideShop>, makeSprite<TKUIRoadsideShop>},
    {kObjectTypeMailbox, makeModel<TKObject>, makeSprite<TKUIFeaturedItem>},
    {kObjectTypeExpansion, makeModel<TKObject>, makeExpansion},
    {kObjectTypeExpansionBorder, makeModel<TKObject>, makeSprite<TKUIExpansionBorder>},
    {kObjectTypeGiftShop, makeModel<TKObject>, makeSprite<TKUIFeaturedItem>},
    {kObjectTypeVideoAdsNewspaper, makeModel<TKObject>, makeSprite<TKUIFeaturedItem>},
};

// Linear search that returns the first matching row, or null for a type without one. The result
// points into the constant table, so nobody frees it, and both callers answer null by building the
// base class.
const Kind* kindOf(tk_kObjectType type) {
  for (const Kind& kind : kKinds) {
    if (kind.type == type) return &kind;
  }
  return nullptr;
}

// Changes the type a model is given, not the row it is found by. The two decoration rows hold the
// same classes, so a lookup before or after this step ends in the same constructors.
tk_kObjectType asBuilt(tk_kObjectType type) {
  return type == kObjectTypeSpecialDecoration ? kObjectTypeDecoration : type;
}

// The achievements building shows the award icon while a stage waits for its claim, on the own
// farm only.
void showAwardIcon(TKUIFeaturedItem* building) {
  // The caller passes the result of a dynamic_cast, which is null when the sprite is of another
  // class.
  if (!building) return;
  TKGameState* state = TKGameState::sharedGameState();
  TKQuestManager* quests = state->getQuestManager();
  // An index of -1 means that no stage waits. Without a quest manager nothing counts as claimable.
  const bool claimable = quests && quests->getFirstClaimableQuestIndex() != -1;
  // The call is made with false as well as with true, so the sprite is told the current answer in
  // both cases.
  building->showNotificationSprite(claimable && state->getGameMode() == kGameModeOwnFarm, "awardIcon.png");
}

}  // namespace

// Looks the row up by the type as given, then hands the constructor the type from asBuilt. A
// special decoration therefore becomes a TKDecoration whose stored type is kObjectTypeDecoration.
TKObject* TKUIObjectFactory::createModelObjectR(const std::string&, const std::string& clientId, int x, int y,
                                                const std::string& itemKey, tk_kObjectType type) {
  const Kind* kind = kindOf(type);
  const GridPoint point = makeGridPoint(x, y);
  // A type without a row still gets a usable model: a plain TKObject that keeps the type
  // unchanged.
  if (!kind) return new TKObject(clientId, point, itemKey, type);
  return kind->model(clientId, point, itemKey, asBuilt(type));
}

TKUIObject* TKUIObjectFactory::getUIObjectFromModelR(TKObject* model, tk_kObjectType type, const engine::Point& position) {
  const Kind* kind = kindOf(type);
  if (!kind) return new TKUIObject(model, position, kFarmDepthPlaced);
  TKUIObject* sprite = kind->sprite(model, position);
  if (type == kObjectTypeHome) showAwardIcon(dynamic_cast<TKUIFeaturedItem*>(sprite));
  return sprite;
}

// Here both type and place come from the model: its grid cell is turned into a scene position
// through the tile layer. createObject instead takes the position its caller has already worked
// out.
TKUIObject* TKUIObjectFactory::createUIObjectFromModelR(TKObject* model, engine::TMXLayer* layer) {
  if (!model) return nullptr;
  const engine::Point position = Settings::getPositionAt(layer, model->getLocation());
  return getUIObjectFromModelR(model, model->getObjectType(), position);
}

TKUIObject* TKUIObjectFactory::createObject(VGObject* item, GridPoint point, const engine::Point& position,
                                            tk_kObjectType type) {
  if (!item) return nullptr;
  TKGameState* state = TKGameState::sharedGameState();
  // The flag is true while visiting a neighbour, so the id asked for depends on whose farm is on
  // screen.
  const std::string clientId = state->getClientId(state->getGameMode() == kGameModeVisitingNeighbour);
  const tk_kObjectType built = asBuilt(type);
  // adopt takes over the reference the new model was created with and drops it on return, so
  // afterwards the model lives through the sprite's own hold on it. Both steps get the converted
  // type, which keeps model and sprite in agreement.
  KWRef<TKObject> model = KWRef<TKObject>::adopt(createModelObjectR("1", clientId, point.x, point.y, item->getKey(), built));
  return getUIObjectFromModelR(model.get(), built, position);
}
