// TKTreeRevivalManager: what it takes from the server.
#include "TKTreeRevivalManager.h"

#include "KWArray.h"

bool TKTreeRevivalManager::loadFromServer(KWArray* entries) {
  m_entries = KWRef<KWArray>::retain(entries);
  return true;
}
