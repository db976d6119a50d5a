// Columns of an animal.
#include "TKVGAnimalProduct.h"

// Reads the animal's two columns after the product columns, in the order getQueryCols appends
// them, keeping each as 16 bits.
void TKVGAnimalProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_animalType = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_animalVelocity = static_cast<uint16_t>(getIntVal(statement, column++, 0));
}

std::string TKVGAnimalProduct::getQueryCols() { return TKVGProduct::getQueryCols() + ",animal_type,animal_velocity"; }
