// MD5 after RFC 1321, with the process-wide salt of the data-file digests.
#include "MD5.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"

namespace {

// The built-in salt. Digests stored on a device were made with it, so changing it invalidates
// every stored digest.
constexpr char kBuiltInSalt[] = "kW7#pLq2@vR9!xZ4$mN8%bT3^cY6&fH1*jK5(dG0)sA-eU_iO=oP+lM[nB]rV{tC}wX;yQ:zE,uI.hJ";
// sizeof counts the terminating zero too, hence the minus one.
static_assert(sizeof(kBuiltInSalt) - 1 == MD5::kSaltLength, "the salt has 79 characters");

// A function-local static is built on first use, so the salt can be used during static
// initialisation in other translation units.
std::mutex& saltMutex() {
  static std::mutex m;
  return m;
}

// Hands out a reference to the shared string, so callers hold saltMutex for as long as they use
// it.
std::string& saltSetting() {
  static std::string s(kBuiltInSalt);
  return s;
}

// n must lie between 1 and 31: with 0 the right shift would be by 32, which is undefined for a
// 32-bit value. The steps below use 4 to 23.
inline uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// The four round functions and one step of each: a = b + ((a + f(b, c, d) + word + constant) <<< shift).
inline uint32_t roundF(uint32_t b, uint32_t c, uint32_t d) { return d ^ (b & (c ^ d)); }
// The two halves have no bit in common, so they add: the sum can start before b is known.
inline uint32_t roundG(uint32_t b, uint32_t c, uint32_t d) { return (d & b) + (~d & c); }
inline uint32_t roundH(uint32_t b, uint32_t c, uint32_t d) { return b ^ c ^ d; }
inline uint32_t roundI(uint32_t b, uint32_t c, uint32_t d) { return c ^ (b | ~d); }

#define MD5_STEP(f, a, b, c, d, word, constant, shift) \
  a = b + rotl(a + f(b, c, d) + (word) + (constant), shift)

// Assembles the word byte by byte, so the result depends neither on the machine's byte order nor
// on the alignment of p. Bytes 01 02 03 04 give 0x04030201.
inline uint32_t loadLittleEndian(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

void encodeLittleEndian(unsigned char* out, const uint32_t* in, size_t words) {
  for (size_t i = 0; i < words; ++i) {
    out[4 * i] = static_cast<unsigned char>(in[i]);
    out[4 * i + 1] = static_cast<unsigned char>(in[i] >> 8);
    out[4 * i + 2] = static_cast<unsigned char>(in[i] >> 16);
    out[4 * i + 3] = static_cast<unsigned char>(in[i] >> 24);
  }
}

}  // namespace

// Until a digest is made, the text is an empty string and the digest bytes are zero.
MD5::MD5() {
  std::memset(digest_, 0, sizeof digest_);
  text_[0] = '\0';
  Init();
}

// Must run before each new message, because Final leaves the state zeroed. count_ holds the
// message length in bits, low word first.
void MD5::Init() {
  state_[0] = 0x67452301;
  state_[1] = 0xefcdab89;
  state_[2] = 0x98badcfe;
  state_[3] = 0x10325476;
  count_[0] = count_[1] = 0;
  std::memset(buffer_, 0, sizeof buffer_);
}

// Mixes one 64-byte block into state_. Each step overwrites one of the four variables, and the
// argument order rotates (a, d, c, b) so that the next step builds on the value just written. The
// order of the steps is therefore part of the result.
void MD5::transform(const unsigned char block[64]) {
  uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = loadLittleEndian(block + 4 * i);
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];

  MD5_STEP(roundF, a, b, c, d, m[0], 0xd76aa478, 7);
  MD5_STEP(roundF, d, a, b, c, m[1], 0xe8c7b756, 12);
  MD5_STEP(roundF, c, d, a, b, m[2], 0x242070db, 17);
  MD5_STEP(roundF, b, c, d, a, m[3], 0xc1bdceee, 22);
  MD5_STEP(roundF, a, b, c, d, m[4], 0xf57c0faf, 7);
  MD5_STEP(roundF, d, a, b, c, m[5], 0x4787c62a, 12);
  MD5_STEP(roundF, c, d, a, b, m[6], 0xa8304613, 17);
  MD5_STEP(roundF, b, c, d, a, m[7], 0xfd469501, 22);
  MD5_STEP(roundF, a, b, c, d, m[8], 0x698098d8, 7);
  MD5_STEP(roundF, d, a, b, c, m[9], 0x8b44f7af, 12);
  MD5_STEP(roundF, c, d, a, b, m[10], 0xffff5bb1, 17);
  MD5_STEP(roundF, b, c, d, a, m[11], 0x895cd7be, 22);
  MD5_STEP(roundF, a, b, c, d, m[12], 0x6b901122, 7);
  MD5_STEP(roundF, d, a, b, c, m[13], 0xfd987193, 12);
  MD5_STEP(roundF, c, d, a, b, m[14], 0xa679438e, 17);
  MD5_STEP(roundF, b, c, d, a, m[15], 0x49b40821, 22);

