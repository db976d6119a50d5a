// TKRoadSideShopTVCell: creation.
#include "TKRoadSideShopTVCell.h"

TKRoadSideShopTVCell* TKRoadSideShopTVCell::create() { return engine::createAutoreleased<TKRoadSideShopTVCell>(); }

bool TKRoadSideShopTVCell::init() { return engine::TableViewCell::init(); }
