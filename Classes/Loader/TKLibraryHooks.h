// TKLibraryHooks: fills in the hooks of the layers below the game (the in-house library's, the
// start-up loader's and the analytics switches) with the game's answers. It runs when the library loads, so the app, the
// host and the tests all see the same hooks.
#pragma once

class TKLibraryHooks {
 public:
  static void install();
};
