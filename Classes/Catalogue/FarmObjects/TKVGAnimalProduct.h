// An animal that lives in a habitat: its kind and walking speed.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGProduct.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGAnimalProduct : public TKVGRowReader<TKVGAnimalProduct, TKVGProduct> {
 public:
  TKVGAnimalProduct() = default;

  uint16_t getAnimalType() const { return m_animalType; }
  uint16_t getAnimalVelocity() const { return m_animalVelocity; }

  static std::string getQueryCols();

 private:
  friend TKVGRowReader;
  // Columns 16 and 17, after the farm-object product columns.
  void readColumns(sqlite3_stmt* statement, int column);

  uint16_t m_animalType = 0;
  uint16_t m_animalVelocity = 0;
};
