// TKTreeUI: a fruit tree's animated node ("tree.ccbi" in the tree's folder) with the timelines
// "tree<n>", "grown", "tap_<sequence>" and "remove". The ends of its timelines go to its
// delegate, the tree's sprite.
#pragma once

#include <string>

#include "TKLayoutAnimationNode.h"
#include "KitewingSuite/DialogUI/KWLayoutMembers.h"
#include "platform/engine/Ref.h"

class TKUITree;

class TKTreeUI : public TKLayoutAnimationNode, public KWLayoutMembers {
 public:
  static TKTreeUI* getInstance(const std::string& filePath, const std::string& folder);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKTreeUI* create();
  ~TKTreeUI() override;
  bool init() override;

  // The tree's sprite, not retained: it owns this node and clears it before it goes.
  void setDelegate(TKUITree* delegate);
  TKUITree* getDelegate() const { return m_delegate.get(); }
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  engine::WeakPtr<TKUITree> m_delegate;  // the farm sprite showing this node
};
