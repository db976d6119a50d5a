// The engine's reference-counted base object, the autorelease pool, the owning holder and the
// weak handle.
// A new object has one reference; autorelease hands that reference to the pool, which the
// director drains at the end of every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Ref;
class Node;
class WeakBlock;

// Selector kinds: a (target, member function) pair is called as (target->*selector)(...).
typedef void (Ref::*SEL_SCHEDULE)(float);
typedef void (Ref::*SEL_CallFunc)();
typedef void (Ref::*SEL_CallFuncN)(Node*);
typedef void (Ref::*SEL_CallFuncND)(Node*, void*);
typedef void (Ref::*SEL_CallFuncO)(Ref*);
typedef void (Ref::*SEL_MenuHandler)(Ref*);

class Ref {
 public:
  Ref();
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

#if FARM_CHECKED_REFCOUNT
  void retain();
  void release();
#else
  // Inline where unchecked: a frame retains every node it walks.
  void retain() { ++refCount_; }
  void release() {
    if (--refCount_ == 0) delete this;
  }
#endif
  Ref* autorelease();
  unsigned getReferenceCount() const { return refCount_; }
  bool isSingleReference() const { return refCount_ == 1; }
  // A unique, increasing id per object.
  uint32_t getID() const { return id_; }

  // Per-frame step of targets scheduled for updates.
  virtual void update(float dt) { (void)dt; }
  // Copies of engine objects (actions) override this; the base keeps the object itself.
  virtual Ref* copy();

 private:
  friend class Scheduler;
  friend class NotificationCenter;
  friend class AutoreleasePool;
  friend class WeakBlock;
  unsigned refCount_ = 1;
  unsigned pendingAutoreleases_ = 0;
  uint32_t id_;
  // Set once the scheduler or the notification centre knows the object, so its destruction
  // removes what they hold for it.
  bool tracked_ = false;
  // Made by the first weak handle; the object clears it as it goes.
  WeakBlock* weakBlock_ = nullptr;
};

// Objects whose reference is handed over until the next drain.
class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();
  void addObject(Ref* object);
  // Releases every object added before the call, once per add.
  void clear();
  size_t count() const { return objects_.size(); }
  bool contains(const Ref* object) const;

 private:
  std::vector<Ref*> objects_;
};

