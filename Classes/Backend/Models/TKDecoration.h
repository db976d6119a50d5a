// TKDecoration: the model of a decoration or fence: its facing and, for a fence, which of the
// four fence pictures joins it to its neighbours. Read from the game state's "decorations".
#pragma once

#include <string>

#include "Classes/Backend/Models/TKOrientedObject.h"

class TKVGDecorationProduct;

// The fence picture by the fences of the same item on the +x and +y sides.
enum tk_kFenceTexture {
  kFenceTextureAlone = 0,
  kFenceTextureNextY = 1,
  kFenceTextureNextX = 2,
  kFenceTextureBoth = 3,
};

class TKDecoration : public TKOrientedObject {
 public:
  // Before populate: fence picture 1.
  TKDecoration() : m_fenceTextureType(kFenceTextureNextY) {}
  // A bought decoration: orientation 0, fence picture 0.
  TKDecoration(const std::string& clientId, GridPoint location, const std::string& storeKey, tk_kObjectType objectType)
      : TKOrientedObject(clientId, location, storeKey, objectType) {}

  // The base fields (their failure fails the read), then "orientation" and "fence_type"; a
  // missing or -1 value (or one outside 0 to 3) reads as 0.
  bool populate(KWMap* map) override;
  // The item's resource folder and "1.png", whatever the orientation.
  engine::String* getImagesPath(tk_kObjectOrientation orientation) override;
  std::string getImagePath(tk_kObjectOrientation orientation) override;
  // The base members and "orientation", closed.
  std::string getAsJSON() override;
  // The base change map with "orientation" and "fence_type".
  KWMap* getMapR() override;

  tk_kFenceTexture getFenceTextureType() const { return m_fenceTextureType; }
  void setFenceTextureType(tk_kFenceTexture type) { m_fenceTextureType = type; }
  // The catalogue row (lent), or null.
  TKVGDecorationProduct* getMetaModel() const;
  // The item's resource folder, lent by its catalogue row ("base.png" without one).
  const std::string& getResourceFolder();

 private:
  tk_kFenceTexture m_fenceTextureType = kFenceTextureAlone;
};
