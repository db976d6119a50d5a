// TKUIExpansion: the farm sprite of a plot of locked land, drawn with its own extra drawing order
// (0 at load) so that it sorts below the objects around it. It shows nothing itself; its stones
// are drawn around it. A tap tells the player why the land stays locked or opens the unlock
// popup; confirming that popup unlocks it.
#pragma once

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "TKUIObject.h"

class KWMap;
class TKExpansion;
class TKVGExpansionItem;

class TKUIExpansion : public TKUIObject {
 public:
  // The requirement map's entry that names the land.
  static constexpr const char* kExpansionKey = "expansion_key";

  TKUIExpansion(TKObject* model, const engine::Point& position, unsigned extraZ);
  ~TKUIExpansion() override;

  void resourceNeededCallback(bool bought, int gemsPaid) override;
  bool getIsMovable() override { return false; }
  // Unlockable: the level is known and the player has reached it.
  bool getIsDeletable() override;
  bool getIsRotatable() override { return false; }
  // The tap rule; always true.
  bool handelClickOnObject() override;

  bool isConnectedWithFarm();
  // Unlocks the land when it may be unlocked and every needed item is in storage: the items are
  // consumed, the stones, model, cells and sprite go and the removal is recorded. False (nothing
  // changes) otherwise.
  bool removeExpansion();
  void removeStoneBorder();

  // item key -> needed count, plus "expansion_key" -> the land's key; null before the first
  // accepted tap (lent).
  KWMap* getRequirementMap() const { return m_requirements.get(); }

 private:
  TKExpansion* getExpansion() const;
  TKVGExpansionItem* getItem() const;
  void showMessage(const std::string& text);

  KWRef<KWMap> m_requirements;
  bool m_ringDrawn = false;
};
