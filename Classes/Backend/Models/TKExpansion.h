// TKExpansion: the model of a plot of locked land ("expansions"). It stores only the base fields;
// its unlock level and the goods it needs are its catalogue row's.
#pragma once

#include <string>

#include "TKObject.h"

class TKVGExpansionItem;

class TKExpansion : public TKObject {
 public:
  TKExpansion() = default;
  TKExpansion(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // A transparent picture: the land's sprite shows nothing itself.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  std::string getAsJSON() override;
  // The expansion's catalogue row (lent), or null.
  TKVGExpansionItem* getMetaModel() const;
};
