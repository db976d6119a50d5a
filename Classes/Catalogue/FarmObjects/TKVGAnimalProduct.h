// An animal that lives in a habitat: its kind and walking speed.
#pragma once

#include <cstdint>
#include <string>

#include "TKVGProduct.h"

class TKVGAnimalProduct : public TKVGProduct {
 public:
  using TKVGProduct::populate;
  TKVGAnimalProduct() = default;

  // The farm-object product columns, then columns 16 and 17.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;

  uint16_t getAnimalType() const { return m_animalType; }
  uint16_t getAnimalVelocity() const { return m_animalVelocity; }

  static std::string getQueryCols();

 private:
  uint16_t m_animalType = 0;
  uint16_t m_animalVelocity = 0;
};
