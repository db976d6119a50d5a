// MD5 of a 10 MB file through MD5::digestFile, next to OpenSSL's MD5 of the same file read the
// same way; both timed in one iteration ("md5_x" is ours over OpenSSL's).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"

namespace {

using Clock = std::chrono::steady_clock;
double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// 10 MB of seeded bytes in the temporary folder.
std::string makeFile() {
  // mkstemp replaces the XXXXXX in place and creates the file, hence a writable array rather than
  // a string literal. Its descriptor is closed at once because the bytes are written through the
  // path.
  char name[] = "/tmp/farm_md5_bench_XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  const std::string path = name;
  std::vector<unsigned char> bytes(10u << 20);
  uint32_t seed = 2024;
  // The unsigned state wraps modulo 2^32, and the top byte is kept since the low bits of such a
  // generator repeat after short cycles. The fixed seed gives the same bytes on every run.
  for (unsigned char& b : bytes) b = static_cast<unsigned char>((seed = seed * 1664525u + 1013904223u) >> 24);
  FILE* file = std::fopen(path.c_str(), "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

std::string openSslDigestFile(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, EVP_md5(), nullptr);
  std::vector<unsigned char> chunk(64 * 1024);
  // 10 MB makes 160 full chunks; the next fread returns 0 and ends the loop.
  size_t n;
  while ((n = std::fread(chunk.data(), 1, chunk.size(), file)) > 0) EVP_DigestUpdate(context, chunk.data(), n);
  std::fclose(file);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context, digest, &length);
  EVP_MD_CTX_free(context);
  static const char kHex[] = "0123456789abcdef";
  std::string text;
  // High nibble first and in lower case, so byte 0xAF becomes "af" and 16 bytes give 32
  // characters. The benchmark compares this text exactly with that of digestFile.
  for (unsigned int i = 0; i < length; ++i) {
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 15]);
  }
  return text;
}

void BM_Md5RatioToOpenSsl(benchmark::State& state) {
  const std::string path = makeFile();
  MD5 md5;
  double ours = 0, theirs = 0;
  bool same = true;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    std::string reference = openSslDigestFile(path);
    theirs += secondsSince(start);
    start = Clock::now();
    std::string digest = md5.digestFile(path.c_str());
    ours += secondsSince(start);
    // Compared after both clocks are read, so it costs neither side time; one mismatch keeps the
    // flag false for the rest of the run.
    same = same && digest == reference;
  }
  std::remove(path.c_str());
  if (!same) state.SkipWithError("the digests differ");
  state.counters["md5_x"] = ours / theirs;
}
BENCHMARK(BM_Md5RatioToOpenSsl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
