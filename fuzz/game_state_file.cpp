// The local game-state file ("gamestate.json") as the loader reads it at start: any bytes as the
// file, its digest recorded as matching unless the first byte is odd. A matching file that holds
// a JSON object is posted (with the session) before the connect; anything else leads straight
// to the connect request.
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzEnvironment.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/digest/MD5.h"
#include "services/social/SLCUser.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/GameState/TKGameState.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "virtual_goods/network/VGRequestHandler.h"
#include "platform/java/JavaSide.h"
#include "platform/java/Script.h"

namespace {

// Drives the shared loader through one start with a local file made from the input, then checks
// the recorded fetch calls to see whether the file was posted. The delegate ignores the loader's
// reports and lets each store populate go ahead, so the outcome is judged from the fetches alone.
// Loader, game state and user live across inputs, which is why each run resets the loader before
// and after its work.
class QuietDelegate : public VGGameLoaderDelegate {
 public:
  void gameLoaderSuccess(VGGameLoader*) override {}
  void gameLoaderFailed(VGGameLoader*, const std::string&, int) override {}
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState) override {}
  bool startStorePopulateForStore(int) override { return true; }
};

// Counts the recorded fetches whose first argument contains the fragment. When body is given it
// ends up with the second argument of the last match, and it stays untouched when there is none.
size_t fetchesTo(const std::string& fragment, std::string* body) {
  size_t count = 0;
  for (const javaside::JavaCall& call : javaside::JavaSide::instance().script().calls("fetch")) {
    if (call.args[0].asString().find(fragment) == std::string::npos) continue;
    ++count;
    if (body) *body = call.args[1].asString();
  }
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzenv::setUp();
  static QuietDelegate delegate;
  static SLCUser user;
  static bool once = false;
  // The constants and the user are shared by all inputs, so they are prepared once. The custom map
  // turns on is_force_post_enabled before any loading starts.
  if (!once) {
    auto custom =
        KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"CustomConfig": {"is_force_post_enabled": 1}})"));
    TKGameConstants::sharedGameConstants()->populateCustomObj(custom.get());
    user.setUserKey("u1");
    once = true;
  }
  // The first byte is the selector, so an empty input has nothing to read, and size - 1 below
  // would wrap round.
  if (size == 0) return 0;
  const bool matching = (data[0] & 1) == 0;
  const std::string content(reinterpret_cast<const char*>(data + 1), size - 1);
  if (!fuzzenv::writeFile(TKGameState::getLocalFilePath(), data + 1, size - 1)) return 0;

  VGGameLoader* loader = VGGameLoader::sharedInstance();
  loader->resetGameLoader();
  MD5 md5;
  // The digest is taken over the same bytes that were written to the file, without the selector
  // byte. An input starting with 2 records it as matching, one starting with 3 does not.
  loader->setChecksumForLocalFile(
      matching ? std::string(md5.digestString(reinterpret_cast<const unsigned char*>(content.data()), content.size()))
               : std::string(32, '0'));
  TKGameState::sharedGameState()->resumePosting();
  loader->loadGameConfiguraion(&delegate);
  loader->setSocialUser(&user);
  // Resume at the connect step, as after a failed post of the file.
  loader->setLoaderState(kVGGameLoaderState_Connect);
  {
    // adopt takes over the new handler, and the block releases it before loading starts. The
    // failure is reported by hand, with the leftover-post tag, to bring the loader to the state
    // that follows a failed post.
    auto failedPost = KWRef<VGRequestHandler>::adopt(new VGRequestHandler(
        loader, "user/u1/gamestate", VGGameLoader::kTagLeftoverPost, kKWRequestMethodPost, false));
    loader->vgRequestFailed(failedPost.get(), 6);
  }
  loader->startLoading(&delegate);

  std::string body;
  // The connect address contains the first fragment too, so its fetches are taken off: one post
  // and one connect give 2 - 1 = 1, a connect alone gives 1 - 1 = 0.
  const size_t posts = fetchesTo("user/u1/gamestate", &body) - fetchesTo("/gamestate?", nullptr);
  // The content goes through the same JSON reader to decide what to expect; a null result means it
  // is no map and must not be posted.
  auto asRead = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(content));
  if (matching && !content.empty() && asRead) {
    FUZZ_CHECK(posts == 1, "a matching file was not posted");
    auto posted = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(body));
    FUZZ_CHECK(posted && posted->getValueForKey("session_id") != nullptr, "the posted body lost the session");
  } else {
    FUZZ_CHECK(posts == 0, "a file that must not be posted was posted");
    FUZZ_CHECK(fetchesTo("/gamestate?", nullptr) == 1, "no connect request followed");
  }
  loader->resetGameLoader();
  fuzzenv::endInput();
  return 0;
}
