// TKShopScene: the build shop panel that slides in under the HUD. Here so far: the panel opened
// on a tab, shown, hidden and removed, with the selected tab and the item it was asked to
// scroll to; not built yet: its layout document ("ShopScene.ccbi"), tabs, cells, counts, the
// slide timelines and dragging items onto the farm.
#pragma once

#include <string>

#include "AnimationNode.h"
#include "engine/Layer.h"

class TKShopScene : public engine::Layer, public AnimationNode {
 public:
  // A new panel (autoreleased) opened on the tab, or none.
  static TKShopScene* getInstance(int category);
  static TKShopScene* create();
  bool init() override;

  // Shows the panel, or hides it and, when asked, takes it off its parent.
  void showShopPanel(bool show, bool removeWhenHidden);
  void refreshTab() {}
  int getSelectedTab() const { return m_selectedTab; }
  void setTabSelected(int category, bool) { m_selectedTab = category; }
  void hideAllShopTabCountForTab() {}
  void scrollToSpecificItem(const std::string& itemKey) { m_scrolledTo = itemKey; }
  const std::string& getScrolledToItem() const { return m_scrolledTo; }
  void tabsMenuSetEnabled(int mode) { m_tabsMode = mode; }
  int getTabsMode() const { return m_tabsMode; }

  // Nothing runs a timeline of this panel yet.
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  int m_selectedTab = 0;
  int m_tabsMode = 0;
  std::string m_scrolledTo;
};
