// TKHabitant: the model of an animal pen ("habitats"). It stores only the base fields; its
// animals are kept by the farm's animal manager under the pen's client id.
#pragma once

#include <cstdint>
#include <string>

#include "TKObject.h"

class KWArray;
class TKVGHabitantProduct;

class TKHabitant : public TKObject {
 public:
  TKHabitant() = default;
  TKHabitant(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKObject(clientId, location, storeKey, objectType) {}

  // Type 4, then the base fields.
  bool populate(KWMap* map) override;
  // The animation folder's "1.png", resolved once; the orientation is not used.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  std::string getImagePath(tk_kObjectOrientation orientation) override;
  std::string getAsJSON() override;

  // The pen's animals from the animal manager (lent), or null.
  KWArray* getAnimalsArray() const;
  // The number of animals, read back as a 16-bit value.
  virtual int getAnimalCount() const;
  // 0 without animals, 2 when one is ready, else 1.
  int getCurrentstate() const;
  // The animal type the pen keeps, 0 without its row.
  int getHabitatType() const;
  TKVGHabitantProduct* getMetaModel() const;
};
