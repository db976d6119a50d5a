// A game-server reply as it arrives: the first byte says whether the response hash matches
// (the salt's digest of the reply) or not; the rest is the reply. Exactly the matching replies
// pass the check, and only those are read as an envelope.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "tests/support/GameConfigFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "virtual_goods/network/VGResponse.h"
#include "platform/java/UtilHelper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  if (size == 0) return 0;
  const bool matching = (data[0] & 1) != 0;
  // The reply reaches the check as the network layer's C text.
  const std::string reply = std::string(reinterpret_cast<const char*>(data + 1), size - 1).c_str();
  std::string hash = javaside::UtilHelper::sha256Hex(std::string(kTestRequestSalt) + reply);
  if (!matching) hash[data[0] % hash.size()] ^= 1;

  const bool authentic = VGRequestHandler::isReplyAuthentic(reply.c_str(), hash);
  FUZZ_CHECK(authentic == (matching && !reply.empty()), "the hash check answered wrongly");
  if (authentic) {
    auto response = KWRef<VGResponse>::adopt(new VGResponse(reply));
    (void)response->getStatus();
    (void)response->getStatusCode();
    (void)response->getResponseMap();
    (void)response->getTime();
    (void)response->getResponseMessage();
    (void)response->getLocalizedMessage();
    response->updateResponse(reply);
  }
  fuzzenv::endInput();
  return 0;
}