  // From here on the words are taken in a different order per round: this one starts at 1 and goes
  // up by 5 modulo 16 (1, 6, 11, 0), the third starts at 5 and goes up by 3, the fourth starts at
  // 0 and goes up by 7.
  MD5_STEP(roundG, a, b, c, d, m[1], 0xf61e2562, 5);
  MD5_STEP(roundG, d, a, b, c, m[6], 0xc040b340, 9);
  MD5_STEP(roundG, c, d, a, b, m[11], 0x265e5a51, 14);
  MD5_STEP(roundG, b, c, d, a, m[0], 0xe9b6c7aa, 20);
  MD5_STEP(roundG, a, b, c, d, m[5], 0xd62f105d, 5);
  MD5_STEP(roundG, d, a, b, c, m[10], 0x02441453, 9);
  MD5_STEP(roundG, c, d, a, b, m[15], 0xd8a1e681, 14);
  MD5_STEP(roundG, b, c, d, a, m[4], 0xe7d3fbc8, 20);
  MD5_STEP(roundG, a, b, c, d, m[9], 0x21e1cde6, 5);
  MD5_STEP(roundG, d, a, b, c, m[14], 0xc33707d6, 9);
  MD5_STEP(roundG, c, d, a, b, m[3], 0xf4d50d87, 14);
  MD5_STEP(roundG, b, c, d, a, m[8], 0x455a14ed, 20);
  MD5_STEP(roundG, a, b, c, d, m[13], 0xa9e3e905, 5);
  MD5_STEP(roundG, d, a, b, c, m[2], 0xfcefa3f8, 9);
  MD5_STEP(roundG, c, d, a, b, m[7], 0x676f02d9, 14);
  MD5_STEP(roundG, b, c, d, a, m[12], 0x8d2a4c8a, 20);

  MD5_STEP(roundH, a, b, c, d, m[5], 0xfffa3942, 4);
  MD5_STEP(roundH, d, a, b, c, m[8], 0x8771f681, 11);
  MD5_STEP(roundH, c, d, a, b, m[11], 0x6d9d6122, 16);
  MD5_STEP(roundH, b, c, d, a, m[14], 0xfde5380c, 23);
  MD5_STEP(roundH, a, b, c, d, m[1], 0xa4beea44, 4);
  MD5_STEP(roundH, d, a, b, c, m[4], 0x4bdecfa9, 11);
  MD5_STEP(roundH, c, d, a, b, m[7], 0xf6bb4b60, 16);
  MD5_STEP(roundH, b, c, d, a, m[10], 0xbebfbc70, 23);
  MD5_STEP(roundH, a, b, c, d, m[13], 0x289b7ec6, 4);
  MD5_STEP(roundH, d, a, b, c, m[0], 0xeaa127fa, 11);
  MD5_STEP(roundH, c, d, a, b, m[3], 0xd4ef3085, 16);
  MD5_STEP(roundH, b, c, d, a, m[6], 0x04881d05, 23);
  MD5_STEP(roundH, a, b, c, d, m[9], 0xd9d4d039, 4);
  MD5_STEP(roundH, d, a, b, c, m[12], 0xe6db99e5, 11);
  MD5_STEP(roundH, c, d, a, b, m[15], 0x1fa27cf8, 16);
  MD5_STEP(roundH, b, c, d, a, m[2], 0xc4ac5665, 23);

  MD5_STEP(roundI, a, b, c, d, m[0], 0xf4292244, 6);
  MD5_STEP(roundI, d, a, b, c, m[7], 0x432aff97, 10);
  MD5_STEP(roundI, c, d, a, b, m[14], 0xab9423a7, 15);
  MD5_STEP(roundI, b, c, d, a, m[5], 0xfc93a039, 21);
  MD5_STEP(roundI, a, b, c, d, m[12], 0x655b59c3, 6);
  MD5_STEP(roundI, d, a, b, c, m[3], 0x8f0ccc92, 10);
  MD5_STEP(roundI, c, d, a, b, m[10], 0xffeff47d, 15);
  MD5_STEP(roundI, b, c, d, a, m[1], 0x85845dd1, 21);
  MD5_STEP(roundI, a, b, c, d, m[8], 0x6fa87e4f, 6);
  MD5_STEP(roundI, d, a, b, c, m[15], 0xfe2ce6e0, 10);
  MD5_STEP(roundI, c, d, a, b, m[6], 0xa3014314, 15);
  MD5_STEP(roundI, b, c, d, a, m[13], 0x4e0811a1, 21);
  MD5_STEP(roundI, a, b, c, d, m[4], 0xf7537e82, 6);
  MD5_STEP(roundI, d, a, b, c, m[11], 0xbd3af235, 10);
  MD5_STEP(roundI, c, d, a, b, m[2], 0x2ad7d2bb, 15);
  MD5_STEP(roundI, b, c, d, a, m[9], 0xeb86d391, 21);

