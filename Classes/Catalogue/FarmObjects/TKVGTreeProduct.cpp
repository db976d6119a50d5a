// Columns of a fruit tree and the sum and kind of its fruit.
#include "TKVGTreeProduct.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "ObstacleOperation.h"
#include "TKVGOutputInfo.h"
#include "TKVGRowUtil.h"
#include "virtual_goods/VGUtil.h"

// Reads a tree's row and answers two questions about its fruit from the output list: how many in
// total, and which kind. Both answers cope with a missing list. The list, the withered tool and
// the tap polygon are owned through KWRef members.
TKVGTreeProduct::~TKVGTreeProduct() = default;

void TKVGTreeProduct::readColumns(sqlite3_stmt* statement, int column) {
  m_growingTime = getIntVal(statement, column++, 0);
  // Only the first piece prices the speed-up.
  VGFields speedup(TKVGRowUtil::firstPiece(getStringVal(statement, column++, "")));
  // With "1,5|2,9" the currency is 1 and the cost 5; the second piece never reaches these fields.
  m_speedupCurrencyType = VGUtil::getIntField(speedup);
  m_speedupCost = static_cast<uint16_t>(VGUtil::getIntField(speedup));
  m_growingXp = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_harvestFrequency = static_cast<uint16_t>(getIntVal(statement, column++, 0));
  m_output = KWRef<KWArray>::adopt(TKVGRowUtil::readColumnListN<TKVGOutputInfo>(statement, column++));
  m_witheredOperation = KWRef<ObstacleOperation>::adopt(TKVGRowUtil::readOperationN(statement, column++));
  m_polyPoints = KWRef<KWArray>::adopt(TKVGRowUtil::readPolygonN(statement, column++));
  m_treeType = getIntVal(statement, column++, 0);
}

uint16_t TKVGTreeProduct::getOutputCount() const {
  uint16_t count = 0;
  if (m_output == nullptr) return count;
  // The sum covers every entry whatever its good: "3,0,7,2|3,0,8,1" gives 3. It is cut back to 16
  // bits at each step, so it wraps past 65535.
  for (KWObject* entry : *m_output) count = static_cast<uint16_t>(count + static_cast<TKVGOutputInfo*>(entry)->getQuantity());
  return count;
}

std::string TKVGTreeProduct::getOutputString() const {
  // The empty test must come before count() - 1 is used as an index.
  if (m_output == nullptr || m_output->count() == 0) return std::string();
  // The last entry names the fruit, so "3,0,7,2|3,0,8,1" gives "3_8".
  return static_cast<TKVGOutputInfo*>(m_output->getValueAtIndex(m_output->count() - 1))->getId();
}

std::string TKVGTreeProduct::getQueryCols() {
  return TKVGGridProduct::getQueryCols() +
         ",growing_time,speedup_cost,growing_xp,harvest_frequency,output,withered_operation,poly_points,tree_type";
}
