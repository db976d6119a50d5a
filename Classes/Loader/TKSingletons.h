// TKSingletons: the one list of the system's shared instances, lowest layer first. Each is made
// by its getter on first use; destroyAll tears them down in the reverse order, so none outlives
// one it may use, and the next getter call makes a fresh one. Tests reset through it.
#pragma once

class TKSingletons {
 public:
  // Makes every shared instance that is not made yet, in the list's order.
  static void createAll();
  // Tears every shared instance down, highest layer first.
  static void destroyAll();
  // The state of a fresh start between tests: every shared instance torn down.
  static void resetForTests() { destroyAll(); }
};
