// Store 1, the farm objects: reads its categories as TKVGCategory.
#pragma once

#include "Classes/Catalogue/FarmObjects/TKVGCategory.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"

class TKVGStore : public TKVGStoreOf<TKVGCategory> {};
