// TKCentralStorageWrapper: the stock.
#include "TKCentralStorageWrapper.h"

namespace {
TKCentralStorageWrapper* s_instance = nullptr;
}  // namespace

TKCentralStorageWrapper* TKCentralStorageWrapper::sharedStorageWrapper() {
  if (!s_instance) s_instance = new TKCentralStorageWrapper();
  return s_instance;
}

void TKCentralStorageWrapper::purgeSharedInstance() {
  if (s_instance) s_instance->release();
  s_instance = nullptr;
}

int32_t TKCentralStorageWrapper::getCountForKey(const std::string& itemKey) const {
  auto found = m_stock.find(itemKey);
  return found == m_stock.end() ? 0 : found->second;
}

void TKCentralStorageWrapper::addItem(const std::string& itemKey, int32_t count) {
  if (count < 1 || itemKey.empty()) return;
  m_stock[itemKey] += count;
}
