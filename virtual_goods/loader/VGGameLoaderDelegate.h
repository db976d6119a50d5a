// What the start-up loader reports to the game: the start of each step, the final success, the
// one failure of an attempt, and the parse of each store database.
#pragma once

#include <string>

#include "VGGameLoader.h"

class VGGameLoaderDelegate {
 public:
  virtual ~VGGameLoaderDelegate() = default;

  // The connect reply was loaded; the state is 6.
  virtual void gameLoaderSuccess(VGGameLoader* loader) = 0;
  // The message is display text; the code tells the step (see VGGameLoader::kFailure...).
  virtual void gameLoaderFailed(VGGameLoader* loader, const std::string& message, int code) = 0;
  virtual void gameLoaderProgress(VGGameLoader* loader, kVGGameLoaderState state) = 0;
  // Reads one store database into the catalogue; false stops the parse.
  virtual bool startStorePopulateForStore(int storeId) = 0;
};
