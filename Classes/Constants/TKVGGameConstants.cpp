// The four JSON groups of the game-constants row.
#include "TKVGGameConstants.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"
#include "virtual_goods/VGUtil.h"

namespace {

// A new map of the column's JSON object ("{}" for NULL), backslashes removed first; null for
// text that is not a JSON object.
KWMap* readGroupN(sqlite3_stmt* statement, int column) {
  std::string text = VGUtil::removeEscapeCharactors(KWSqliteDbObject::getStringVal(statement, column, "{}"));
  size_t start = 0;
  while (start < text.size() && static_cast<unsigned char>(text[start]) < 33) ++start;
  if (start == text.size() || text[start] != '{') return nullptr;
  return KWJsonUtil::createKWMapFromString(text);
}

}  // namespace

TKVGGameConstants::~TKVGGameConstants() = default;

void TKVGGameConstants::readColumns(sqlite3_stmt* statement, int column) {
  m_npc = KWRef<KWMap>::adopt(readGroupN(statement, column++));
  m_invite = KWRef<KWMap>::adopt(readGroupN(statement, column++));
  m_rateUs = KWRef<KWMap>::adopt(readGroupN(statement, column++));
  m_trainOrder = KWRef<KWMap>::adopt(readGroupN(statement, column++));
  // The mole mine's group travels as the "mole_mine" object of the visitors' group.
  KWMap* mine = m_npc ? dynamic_cast<KWMap*>(m_npc->getValueForKey("mole_mine")) : nullptr;
  m_moleMine = KWRef<KWMap>::retain(mine);
}

std::string TKVGGameConstants::getQueryCols() {
  return VGItem::getQueryCols() + ",npc_constants,invite_constants,rate_us_constants,train_order_constants";
}
