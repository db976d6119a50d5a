// KWRef<T>: holds one reference to a KWObject for exactly as long as a scope or an owner needs
// it: in function bodies, so every return path releases it, and as the member of an object that
// owns another (what an object only watches is a KWWeak). Interfaces keep raw pointers. A pointer
// comes in only by name: adopt() takes over a reference the caller owns, retain() takes its own.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

template <typename T>
class KWRef {
 public:
  KWRef() = default;
  // Takes over a reference the caller owns (a new object, or the result of an ...N or ...R call).
  static KWRef adopt(T* owned) {
    KWRef ref;
    ref.m_object = owned;
    return ref;
  }
  // Takes a reference of its own to a lent object.
  static KWRef retain(T* lent) {
    if (lent) lent->retain();
    return adopt(lent);
  }

  KWRef(const KWRef& other) : m_object(other.m_object) {
    if (m_object) m_object->retain();
  }
  KWRef(KWRef&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  KWRef(KWRef<U>&& other) noexcept : m_object(other.release()) {}

  KWRef& operator=(KWRef other) noexcept {
    std::swap(m_object, other.m_object);
    return *this;
  }
  ~KWRef() { reset(); }

  T* get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }
  friend bool operator==(const KWRef& ref, std::nullptr_t) { return ref.m_object == nullptr; }
  friend bool operator!=(const KWRef& ref, std::nullptr_t) { return ref.m_object != nullptr; }

  // Hands the reference to the caller without releasing it (for returning from an ...N operation).
  [[nodiscard]] T* release() {
    T* object = m_object;
    m_object = nullptr;
    return object;
  }
  // Releases the held reference.
  void reset() {
    T* old = m_object;
    m_object = nullptr;
    if (old) old->release();
  }

 private:
  T* m_object = nullptr;
};

// Constructs a T and adopts its first reference.
template <typename T, typename... Args>
KWRef<T> KWMakeRef(Args&&... args) {
  return KWRef<T>::adopt(new T(std::forward<Args>(args)...));
}
