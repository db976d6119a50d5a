// KWSlots<T>: the element storage of the containers, a small vector (pointer and two 32-bit
// counts) whose buffer may be lent by the arena of a parsed tree. A lent buffer is never freed
// here: growing moves the elements to a heap buffer and leaves the lent one to its arena.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

template <class T>
class KWSlots {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  KWSlots() = default;
  KWSlots(const KWSlots&) = delete;
  KWSlots& operator=(const KWSlots&) = delete;
  ~KWSlots() {
    clear();
    freeBuffer();
  }

  // Takes over an empty lent buffer of room for capacity elements; only while holding none.
  void lend(T* buffer, size_t capacity) {
    clear();
    freeBuffer();
    m_data = buffer;
    m_capacity = checkedCount(capacity) | kLent;
  }

  iterator begin() { return m_data; }
  iterator end() { return m_data + m_size; }
  const_iterator begin() const { return m_data; }
  const_iterator end() const { return m_data + m_size; }
  size_t size() const { return m_size; }
  size_t capacity() const { return m_capacity & ~kLent; }
  bool empty() const { return m_size == 0; }
  T& operator[](size_t i) { return m_data[i]; }
  const T& operator[](size_t i) const { return m_data[i]; }
  T& back() { return m_data[m_size - 1]; }
  const T& back() const { return m_data[m_size - 1]; }

  void reserve(size_t n) {
    if (n > capacity()) moveTo(n);
  }
  template <class... Args>
  T& emplace_back(Args&&... args) {
    if (m_size == capacity()) moveTo(grown(m_size + 1));
    T* slot = ::new (static_cast<void*>(m_data + m_size)) T(std::forward<Args>(args)...);
    ++m_size;
    return *slot;
  }
  void push_back(T value) { emplace_back(std::move(value)); }
  void pop_back() {
    --m_size;
    m_data[m_size].~T();
  }
  // Inserts value before at, moving the later elements up one.
  iterator insert(const_iterator at, T value) {
    const size_t index = static_cast<size_t>(at - m_data);
    emplace_back(std::move(value));
    std::rotate(m_data + index, m_data + m_size - 1, m_data + m_size);
    return m_data + index;
  }
  // Removes the element at, moving the later elements down one.
  iterator erase(const_iterator at) {
    const size_t index = static_cast<size_t>(at - m_data);
    std::move(m_data + index + 1, m_data + m_size, m_data + index);
    pop_back();
    return m_data + index;
  }
  // n elements: new ones value-initialised, surplus ones destroyed.
  void resize(size_t n) {
    reserve(n);
    while (m_size > n) pop_back();
    while (m_size < n) emplace_back();
  }
  void clear() {
    while (m_size > 0) pop_back();
  }
  void swap(KWSlots& other) noexcept {
    std::swap(m_data, other.m_data);
    std::swap(m_size, other.m_size);
    std::swap(m_capacity, other.m_capacity);
  }

 private:
  static constexpr uint32_t kLent = uint32_t(1) << 31;
  static constexpr size_t kFirstCapacity = 1;

  static uint32_t checkedCount(size_t n) {
    if (n >= kLent) throw std::length_error("KWSlots: too many elements");
    return static_cast<uint32_t>(n);
  }
  // Doubling, as std::vector grows.
  size_t grown(size_t needed) const { return std::max({needed, kFirstCapacity, 2 * size_t(m_size)}); }
  bool lent() const { return (m_capacity & kLent) != 0; }
  void freeBuffer() {
    if (!lent()) ::operator delete(static_cast<void*>(m_data));
    m_data = nullptr;
    m_capacity = 0;
  }
  // Moves the elements to a new heap buffer of room for n.
  void moveTo(size_t n) {
    const uint32_t capacity = checkedCount(n);
    T* buffer = static_cast<T*>(::operator new(n * sizeof(T)));
    std::uninitialized_move(m_data, m_data + m_size, buffer);
    std::destroy(m_data, m_data + m_size);
    freeBuffer();
    m_data = buffer;
    m_capacity = capacity;
  }

  T* m_data = nullptr;
  uint32_t m_size = 0;
  uint32_t m_capacity = 0;  // kLent marks a buffer lent by an arena
};
