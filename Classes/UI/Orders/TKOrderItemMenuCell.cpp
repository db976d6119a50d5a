// TKOrderItemMenuCell: creation.
#include "TKOrderItemMenuCell.h"

TKOrderItemMenuCell* TKOrderItemMenuCell::create() { return engine::createAutoreleased<TKOrderItemMenuCell>(); }

bool TKOrderItemMenuCell::init() { return engine::TableViewCell::init(); }

void TKOrderItemMenuCell::completedAnimationSequenceNamed(const char*) {}
