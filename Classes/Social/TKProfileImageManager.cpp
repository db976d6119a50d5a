// TKProfileImageManager: registrations.
#include "TKProfileImageManager.h"

#include "TKProfileImageDelegateInfo.h"

namespace {
TKProfileImageManager* s_instance = nullptr;
}  // namespace

TKProfileImageManager* TKProfileImageManager::sharedInstance() {
  if (!s_instance) s_instance = new TKProfileImageManager();
  return s_instance;
}

void TKProfileImageManager::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

TKProfileImageManager::~TKProfileImageManager() {
  for (auto& entry : m_registrations) entry.second->release();
}

int TKProfileImageManager::setDelegateAndGetTag(TKProfileImageDelegateInfo* info) {
  if (!info) return -1;
  info->retain();
  m_registrations[++m_lastTag] = info;
  return m_lastTag;
}

engine::Texture2D* TKProfileImageManager::getTextureForId(const std::string& facebookId, int tag) {
  if (m_registrations.count(tag)) m_waitingIds[tag] = facebookId;
  return nullptr;
}

void TKProfileImageManager::resetDelegateForTag(int tag) {
  auto found = m_registrations.find(tag);
  if (found == m_registrations.end()) return;
  found->second->release();
  m_registrations.erase(found);
  m_waitingIds.erase(tag);
}
