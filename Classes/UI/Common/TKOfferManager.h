// TKOfferManager: what the manager of every offer holds: the campaign's meta, read from the
// configuration by each manager, and the player's offer, built once from its saved map. Managers
// of offers of one game state each.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Ref.h"

class KWMap;

template <class Meta, class Model>
class TKOfferManager : public engine::Ref {
 public:
  // Reads the campaign's meta from its configuration.
  virtual void loadMetaModelFromServerJson() = 0;
  // Builds the model from the server map once (the meta is read again with it); true.
  bool loadModelFromServer(KWMap* map) {
    if (m_model || !map) return true;
    // The game state is made before the configuration arrives; its load comes after.
    loadMetaModelFromServerJson();
    m_model = KWRef<Model>::adopt(new Model(map));
    return true;
  }

  Meta* getMeta() const { return m_meta.get(); }
  Model* getOfferModel() const { return m_model.get(); }

 protected:
  KWRef<Meta> m_meta;
  KWRef<Model> m_model;
};