  // Adding to the old state, rather than replacing it, chains this block to all the blocks before
  // it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
}

#undef MD5_STEP

// Takes a message in pieces of any length: full blocks are transformed at once and the rest waits
// in buffer_ for the next call or for Final.
void MD5::Update(const unsigned char* data, unsigned int length) {
  if (length == 0) return;
  // The bit count divided by 8, modulo 64, is the number of bytes already waiting in buffer_, so
  // no separate fill level is kept.
  unsigned int index = (count_[0] >> 3) & 0x3f;
  uint32_t bitsLow = length << 3;
  count_[0] += bitsLow;
  // A sum smaller than what was added has wrapped, so one is carried into the high word. The shift
  // by 3 also lost the top three bits of length, which the next line adds there: 2^29 bytes give a
  // low part of 0 and a high part of 1.
  if (count_[0] < bitsLow) ++count_[1];
  count_[1] += length >> 29;

  unsigned int room = 64 - index;
  unsigned int i = 0;
  // With 60 bytes waiting and 100 coming, room is 4: those complete the buffered block, bytes 4 to
  // 67 are transformed straight from data, and the last 32 go to the start of buffer_.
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
  // The length is saved before padding, because the Update calls below count the padding as well.
  encodeLittleEndian(bits, count_, 2);
  static const unsigned char kPadding[64] = {0x80};
  unsigned int index = (count_[0] >> 3) & 0x3f;
  // Pads to 56 bytes modulo 64, so that the 8 length bytes end a block exactly. With 3 bytes
  // waiting it adds 53; with 60 waiting the length no longer fits, so 60 are added and a further
  // block is filled. At least one byte, the 0x80, is added in every case.
  unsigned int padLength = index < 56 ? 56 - index : 120 - index;
  Update(kPadding, padLength);
  Update(bits, 8);
  encodeLittleEndian(digest_, state_, 4);
  writeToString();
  // Only digest_ and text_ outlast this call; the working values are wiped, so a further Update
  // needs Init first.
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

// Null data or a length of zero or less gives the digest of an empty message, not an empty string.
// The returned pointer is this object's text_, which the next digest overwrites.
const char* MD5::digestMemory(const unsigned char* data, int length) {
  Init();
  if (data != nullptr && length > 0) Update(data, static_cast<unsigned int>(length));
  Final();
  return text_;
}

// Returns an empty string when the file can't be opened or read; an empty file still gets a full
// 32-digit digest.
const char* MD5::digestFile(const char* path) {
  FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
  if (file == nullptr) {
    KWLog::log("%s can't be opened\n", path != nullptr ? path : "(null)");
    text_[0] = '\0';
    return text_;
  }
  Init();
  std::vector<unsigned char> chunk(64 * 1024);
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) Update(chunk.data(), static_cast<unsigned int>(n));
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

// Digests the text followed by the salt, with null text counting as empty. A 32-character text and
// a 79-character salt make 111 bytes: the text, 78 salt characters and a zero. The salt must not
// be empty, since its size less one is the copy length; setSalt ensures that.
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

// Digests the data, then returns the salted digest of those 32 hex digits rather than of the data
// itself.
const char* MD5::digestString(const unsigned char* data, unsigned long length) {
  Init();
  // Update takes an unsigned int, which a long length may exceed, so the data goes in steps of
  // 2^30 bytes; 2^31 + 5 bytes make two full steps and one of 5.
  const unsigned long kStep = 1ul << 30;
  for (unsigned long done = 0; data != nullptr && done < length; done += kStep) {
    unsigned long chunk = length - done < kStep ? length - done : kStep;
    Update(data + done, static_cast<unsigned int>(chunk));
  }
  Final();
  // secureDigest rewrites text_, so it gets a copy of the 32 digits and their terminating zero.
  char hex[33];
  std::memcpy(hex, text_, sizeof hex);
  return secureDigest(hex);
}

// Returns a copy made under the lock, so a setSalt on another thread can't change it during a
// digest.
std::string MD5::salt() {
  std::lock_guard<std::mutex> lock(saltMutex());
  return saltSetting();
}

// An empty salt is refused and the current one stays. A new salt applies to every MD5 object in
// the process, from its next salted digest on.
bool MD5::setSalt(const std::string& salt) {
  if (salt.empty()) return false;
  std::lock_guard<std::mutex> lock(saltMutex());
  saltSetting() = salt;
  return true;
}

// setSalt takes the lock itself; holding saltMutex here as well would lock a non-recursive mutex
// twice.
void MD5::resetSalt() { setSalt(kBuiltInSalt); }
