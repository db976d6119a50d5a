// KWMapKey: the key of a KWMap entry in one word. Up to six bytes lie in the word itself;
// longer keys point to their bytes: a copy of their own on the heap, or, in the maps of a parsed
// tree, the tree's one shared copy of that key in its arena. Read it as a std::string_view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

class KWTreeArena;

class KWMapKey {
 public:
  // Bytes kept in the word; the one after them stays zero, ending the text.
  static constexpr size_t kInlineBytes = 6;

  // The empty key.
  KWMapKey() = default;
  // A key of its own with these bytes.
  explicit KWMapKey(std::string_view text);
  // A copy always has bytes of its own, so it may outlive the map (and tree) it came from.
  KWMapKey(const KWMapKey& other) : KWMapKey(other.view()) {}
  KWMapKey(KWMapKey&& other) noexcept : m_bits(other.m_bits) { other.m_bits = 0; }
  KWMapKey& operator=(const KWMapKey& other) { return *this = KWMapKey(other); }
  KWMapKey& operator=(KWMapKey&& other) noexcept {
    std::swap(m_bits, other.m_bits);
    return *this;
  }
  ~KWMapKey() {
    if ((m_bits & kTagMask) == kOwned) freeOwned();
  }

  // Valid while this key lives and stays where it is (an inline key's bytes move with it).
  std::string_view view() const {
    if (m_bits & kInline) return std::string_view(reinterpret_cast<const char*>(&m_bits) + 1, (m_bits >> 1) & 7);
    const char* block = reinterpret_cast<const char*>(m_bits & ~kTagMask);
    if (block == nullptr) return std::string_view();
    uint32_t length;
    std::memcpy(&length, block, sizeof length);
    return std::string_view(block + sizeof length, length);
  }
  operator std::string_view() const { return view(); }
  const char* data() const { return view().data(); }
  // The bytes followed by a NUL.
  const char* c_str() const { return m_bits == 0 ? "" : view().data(); }
  size_t size() const { return view().size(); }
  bool empty() const { return m_bits == 0; }
  std::string str() const { return std::string(view()); }

  friend bool operator==(const KWMapKey& a, std::string_view b) { return a.view() == b; }
  friend bool operator!=(const KWMapKey& a, std::string_view b) { return a.view() != b; }
  friend bool operator==(std::string_view a, const KWMapKey& b) { return a == b.view(); }
  friend bool operator!=(std::string_view a, const KWMapKey& b) { return a != b.view(); }
  friend bool operator==(const KWMapKey& a, const KWMapKey& b) { return a.view() == b.view(); }
  friend bool operator!=(const KWMapKey& a, const KWMapKey& b) { return a.view() != b.view(); }
  friend bool operator<(const KWMapKey& a, const KWMapKey& b) { return a.view() < b.view(); }
  friend bool operator<(const KWMapKey& a, std::string_view b) { return a.view() < b; }
  friend bool operator<(std::string_view a, const KWMapKey& b) { return a < b.view(); }
  friend std::string operator+(const std::string& a, const KWMapKey& b) { return a + std::string(b.view()); }
  friend std::string operator+(const KWMapKey& a, const std::string& b) { return std::string(a.view()) + b; }
  friend std::ostream& operator<<(std::ostream& out, const KWMapKey& key);

 private:
  // The JSON reader keys the maps of a parsed tree with shared copies in the tree's arena.
  friend class KWJsonUtil;
  // A key for the maps of arena's tree only: short keys inline, longer ones carved in arena.
  static KWMapKey carvedIn(KWTreeArena& arena, std::string_view text);
  // Another handle on the same bytes for an inline or shared key, for maps of the same tree.
  KWMapKey share() const {
    if ((m_bits & kTagMask) == kOwned) return KWMapKey(view());
    KWMapKey key;
    key.m_bits = m_bits;
    return key;
  }

  // The low bits of the word: kInline keeps the bytes in bits 8-55, length in bits 1-3; the
  // others point to a block of a 32-bit length, the bytes and a NUL.
  static constexpr uintptr_t kTagMask = 3;
  static constexpr uintptr_t kShared = 0;
  static constexpr uintptr_t kInline = 1;
  static constexpr uintptr_t kOwned = 2;

  static uintptr_t inlineBits(std::string_view text);
  void freeOwned();

  uintptr_t m_bits = 0;
};

static_assert(sizeof(KWMapKey) == sizeof(void*), "a map key is one word");
