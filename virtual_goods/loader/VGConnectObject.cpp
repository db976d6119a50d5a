// Reading the connect reply's invite code and score tables.
#include "VGConnectObject.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWClassId.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {

// A null map, a missing key and a value of another class all give null. The class id is compared
// first because static_cast checks nothing itself.
KWMap* mapValue(KWMap* map, const std::string& key) {
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

}  // namespace

VGConnectObject::~VGConnectObject() { setScores(nullptr); }

// The new map is retained before the old one is released, so passing the map already held cannot
// free it.
void VGConnectObject::setScores(KWMap* scores) {
  if (scores) scores->retain();
  if (m_scores) m_scores->release();
  m_scores = scores;
}

bool VGConnectObject::populate(KWMap* reply) {
  if (!reply) return false;
  setScores(nullptr);
  m_inviteCode = reply->getStringValueForKey("inviteCode", "no_code_from_servrer");
  // Unlike updateScores, a reply without a "Scores" map leaves the table null, and score lookups
  // then return their defaults.
  setScores(mapValue(reply, "Scores"));
  return populateCustomObj(reply);
}

bool VGConnectObject::populateCustomObj(KWMap*) { return true; }

void VGConnectObject::updateScores(KWMap* map) {
  KWMap* scores = mapValue(map, "Scores");
  if (scores && scores->count() > 0) setScores(scores);
  updateCustomScores();
}

// For type 3 and key "max" it finds the entry "3" in the score table and reads "max" there;
// without that entry the default comes back.
int64_t VGConnectObject::scoreValue(int type, const char* key, int64_t defaultValue) const {
  KWMap* entry = mapValue(m_scores, KWUtil::intToString(type));
  return entry ? entry->getLongLongValueForKey(key, defaultValue) : defaultValue;
}

int64_t VGConnectObject::getMaxValueForScoreType(int type, int64_t defaultValue) const {
  return scoreValue(type, "max", defaultValue);
}

int64_t VGConnectObject::getScoresForScoreType(int type, int64_t defaultValue) const {
  return scoreValue(type, "score", defaultValue);
}

void VGConnectObject::freeMe() { setScores(nullptr); }
