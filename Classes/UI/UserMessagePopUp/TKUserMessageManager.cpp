// Keeping the server's start-up messages.
#include "TKUserMessageManager.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"

namespace {
TKUserMessageManager* sShared = nullptr;  // engine thread only
}  // namespace

TKUserMessageManager* TKUserMessageManager::sharedInstance() {
  if (sShared == nullptr) {
    sShared = new TKUserMessageManager();
    sShared->init();
  }
  return sShared;
}

void TKUserMessageManager::purgeSharedInstance() {
  TKUserMessageManager* manager = sShared;
  sShared = nullptr;
  if (manager) manager->release();
}

TKUserMessageManager::~TKUserMessageManager() {
  if (m_messages) m_messages->release();
}

bool TKUserMessageManager::loadMetaFromServerJson(KWArray* messages) {
  if (messages == nullptr) return false;
  messages->retain();
  if (m_messages) m_messages->release();
  m_messages = messages;
  return true;
}