// Holds one reference for as long as a scope or an owner needs the object (a member that owns
// holds a RefPtr; one that only watches, a WeakPtr). A pointer comes in only by name: adopt()
// takes over a reference the caller owns, retain() takes one of its own.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  // Takes over a reference the caller already owns (a new object, an N/R result).
  static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }
  // Takes a reference of its own to a lent object (a create() result, a child, this).
  static RefPtr retain(T* p) {
    if (p) p->retain();
    return adopt(p);
  }
  RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
  RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) { std::swap(p_, o.p_); }
  friend bool operator==(const RefPtr& r, std::nullptr_t) { return r.p_ == nullptr; }
  friend bool operator!=(const RefPtr& r, std::nullptr_t) { return r.p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

// What an object and the weak handles watching it share (engine thread only). The object clears
// it as it goes; the last of the object and its handles frees it.
class WeakBlock {
 public:
  // The block of a live object (made on first use), with one more holder for the caller.
  static WeakBlock* watch(Ref* object);
  void addHolder() { ++holders_; }
  // Drops one holder of a block; the last frees it. Kept out of line: a handle's destructor then
  // hands the block over whole instead of freeing it in one inlined path and reading it in the next.
  static void release(WeakBlock* block);
  // True while the object has references: its count reaches zero before it clears the block, so
  // the destructors of its classes already read null.
  bool isLive() const { return object_ != nullptr && object_->refCount_ > 0; }
  // Called by the object as it is destroyed.
  void objectGone();

 private:
  explicit WeakBlock(Ref* object) : object_(object) {}
  Ref* object_;
  unsigned holders_ = 1;  // the object, until it goes, and each handle
};

// Watches an object without keeping it alive and reads null once it is gone: a selected sprite,
// a delegate, a popup a timer updates. Watching takes no reference, so a bare pointer comes in as
// it is. T may be an interface (a delegate): when the object implementing it is an engine object
// the handle watches that object; when it is not, nothing can tell when it goes, so the handle
// holds it as a plain pointer that its owner withdraws (isWatched() is then false).
template <class T>
class WeakPtr {
 public:
  WeakPtr() = default;
  WeakPtr(T* p) : p_(p), block_(blockOf(p)) {}
  WeakPtr(const WeakPtr& o) : p_(o.p_), block_(o.block_) {
    if (block_) block_->addHolder();
  }
  WeakPtr(WeakPtr&& o) noexcept : p_(o.p_), block_(o.block_) {
    o.p_ = nullptr;
    o.block_ = nullptr;
  }
  WeakPtr& operator=(WeakPtr o) noexcept {
    std::swap(p_, o.p_);
    std::swap(block_, o.block_);
    return *this;
  }
  ~WeakPtr() {
    if (block_) WeakBlock::release(block_);
  }
  // The object, or null once it is gone.
  T* get() const { return p_ && live() ? p_ : nullptr; }
  T* operator->() const { return get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { *this = WeakPtr(); }
  // True when the handle reads null by itself once its object goes (the object is an engine
  // object); a handle of an interface implemented otherwise, or an empty one, is not.
  bool isWatched() const { return block_ != nullptr; }

 private:
  // The engine object behind the pointer, or null when the implementation is none.
  static Ref* asRef(T* p) {
    if constexpr (std::is_base_of_v<Ref, T>) {
      return p;
    } else {
      return dynamic_cast<Ref*>(p);
    }
  }
  static WeakBlock* blockOf(T* p) {
    Ref* object = p ? asRef(p) : nullptr;
    return object ? WeakBlock::watch(object) : nullptr;
  }
  // An unwatched pointer reads as it is.
  bool live() const { return block_ ? block_->isLive() : true; }
  T* p_ = nullptr;
  WeakBlock* block_ = nullptr;
};

// One reference of its own to every object of a range, in order (a snapshot that outlives
// removals during the walk).
template <class T, class Range>
std::vector<RefPtr<T>> retainAll(const Range& range) {
  std::vector<RefPtr<T>> held;
  held.reserve(static_cast<size_t>(std::end(range) - std::begin(range)));
  for (auto* object : range) held.push_back(RefPtr<T>::retain(object));
  return held;
}

// Calls a selector on its target. Going through parameters rather than members matters: GCC 12
// with address and undefined-behaviour sanitizers together miscompiles (member->*selector)(...)
// inside a class derived from the one holding the member.
template <class Target, class Selector, class... Args>
inline void callSelector(Target* target, Selector selector, Args&&... args) {
  (target->*selector)(std::forward<Args>(args)...);
}

// create() of engine kinds: construct, run init on the new object, autorelease; none when init
// fails.
template <class T, class Init>
T* createAutoreleasedWith(Init init) {
  T* object = new T();
  if (init(*object)) {
    object->autorelease();
    return object;
  }
  delete object;
  return nullptr;
}

// The same with the kind's own init(args...).
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
  return createAutoreleasedWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

}  // namespace engine

// Member-function selectors, found again by identity when unscheduled or removed.
#define ENGINE_SCHEDULE_SEL(f) static_cast<::engine::SEL_SCHEDULE>(&f)
#define ENGINE_CALLFUNC_SEL(f) static_cast<::engine::SEL_CallFunc>(&f)
#define ENGINE_CALLFUNCN_SEL(f) static_cast<::engine::SEL_CallFuncN>(&f)
#define ENGINE_CALLFUNCND_SEL(f) static_cast<::engine::SEL_CallFuncND>(&f)
#define ENGINE_CALLFUNCO_SEL(f) static_cast<::engine::SEL_CallFuncO>(&f)
#define ENGINE_MENU_SEL(f) static_cast<::engine::SEL_MenuHandler>(&f)
