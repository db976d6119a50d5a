// Columns of an animal.
#include "TKVGAnimalProduct.h"

void TKVGAnimalProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                 void* context, void* secondContext) {
  TKVGProduct::populate(manager, statement, status, context, secondContext);
  int column = TKVGProduct::getQueryColCount();
  m_animalType = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_animalVelocity = static_cast<uint16_t>(getIntVal(statement, column++, 0));
}

std::string TKVGAnimalProduct::getQueryCols() { return TKVGProduct::getQueryCols() + ",animal_type,animal_velocity"; }
