// TKCustomClassLoader: registers the game's layout node loaders with the engine's shared
// node-loader library, once at start-up, before any layout document is read.
#pragma once

class TKCustomClassLoader {
 public:
  TKCustomClassLoader() = delete;

  // Here so far: the library's own views ("KWDialogView", "KWLoadingView", "KWIndicatorView")
  // and the label style ("TKLabelStyle").
  static void loadAllCCBCustomClasses();
};
