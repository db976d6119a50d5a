// MD5 after RFC 1321, with the process-wide salt of the data-file digests.
#include "MD5.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "KWLog.h"

namespace {

// The built-in salt. Digests stored on a device were made with it, so changing it invalidates
// every stored digest.
constexpr char kBuiltInSalt[] = "kW7#pLq2@vR9!xZ4$mN8%bT3^cY6&fH1*jK5(dG0)sA-eU_iO=oP+lM[nB]rV{tC}wX;yQ:zE,uI.hJ";
static_assert(sizeof(kBuiltInSalt) - 1 == MD5::kSaltLength, "the salt has 79 characters");

std::mutex& saltMutex() {
  static std::mutex m;
  return m;
}

std::string& saltSetting() {
  static std::string s(kBuiltInSalt);
  return s;
}

// Per-round shift amounts and the sine-derived constants of RFC 1321.
constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

inline uint32_t rotl(uint32_t x, uint32_t n) { return (x << n) | (x >> (32 - n)); }

void encodeLittleEndian(unsigned char* out, const uint32_t* in, size_t words) {
  for (size_t i = 0; i < words; ++i) {
    out[4 * i] = static_cast<unsigned char>(in[i]);
    out[4 * i + 1] = static_cast<unsigned char>(in[i] >> 8);
    out[4 * i + 2] = static_cast<unsigned char>(in[i] >> 16);
    out[4 * i + 3] = static_cast<unsigned char>(in[i] >> 24);
  }
}

}  // namespace

MD5::MD5() {
  std::memset(digest_, 0, sizeof digest_);
  text_[0] = '\0';
  Init();
}

void MD5::Init() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  count_[0] = count_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
}

void MD5::transform(const unsigned char block[64]) {
  uint32_t m[16];
  for (int i = 0; i < 16; ++i) {
    m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
           uint32_t(block[4 * i + 3]) << 24;
  }
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (b & d) | (c & ~d);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    uint32_t next = b + rotl(a + f + kSine[i] + m[g], kShift[i]);
    a = d;
    d = c;
    c = b;
    b = next;
  }
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

void MD5::Update(const unsigned char* data, unsigned int length) {
  if (length == 0) return;
  unsigned int index = (count_[0] >> 3) & 0x3f;
  uint32_t bitsLow = length << 3;
  count_[0] += bitsLow;
  if (count_[0] < bitsLow) ++count_[1];
  count_[1] += length >> 29;

  unsigned int room = 64 - index;
  unsigned int i = 0;
  if (length >= room) {
    std::memcpy(buffer_ + index, data, room);
    transform(buffer_);
    for (i = room; i + 63 < length; i += 64) transform(data + i);
    index = 0;
  }
  std::memcpy(buffer_ + index, data + i, length - i);
}

void MD5::Final() {
  unsigned char bits[8];
  encodeLittleEndian(bits, count_, 2);
  static const unsigned char kPadding[64] = {0x80};
  unsigned int index = (count_[0] >> 3) & 0x3f;
  unsigned int padLength = index < 56 ? 56 - index : 120 - index;
  Update(kPadding, padLength);
  Update(bits, 8);
  encodeLittleEndian(digest_, state_, 4);
  writeToString();
  std::memset(state_, 0, sizeof state_);
  std::memset(count_, 0, sizeof count_);
  std::memset(buffer_, 0, sizeof buffer_);
}

void MD5::writeToString() {
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 16; ++i) {
    text_[2 * i] = kHex[digest_[i] >> 4];
    text_[2 * i + 1] = kHex[digest_[i] & 0x0f];
  }
  text_[32] = '\0';
}

const char* MD5::digestMemory(const unsigned char* data, int length) {
  Init();
  if (data != nullptr && length > 0) Update(data, static_cast<unsigned int>(length));
  Final();
  return text_;
}

const char* MD5::digestFile(const char* path) {
  FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    KWLog::log("%s can't be opened\n", path != nullptr ? path : "(null)");
    text_[0] = '\0';
    return text_;
  }
  Init();
  unsigned char chunk[1024];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) Update(chunk, static_cast<unsigned int>(n));
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  Final();
  if (failed) {
    // A digest of part of the file would pass for the file's own.
    KWLog::log("%s can't be read\n", path);
    text_[0] = '\0';
  }
  return text_;
}

const char* MD5::secureDigest(const char* text) {
  const std::string s = salt();
  const size_t textLength = text != nullptr ? std::strlen(text) : 0;
  std::vector<unsigned char> input(textLength + s.size());
  if (textLength > 0) std::memcpy(input.data(), text, textLength);
  // The salt's last character gives way to the terminating zero, which is digested too.
  std::memcpy(input.data() + textLength, s.data(), s.size() - 1);
  input.back() = 0;
  Init();
  Update(input.data(), static_cast<unsigned int>(input.size()));
  Final();
  return text_;
}

const char* MD5::digestString(const unsigned char* data, unsigned long length) {
  Init();
  const unsigned long kStep = 1ul << 30;
  for (unsigned long done = 0; data != nullptr && done < length; done += kStep) {
    unsigned long chunk = length - done < kStep ? length - done : kStep;
    Update(data + done, static_cast<unsigned int>(chunk));
  }
  Final();
  char hex[33];
  std::memcpy(hex, text_, sizeof hex);
  return secureDigest(hex);
}

std::string MD5::salt() {
  std::lock_guard<std::mutex> lock(saltMutex());
  return saltSetting();
}

bool MD5::setSalt(const std::string& salt) {
  if (salt.empty()) return false;
  std::lock_guard<std::mutex> lock(saltMutex());
  saltSetting() = salt;
  return true;
}

void MD5::resetSalt() { setSalt(kBuiltInSalt); }
