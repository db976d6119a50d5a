// A kind of walking visitor of the configuration store: its speech line, walking speed, idle
// interval, the chance its offer can be filled, and the factor on the price it pays.
#pragma once

#include <cstdint>
#include <string>

#include "virtual_goods/catalogue/VGItem.h"

class TKVGNpcVisitor : public VGItem {
 public:
  using VGItem::populate;
  TKVGNpcVisitor() = default;

  // The base columns, then columns 3 to 7.
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  // "/2/" (the folder holding the animated figure) or "1_<version of resource 1>.png".
  std::string getResourceCheckPath(int16_t resourceIndex) const override;

  std::string getDialogText() const { return m_dialogText; }
  double getWalkingSpeed() const { return m_walkingSpeed; }
  double getIdleInterval() const { return m_idleInterval; }  // seconds
  int32_t getSuccessRate() const { return m_successRate; }  // percent
  double getCoinMultiplier() const { return m_coinMultiplier; }

  static std::string getQueryCols();
  static int getQueryColCount() { return VGItem::getQueryColCount() + 5; }

 private:
  std::string m_dialogText;
  double m_walkingSpeed = 0.0;
  double m_idleInterval = 0.0;
  int32_t m_successRate = 0;
  double m_coinMultiplier = 0.0;
};
