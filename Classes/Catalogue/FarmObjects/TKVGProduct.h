// The game's base of every farm-object product: localized description, experience, object type,
// price rate and shop order, read after the product columns.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"
#include "virtual_goods/catalogue/VGProduct.h"

class TKVGProduct : public TKVGRowReader<TKVGProduct, TKVGCatalogueNode<VGProduct>> {
 public:
  TKVGProduct();
  ~TKVGProduct() override;

  std::string getDescription() const { return m_description; }
  uint16_t getXP() const { return m_xp; }
  int32_t getType() const { return m_type; }
  int32_t getDisplayOrder() const { return m_displayOrder; }

  static std::string getQueryCols();
  static int getQueryColCount() { return 16; }

 private:
  friend TKVGRowReader;
  // After the product columns: columns 11 to 15.
  void readColumns(sqlite3_stmt* statement, int column);

  std::string m_description;
  uint16_t m_xp = 0;
  int32_t m_type = 0;
  float m_priceRate = 0.0f;  // kept from the catalogue; nothing reads it
  int32_t m_displayOrder = 0;
};
