// The settings file: any bytes as "udefault.png", read by a fresh store, every kind of getter, then
// one change written and read again by the next store, which must keep it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  static const std::string path = KWUserDefaults::sharedInstance()->getPersistedPath();
  KWUserDefaults::purgeSharedInstance();
  std::remove((path + ".corrupt").c_str());
  if (!fuzzenv::writeFile(path, data, size)) return 0;

  KWUserDefaults* store = KWUserDefaults::sharedInstance();
  for (const char* key : {"a", "version", "language", "music", "sound", "last_updated_time"}) {
    (void)store->getStringForKey(key, "");
    (void)store->getIntForKey(key, -1);
    (void)store->getUIntForKey(key, 1);
    (void)store->getLongForKey(key, -1);
    (void)store->getFloatForKey(key, 0.5f);
    (void)store->getDoubleForKey(key, 0.25);
    (void)store->getMapForKey(key);
    (void)store->getArrayForKey(key);
  }
  store->setKeyValue("fuzz_marker", 12345);
  store->persist();
  store->flush();
  KWUserDefaults::purgeSharedInstance();
  FUZZ_CHECK(KWUserDefaults::sharedInstance()->getIntForKey("fuzz_marker", 0) == 12345,
             "a written setting did not read back");
  KWUserDefaults::purgeSharedInstance();
  fuzzenv::endInput();
  return 0;
}
