// The three forms of a map key: inline bytes, a heap block of its own, a block shared in an arena.
#include "KWMapKey.h"

#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#include "KWTreeArena.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "inline keys keep their bytes after the tag byte");

namespace {

constexpr size_t kLengthBytes = sizeof(uint32_t);

size_t blockBytes(size_t length) { return kLengthBytes + length + 1; }

// Writes the length, the bytes and a NUL into block.
void fill(char* block, std::string_view text) {
  const auto length = static_cast<uint32_t>(text.size());
  std::memcpy(block, &length, kLengthBytes);
  if (!text.empty()) std::memcpy(block + kLengthBytes, text.data(), text.size());
  block[kLengthBytes + text.size()] = '\0';
}

void checkLength(std::string_view text) {
  if (text.size() > UINT32_MAX) throw std::length_error("KWMapKey: key too long");
}

}  // namespace

uintptr_t KWMapKey::inlineBits(std::string_view text) {
  if (text.empty()) return 0;
  uintptr_t bits = 0;
  std::memcpy(reinterpret_cast<char*>(&bits) + 1, text.data(), text.size());
  return bits | uintptr_t(text.size()) << 1 | kInline;
}

KWMapKey::KWMapKey(std::string_view text) {
  if (text.size() <= kInlineBytes) {
    m_bits = inlineBits(text);
    return;
  }
  checkLength(text);
  // Heap blocks are aligned beyond the tag bits.
  char* block = static_cast<char*>(::operator new(blockBytes(text.size())));
  fill(block, text);
  m_bits = reinterpret_cast<uintptr_t>(block) | kOwned;
}

KWMapKey KWMapKey::carvedIn(KWTreeArena& arena, std::string_view text) {
  KWMapKey key;
  if (text.size() <= kInlineBytes) {
    key.m_bits = inlineBits(text);
    return key;
  }
  checkLength(text);
  char* block = arena.room<char>(blockBytes(text.size()));
  fill(block, text);
  key.m_bits = reinterpret_cast<uintptr_t>(block) | kShared;
  return key;
}

void KWMapKey::freeOwned() { ::operator delete(reinterpret_cast<void*>(m_bits & ~kTagMask)); }

std::ostream& operator<<(std::ostream& out, const KWMapKey& key) { return out << key.view(); }
