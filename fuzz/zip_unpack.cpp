// Zip archives: any bytes unpacked into a fresh folder. Nothing may land outside that folder,
// and nothing it holds becomes a link.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/zip/KWZipUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  namespace fs = std::filesystem;
  const std::string archive = fuzzenv::folder() + "fuzz.zip";
  const std::string destination = fuzzenv::folder() + "unpacked/";
  std::error_code ec;
  fs::remove_all(destination, ec);
  fs::create_directories(destination, ec);
  if (!fuzzenv::writeFile(archive, data, size)) return 0;

  (void)KWZipUtil::unzipFileAtPath(archive, destination, true);

  // Only the archive and the destination may exist in the process's folder.
  for (const fs::directory_entry& entry : fs::directory_iterator(fuzzenv::folder(), ec)) {
    const std::string name = entry.path().filename().string();
    FUZZ_CHECK(name == "fuzz.zip" || name == "unpacked" || name == "document", "an entry landed outside: " + name);
  }
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(destination, ec)) {
    FUZZ_CHECK(!entry.is_symlink(), "the archive made a link");
  }
  fs::remove_all(destination, ec);
  fuzzenv::endInput();
  return 0;
}
