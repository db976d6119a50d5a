// TKDecoration: the decoration's server read, change map, JSON form and picture.
#include "TKDecoration.h"

#include "Classes/Backend/Models/TKModelJson.h"
#include "Classes/Backend/Models/TKModelMap.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "platform/engine/String.h"

namespace {
// Both keys hold one of four values; a missing, -1 or unknown value reads as 0.
int readQuarter(KWMap* map, const char* key) {
  // The default of -1 falls outside the range, so a missing key takes the same path as a stored 7
  // and gives 0; a stored 3 stays 3.
  const int value = map->getIntValueForKey(key, -1);
  return value >= 0 && value <= 3 ? value : 0;
}
}  // namespace

bool TKDecoration::populate(KWMap* map) {
  // The base goes first: if it fails, facing and fence picture keep the values they had.
  if (!TKObject::populate(map)) return false;
  readOrientation(map);
  // The cast is sound because readQuarter returns only 0 to 3, the four fence pictures.
  m_fenceTextureType = static_cast<tk_kFenceTexture>(readQuarter(map, "fence_type"));
  return true;
}

// Null when there is no catalogue object or it is of another kind.
TKVGDecorationProduct* TKDecoration::getMetaModel() const { return dynamic_cast<TKVGDecorationProduct*>(getVGObject()); }

const std::string& TKDecoration::getResourceFolder() {
  return TKUtil::getPackFolderPath(getVGObject());
}

engine::String* TKDecoration::getImagesPath(tk_kObjectOrientation orientation) {
  return engine::String::create(getImagePath(orientation));
}

std::string TKDecoration::getImagePath(tk_kObjectOrientation) { return getResourceFolder() + "1.png"; }

KWMap* TKDecoration::getMapR() {
  // Extends the map made by the base and hands it to the caller, who releases it.
  return TKModelMap(TKObject::getMapR())
      .integer("orientation", static_cast<int32_t>(m_orientation))
      .integer("fence_type", static_cast<int32_t>(m_fenceTextureType))
      .release();
}

std::string TKDecoration::getAsJSON() {
  TKModelJson json;
  writeJSONMembers(json);
  // The fence picture is not part of this form; it travels only in the change map. The object
  // stays open until close, so further members belong before it.
  return json.integer("orientation", m_orientation).close();
}
