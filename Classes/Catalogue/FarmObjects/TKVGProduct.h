// The game's base of every farm-object product: localized description, experience, object type,
// price rate and shop order, read after the product columns.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGProduct.h"

class TKVGProduct : public VGProduct {
 public:
  using VGProduct::populate;
  TKVGProduct();
  ~TKVGProduct() override;

  // The product columns, then columns 11 to 15.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  std::string getDescription() const { return m_description; }
  uint16_t getXP() const { return m_xp; }
  int32_t getType() const { return m_type; }
  int32_t getDisplayOrder() const { return m_displayOrder; }

  static std::string getQueryCols();
  static int getQueryColCount() { return 16; }

 private:
  std::string m_description;
  uint16_t m_xp = 0;
  int32_t m_type = 0;
  float m_priceRate = 0.0f;  // kept from the catalogue; nothing reads it
  int32_t m_displayOrder = 0;
};
