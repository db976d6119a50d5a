// TKFeaturedItem: the model of a featured building (home, orders board, mailbox, gift shop,
// notice board). The farm files every featured item under type 21.
#pragma once

#include <string>

#include "TKObject.h"

class TKVGFeaturedItemProduct;

class TKFeaturedItem : public TKObject {
 public:
  TKFeaturedItem() { setObjectType(kObjectTypeFeaturedItem); }
  TKFeaturedItem(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  bool populate(KWMap* map) override { return TKObject::populate(map); }
  // The item's resource folder and "1.png"; the home's picture follows the completed
  // achievements (pictureForAchievements).
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  // The base members, closed.
  std::string getAsJSON() override;
  TKVGFeaturedItemProduct* getMetaModel() const;

  // The home's picture: "1.png" below stage one, "2.png" below stage two, "3.png" from there on.
  static const char* pictureForAchievements(int completed, int stageOne, int stageTwo);
};
