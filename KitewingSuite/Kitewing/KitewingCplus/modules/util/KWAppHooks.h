// KWAppHooks: the few questions the library asks of the game above it (loading tips, screen
// fitting, the game's name, the partner store, the server reply check). The game fills them in
// when the library loads; an empty hook gives the neutral answer noted beside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

class KWArray;
namespace engine {
class LabelTTF;
class Node;
}  // namespace engine

struct KWAppHooks {
  // The tips the loading view picks from (none: no tip).
  std::function<KWArray*()> loadingTips;
  // Scale a view to the whole screen, or to the design size (none: left as it is).
  std::function<void(engine::Node*)> fitFullScreen;
  std::function<void(engine::Node*)> fitExact;
  // Fit a label's font between two sizes (none: left as it is).
  std::function<void(engine::LabelTTF*, float, float)> fitLabelFont;
  // The game's name in mail texts (none: empty).
  std::function<std::string()> gameName;
  // Purchases go through the partner store when it answers true (none: the platform store).
  std::function<bool()> partnerPurchases;
  std::function<void(const std::string&)> partnerBuy;
  std::function<void()> partnerRemovePending;
  std::function<void()> partnerConsumePending;
  // Whether a fetched reply carries the server's hash (none: refused).
  std::function<bool(const char*, const std::string&)> isReplyAuthentic;

  static KWAppHooks& shared();
  // The names of the hooks left empty ("KWAppHooks::name").
  std::vector<std::string> unsetHooks() const;
};
