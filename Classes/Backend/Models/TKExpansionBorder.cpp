// TKExpansionBorder: the stone's picture.
#include "TKExpansionBorder.h"

#include "platform/engine/String.h"

// Gives the border tile its one stone picture, whatever the orientation.
engine::String* TKExpansionBorder::getImagesPath(tk_kObjectOrientation) { return engine::String::create("stone_0.png"); }
