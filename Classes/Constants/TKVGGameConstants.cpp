// The four JSON groups of the game-constants row.
#include "TKVGGameConstants.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/sqlite/KWSqliteDbObject.h"
#include "Classes/Catalogue/FarmObjects/TKVGRowUtil.h"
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

TKVGGameConstants::~TKVGGameConstants() {
  TKVGRowUtil::releaseOwned(m_npc);
  TKVGRowUtil::releaseOwned(m_invite);
  TKVGRowUtil::releaseOwned(m_rateUs);
  TKVGRowUtil::releaseOwned(m_trainOrder);
  TKVGRowUtil::releaseOwned(m_moleMine);
}

void TKVGGameConstants::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                                 void* context, void* secondContext) {
  VGItem::populate(manager, statement, status, context, secondContext);
  int column = VGItem::getQueryColCount();
  TKVGRowUtil::replaceOwned(m_npc, readGroupN(statement, column++));
  TKVGRowUtil::replaceOwned(m_invite, readGroupN(statement, column++));
  TKVGRowUtil::replaceOwned(m_rateUs, readGroupN(statement, column++));
  TKVGRowUtil::replaceOwned(m_trainOrder, readGroupN(statement, column++));
  // The mole mine's group travels as the "mole_mine" object of the visitors' group.
  KWMap* mine = m_npc ? dynamic_cast<KWMap*>(m_npc->getValueForKey("mole_mine")) : nullptr;
  if (mine) mine->retain();
  TKVGRowUtil::replaceOwned(m_moleMine, mine);
}

std::string TKVGGameConstants::getQueryCols() {
  return VGItem::getQueryCols() + ",npc_constants,invite_constants,rate_us_constants,train_order_constants";
}
