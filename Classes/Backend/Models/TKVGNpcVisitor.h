// A kind of walking visitor of the configuration store: its speech line, walking speed, idle
// interval, the chance its offer can be filled, and the factor on the price it pays.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"
#include "Classes/Catalogue/TKVGCatalogueNode.h"
#include "Classes/Catalogue/TKVGRowReader.h"

class TKVGNpcVisitor : public TKVGRowReader<TKVGNpcVisitor, TKVGCatalogueNode<VGItem>> {
 public:
  TKVGNpcVisitor() = default;

  std::string getDialogText() const { return m_dialogText; }
  double getWalkingSpeed() const { return m_walkingSpeed; }
  double getIdleInterval() const { return m_idleInterval; }  // seconds
  int32_t getSuccessRate() const { return m_successRate; }  // percent
  double getCoinMultiplier() const { return m_coinMultiplier; }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 5; }

 private:
  friend TKVGRowReader;
  // Columns 3 to 7, after the base columns.
  void readColumns(sqlite3_stmt* statement, int column);

  std::string m_dialogText;
  double m_walkingSpeed = 0.0;
  double m_idleInterval = 0.0;
  int32_t m_successRate = 0;
  double m_coinMultiplier = 0.0;
};
