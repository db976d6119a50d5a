// TKExpansion: the land's picture, JSON form and catalogue row.
#include "TKExpansion.h"

#include "Classes/Catalogue/FarmObjects/TKVGExpansionItem.h"
#include "platform/engine/String.h"

// Gives locked land a transparent picture, a JSON form and access to its catalogue row.
engine::String* TKExpansion::getImagesPath(tk_kObjectOrientation) {
  return engine::String::create("coinsGemsTransparentLayer.png");
}

// The base text is left open, so the brace is added here.
std::string TKExpansion::getAsJSON() { return TKObject::getAsJSON() + "}"; }

TKVGExpansionItem* TKExpansion::getMetaModel() const { return dynamic_cast<TKVGExpansionItem*>(getVGObject()); }
