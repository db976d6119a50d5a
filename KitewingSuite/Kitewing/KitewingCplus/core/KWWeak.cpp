// The block shared by an object and its weak handles, and the side table that finds the block of
// a watched object by its address.
#include "KWWeak.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace {

// Blocks by the address of their live object. Stripes keep threads watching different objects
// out of each other's lock.
struct Stripe {
  std::mutex mutex;
  std::unordered_map<const KWObject*, KWWeakBlock*> blocks;
};
constexpr size_t kStripes = 16;

Stripe& stripeOf(const KWObject* object) {
  // Never destroyed: objects go during static teardown too.
  static auto* const stripes = new std::array<Stripe, kStripes>();
  const auto address = reinterpret_cast<uintptr_t>(object);
  return (*stripes)[((address >> 4) ^ (address >> 12)) % kStripes];
}

}  // namespace

KWWeakBlock* KWWeakBlock::watch(KWObject* object) {
  Stripe& stripe = stripeOf(object);
  std::lock_guard<std::mutex> lock(stripe.mutex);
  KWWeakBlock* block;
  if (auto found = stripe.blocks.find(object); found != stripe.blocks.end()) {
    block = found->second;
  } else {
    std::unique_ptr<KWWeakBlock> made(new KWWeakBlock(object));
    stripe.blocks.emplace(object, made.get());
    block = made.release();
    object->m_arenaWord.fetch_or(KWObject::kWatchedBit, std::memory_order_release);
  }
  block->addHolder();
  return block;
}

void KWWeakBlock::objectGone(KWObject* object) {
  KWWeakBlock* block;
  {
    Stripe& stripe = stripeOf(object);
    std::lock_guard<std::mutex> lock(stripe.mutex);
    auto found = stripe.blocks.find(object);
    if (found == stripe.blocks.end()) return;
    block = found->second;
    stripe.blocks.erase(found);
    object->m_arenaWord.fetch_and(~KWObject::kWatchedBit, std::memory_order_relaxed);
  }
  {
    std::lock_guard<std::mutex> lock(block->m_goneMutex);
    block->m_object.store(nullptr, std::memory_order_release);
  }
  block->dropHolder();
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
