// The block shared by an object and its weak handles.
#include "KWWeak.h"

KWWeakBlock* KWWeakBlock::watch(KWObject* object) {
  KWWeakBlock* block = object->m_weakBlock.load(std::memory_order_acquire);
  if (block == nullptr) {
    auto* made = new KWWeakBlock(object);
    if (object->m_weakBlock.compare_exchange_strong(block, made, std::memory_order_acq_rel)) {
      block = made;
    } else {
      delete made;  // another thread made it first
    }
  }
  block->addHolder();
  return block;
}

void KWWeakBlock::dropHolder() {
  if (m_holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

bool KWWeakBlock::isLive() const {
  KWObject* object = m_object.load(std::memory_order_acquire);
  // The count reaches zero before the object clears the block, so the destructors of its classes
  // already read null.
  return object != nullptr && object->getRetainCount() > 0;
}

bool KWWeakBlock::retainLive() {
  std::lock_guard<std::mutex> lock(m_goneMutex);
  KWObject* object = m_object.load(std::memory_order_acquire);
  return object != nullptr && object->retainIfLive();
}

void KWWeakBlock::objectGone() {
  {
    std::lock_guard<std::mutex> lock(m_goneMutex);
    m_object.store(nullptr, std::memory_order_release);
  }
  dropHolder();
}
