// TKTrainOrderItemMenuCell: creation.
#include "TKTrainOrderItemMenuCell.h"

TKTrainOrderItemMenuCell* TKTrainOrderItemMenuCell::create() { return engine::createAutoreleased<TKTrainOrderItemMenuCell>(); }

bool TKTrainOrderItemMenuCell::init() { return engine::TableViewCell::init(); }

void TKTrainOrderItemMenuCell::completedAnimationSequenceNamed(const char*) {}
