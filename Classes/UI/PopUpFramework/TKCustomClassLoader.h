// TKCustomClassLoader: registers the game's layout node loaders with the engine's shared
// node-loader library, once at start-up, before any layout document is read.
#pragma once

#include <cstddef>

#include "platform/engine/Forward.h"

class TKCustomClassLoader {
 public:
  TKCustomClassLoader() = delete;

  // One row: the class name layout documents carry and the factory of its loader.
  struct Registration {
    const char* className;  // a literal
    engine::NodeLoader* (*loader)();
  };
  // The rows, in registration order.
  static const Registration kRegistrations[];
  static const size_t kRegistrationCount;

  // Registers every row; checks and reports nothing.
  static void loadAllCCBCustomClasses();
};
