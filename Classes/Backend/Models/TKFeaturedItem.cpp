// TKFeaturedItem: the featured item's picture and JSON form.
#include "TKFeaturedItem.h"

#include "Classes/Backend/Models/TKModelJson.h"

#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Quests/TKQuestManager.h"
#include "TKVGFeaturedItemProduct.h"
#include "platform/engine/String.h"

// Chooses the picture of a featured building and writes its JSON form. Most of the work is for the
// home, whose picture depends on the completed achievements measured against two limits from the
// game constants.
TKVGFeaturedItemProduct* TKFeaturedItem::getMetaModel() const {
  return dynamic_cast<TKVGFeaturedItemProduct*>(getVGObject());
}

const char* TKFeaturedItem::pictureForAchievements(int completed, int stageOne, int stageTwo) {
  // The limits are tested in rising order: with 5 and 10, a count of 4 gives "1.png", 5 gives
  // "2.png" and 10 gives "3.png".
  if (completed < stageOne) return "1.png";
  if (completed < stageTwo) return "2.png";
  return "3.png";
}

engine::String* TKFeaturedItem::getImagesPath(tk_kObjectOrientation) {
  const std::string folder = TKUtil::getResourceFolderPath(getVGObject(), 2);
  // Other buildings leave here, before the quest manager is needed.
  if (getObjectType() != kObjectTypeHome) return engine::String::create(folder + "1.png");
  TKQuestManager* quests = TKGameState::sharedGameState()->getQuestManager();
  // Without a quest manager the count is 0, the lowest stage.
  const int completed = quests ? quests->getCompletedAchievementsCount() : 0;
  TKGameConstants* constants = TKGameConstants::sharedGameConstants();
  return engine::String::create(folder + pictureForAchievements(completed, constants->getLimitAchievementCompleteStageOne(),
                                                                constants->getLimitAchievementCompleteStageTwo()));
}

std::string TKFeaturedItem::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  return json.close();
}
