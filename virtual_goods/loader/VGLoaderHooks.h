// VGLoaderHooks: what the start-up loader and its handlers ask of the game above them (the
// loading bar's progress, the store digests, the server's switches, the game state's file).
// The game fills them in when the library loads; an empty hook gives the answer noted beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct VGLoaderHooks {
  // The loading bar's value for analytics records (none: 0).
  std::function<float()> loadingProgress;
  // After a parse: check every store database against its stored digest, or store the digests
  // of the databases just downloaded (none: nothing).
  std::function<void()> verifyStoreDigests;
  std::function<void()> storeStoreDigests;
  // The server's switches from the configuration reply (none: off).
  std::function<bool()> revMobEnabled;
  std::function<bool()> growMobileEnabled;
  std::function<bool()> forcePostEnabled;
  // The session id sent with a leftover game-state post (none: 0).
  std::function<int32_t()> sessionId;
  // Whether the game has stopped posting its state (none: no), and the removal of the posted
  // local game-state file (none: nothing).
  std::function<bool()> postingDisabled;
  std::function<void()> deleteLocalGameState;

  static VGLoaderHooks& shared();
  // The names of the hooks left empty ("VGLoaderHooks::name").
  std::vector<std::string> unsetHooks() const;

  // Each hook's answer, or its neutral one when empty.
  static float progress();
  static bool enabled(const std::function<bool()>& hook) { return hook && hook(); }
  static void run(const std::function<void()>& hook) {
    if (hook) hook();
  }
};
