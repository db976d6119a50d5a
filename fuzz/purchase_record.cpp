// The purchase result record the store and the partner SDK send, read into a purchase and its
// transaction.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWAndroidInAppStruct.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/inapp/KWInAppCTransaction.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  KWAndroidInAppStruct record;
  if (readInAppRecord(std::string(reinterpret_cast<const char*>(data), size), record)) {
    auto transaction = KWRef<KWInAppCTransaction>::adopt(new KWInAppCTransaction(record));
    (void)transaction->getTransactionState();
  }
  fuzzenv::endInput();
  return 0;
}
