// The block shared by an object and its weak handles, and the side table that finds the block of
// a watched object by its address.
#include "KWWeak.h"

#include <array>
#include <cstdint>
#include <vector>

// Blocks by the address of their live object, chained through the blocks themselves so that
// watching allocates nothing but the block. Stripes keep threads watching different objects out
// of each other's lock; a stripe's buckets double as it fills and halve as it empties.
struct KWWeakTable {
  struct Stripe {
    std::mutex mutex;
    std::vector<KWWeakBlock*> buckets = std::vector<KWWeakBlock*>(kFewestBuckets, nullptr);
    size_t count = 0;
  };

  static constexpr size_t kStripes = 16;
  static constexpr size_t kFewestBuckets = 16;

  static uint64_t hashOf(const KWObject* object) {
    return (uint64_t(reinterpret_cast<uintptr_t>(object)) >> 3) * 0x9E3779B97F4A7C15u;
  }
  static Stripe& stripeOf(uint64_t hash) {
    // Never destroyed: objects go during static teardown too.
    static auto* const stripes = new std::array<Stripe, kStripes>();
    return (*stripes)[hash >> 60];
  }
  static size_t bucketOf(uint64_t hash, size_t buckets) { return size_t(hash >> 24) & (buckets - 1); }
  // The object of a block in the table; it stays set until the block is taken out.
  static const KWObject* keyOf(const KWWeakBlock* block) { return block->m_object.load(std::memory_order_relaxed); }

  // Where the link to the object's block is, or the null link at the end of its chain.
  static KWWeakBlock** find(Stripe& stripe, const KWObject* object, uint64_t hash) {
    KWWeakBlock** link = &stripe.buckets[bucketOf(hash, stripe.buckets.size())];
    while (*link != nullptr && keyOf(*link) != object) link = &(*link)->m_next;
    return link;
  }

  static void insert(Stripe& stripe, KWWeakBlock* block, uint64_t hash) {
    if (stripe.count >= stripe.buckets.size()) rehash(stripe, stripe.buckets.size() * 2);
    KWWeakBlock*& head = stripe.buckets[bucketOf(hash, stripe.buckets.size())];
    block->m_next = head;
    head = block;
    ++stripe.count;
  }

  static void unlink(Stripe& stripe, KWWeakBlock** link) {
    *link = (*link)->m_next;
    --stripe.count;
    if (stripe.buckets.size() > kFewestBuckets && stripe.count * 8 < stripe.buckets.size()) {
      rehash(stripe, stripe.buckets.size() / 2);
    }
  }

  static void rehash(Stripe& stripe, size_t size) {
    std::vector<KWWeakBlock*> buckets(size, nullptr);
    for (KWWeakBlock* chain : stripe.buckets) {
      while (chain != nullptr) {
        KWWeakBlock* next = chain->m_next;
        KWWeakBlock*& head = buckets[bucketOf(hashOf(keyOf(chain)), size)];
        chain->m_next = head;
        head = chain;
        chain = next;
      }
    }
    stripe.buckets.swap(buckets);
  }
};

KWWeakBlock* KWWeakBlock::watch(KWObject* object) {
  const uint64_t hash = KWWeakTable::hashOf(object);
  KWWeakTable::Stripe& stripe = KWWeakTable::stripeOf(hash);
  std::lock_guard<std::mutex> lock(stripe.mutex);
  KWWeakBlock* block = *KWWeakTable::find(stripe, object, hash);
  if (block == nullptr) {
    block = new KWWeakBlock(object);
    KWWeakTable::insert(stripe, block, hash);
    object->m_arenaWord.fetch_or(KWObject::kWatchedBit, std::memory_order_release);
  }
  block->addHolder();
  return block;
}

void KWWeakBlock::objectGone(KWObject* object) {
  KWWeakBlock* block;
  {
    const uint64_t hash = KWWeakTable::hashOf(object);
    KWWeakTable::Stripe& stripe = KWWeakTable::stripeOf(hash);
    std::lock_guard<std::mutex> lock(stripe.mutex);
    KWWeakBlock** link = KWWeakTable::find(stripe, object, hash);
    block = *link;
    if (block == nullptr) return;
    KWWeakTable::unlink(stripe, link);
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
