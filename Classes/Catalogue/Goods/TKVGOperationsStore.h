// The goods store (store 3): reads its categories as TKVGOperationsCategory.
#pragma once

#include "Classes/Catalogue/Goods/TKVGOperationsCategory.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"

class TKVGOperationsStore : public TKVGStoreOf<TKVGOperationsCategory> {};
