// The configuration store (store 2): reads its categories as TKVGConfigurationCategory.
#pragma once

#include "Classes/Catalogue/Configuration/TKVGConfigurationCategory.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"

class TKVGConfigurationStore : public TKVGStoreOf<TKVGConfigurationCategory> {};
