// KWHookCheck: lists the empty hooks of a table of hooks by name, so a test can show that the
// game filled in every one. Each table lists its members once with KW_HOOK.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct KWHookEntry {
  const char* name;
  bool set;
};

#define KW_HOOK(member) KWHookEntry{#member, static_cast<bool>(member)}

// Every member of a hook table is a std::function, all of one size, so a table whose member list
// misses a hook fails to build.
template <typename Table>
constexpr bool kwHookListIsComplete(size_t listed) {
  return sizeof(Table) == listed * sizeof(std::function<void()>);
}

template <size_t N>
std::vector<std::string> kwUnsetHooks(const char* table, const KWHookEntry (&entries)[N]) {
  std::vector<std::string> unset;
  for (const KWHookEntry& entry : entries) {
    if (!entry.set) unset.push_back(std::string(table) + "::" + entry.name);
  }
  return unset;
}
