// Keeping the server's start-up messages.
#include "TKUserMessageManager.h"

#include "KWArray.h"

TKUserMessageManager* TKUserMessageManager::sharedInstance() {
  static TKUserMessageManager* instance = [] {
    auto* manager = new TKUserMessageManager();
    manager->init();
    return manager;
  }();
  return instance;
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
