// Reading the game constants from the configuration reply.
#include "TKGameConstants.h"

#include <string>

#include "KWArray.h"
#include "KWClassId.h"
#include "KWJsonUtil.h"
#include "KWMap.h"
#include "KWRef.h"
#include "KWSharedSlot.h"
#include "VGGameLoader.h"

namespace {

// Before the first configuration: an empty list per packaged language.
const char* const kInitialLoadingTips = "{\"loading\":[],\"loading_ar\":[]}";

KWMap* mapValue(KWMap* map, const char* key) {
  KWObject* value = map ? map->getValueForKey(key) : nullptr;
  return value && value->getCID() == kKWClassIdMap ? static_cast<KWMap*>(value) : nullptr;
}

bool sdkEnabled(KWMap* sdks, const char* name) {
  KWMap* entry = mapValue(sdks, name);
  return entry && entry->getIntValueForKey("enabled", 0) != 0;
}

}  // namespace

TKGameConstants::TKGameConstants() : m_loadingTips(KWJsonUtil::createKWMapFromString(kInitialLoadingTips)) {}

TKGameConstants::~TKGameConstants() {
  if (m_loadingTips) m_loadingTips->release();
}

namespace {
KWSharedSlot<TKGameConstants> sShared;
}  // namespace

TKGameConstants* TKGameConstants::sharedGameConstants() {
  return sShared.get([] { return new TKGameConstants(); });
}

void TKGameConstants::purgeSharedInstance() { sShared.purge(); }

void TKGameConstants::populateCustomObj(KWMap* configuration) {
  if (!configuration) return;
  KWRef<KWMap> none = KWMakeRef<KWMap>();
  KWMap* custom = mapValue(configuration, "CustomConfig");
  if (!custom) custom = none.get();
  m_forcePostEnabled = custom->getIntValueForKey("is_force_post_enabled", 0) == 1;
  m_storeChecksumEnabled = custom->getIntValueForKey("enable_checksum", 1) != 0;
  KWMap* sdks = mapValue(custom, "marketing_sdks");
  m_revMobEnabled = sdkEnabled(sdks, "revMob");
  m_growMobileEnabled = sdkEnabled(sdks, "growMobile");
  // A configuration without tips leaves none.
  KWMap* tips = mapValue(custom, "loading_tips_localize");
  if (tips) tips->retain();
  if (m_loadingTips) m_loadingTips->release();
  m_loadingTips = tips;
  if (KWMap* global = mapValue(configuration, "GlobalConfig"))
    m_sessionId = global->getLongValueForKey("session_id", 0);
}

KWArray* TKGameConstants::getLoadingTips() const {
  if (!m_loadingTips) return nullptr;
  std::string key = "loading" + VGGameLoader::sharedInstance()->getCurrentLanguageCode();
  KWObject* tips = m_loadingTips->getValueForKey(key);
  return tips && tips->getCID() == kKWClassIdArray ? static_cast<KWArray*>(tips) : nullptr;
}
