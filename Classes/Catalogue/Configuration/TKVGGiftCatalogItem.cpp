// Columns of a gift, its content weights and the pick of one content item.
#include "TKVGGiftCatalogItem.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWFloat.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Common/TKUtil.h"
#include "TKVGConfigRowUtil.h"
#include "virtual_goods/VGLoadUtil.h"

namespace {

// The entry at i when it is an object; arrays may hold anything the JSON text held.
const KWMap* contentAt(const KWArray* contents, int i) {
  const KWObject* entry = contents->getValueAtIndex(i);
  // The class id is checked before the static cast; callers skip the null that any other kind of
  // entry gives.
  return entry->getCID() == kKWClassIdMap ? static_cast<const KWMap*>(entry) : nullptr;
}

void setBoxed(KWMap* map, const char* key, KWObject* adopted) {
  map->setKeyValue(key, adopted);
  // The map holds its own reference by now, so this gives up the one from new. Releasing before
  // the insert would destroy the object too early.
  adopted->release();
}

}  // namespace

TKVGGiftCatalogItem::~TKVGGiftCatalogItem() = default;

bool TKVGGiftCatalogItem::compare(const KWObject* other, bool caseSensitive, bool descending) const {
  const auto* gift = dynamic_cast<const TKVGGiftCatalogItem*>(other);
  // An object of another class has no display order, so the base class decides.
  if (gift == nullptr) return VGItem::compare(other, caseSensitive, descending);
  // The strict comparison gives false both ways for equal orders, as a sort predicate requires.
  return m_displayOrder < gift->m_displayOrder;
}

void TKVGGiftCatalogItem::readColumns(sqlite3_stmt* statement, int column) {
  m_description = getStringVal(statement, column++, "");
  m_vouchers = getIntVal(statement, column++, 0);
  m_gemsAwarded = getIntVal(statement, column++, 0);
  // Both times are stored as timestamps made from text; isTimeBase counts the gift as time-limited
  // only when both are nonzero.
  m_startTime = TKUtil::getTimestampFromTimeString(getStringVal(statement, column++, ""));
  m_endTime = TKUtil::getTimestampFromTimeString(getStringVal(statement, column++, ""));
  m_displayOrder = getIntVal(statement, column++, 0);
  // A NULL column skips the parser and leaves the list null, as does text that is not a JSON
  // array. Both pick methods check for that.
  KWArray* contents = isNullColumn(statement, column) ? nullptr
                                                      : TKVGConfigRowUtil::readJsonArrayN(statement, column, "");
  m_probabilities = KWRef<KWArray>::adopt(contents);
  // The column is used twice above, so it is advanced once here, whichever branch ran. Without
  // this step the version bounds would be read from the wrong columns.
  ++column;
  m_minVersion = TKVGConfigRowUtil::readMinVersion(statement, column++);
  m_maxVersion = TKVGConfigRowUtil::readMaxVersion(statement, column++);
}

KWMap* TKVGGiftCatalogItem::getProbabilityMapWithSumR(float& total) const {
  // Set before the early return, so a gift without contents reports a sum of 0.
  total = 0.0f;
  KWMap* weights = new KWMap();
  if (m_probabilities == nullptr) return weights;
  for (int i = 0; i < m_probabilities->count(); ++i) {
    const KWMap* content = contentAt(m_probabilities.get(), i);
    if (content == nullptr) continue;
    float weight = content->getFloatValueForKey("probability", 0.0f);
    // Entries weighing 30 and 70 give a total of 100, and an entry without "probability" adds 0.
    total += weight;
    setBoxed(weights, content->getStringValueForKey("meta_id", "").c_str(), new KWFloat(weight));
  }
  return weights;
}

KWMap* TKVGGiftCatalogItem::getGiftItemInfoR() const {
  KWMap* result = new KWMap();
  float total = 0.0f;
  std::string pick;
  {
    // The call fills total as well as the map, so it must come before the pick. The block releases
    // the map at its end, and the picked key lives on in its own string.
    KWRef<KWMap> weights = KWRef<KWMap>::adopt(getProbabilityMapWithSumR(total));
    pick = TKUtil::getByProbability(weights.get(), total);
  }
  // The key "0" stands for no pick, and the caller then gets the empty map.
  if (m_probabilities == nullptr || pick == "0") return result;
  for (int i = 0; i < m_probabilities->count(); ++i) {
    const KWMap* content = contentAt(m_probabilities.get(), i);
    // The weights map holds no type or quantity, so the picked key is looked up again in the
    // contents.
    if (content == nullptr || content->getStringValueForKey("meta_id", "") != pick) continue;
    setBoxed(result, "meta_id", new KWString(pick));
    setBoxed(result, "type", new KWInt(content->getIntValueForKey("type", 0)));
    setBoxed(result, "quantity", new KWInt(content->getIntValueForKey("quantity", 0)));
  }
  return result;
}

std::string TKVGGiftCatalogItem::getQueryCols() {
  // Nine columns follow the base ones, in the order readColumns takes them and in the number
  // getQueryColCount adds.
  return VGItem::getQueryCols() + ", " + VGLoadUtil::getLocalName("description") +
         ", no_of_vouchers, gems_awarded, start_time, end_time, display_order, probabilities,min_version,max_version";
}
