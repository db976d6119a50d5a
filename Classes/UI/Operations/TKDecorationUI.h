// TKDecorationUI: the animation node of an animated decoration, read from its layout document
// ("decoration1.ccbi" in the item's folder) with the timelines "normal" and "bubble". It tells its
// delegate, the decoration's sprite, when a timeline ends.
#pragma once

#include <string>

#include "Classes/Farm/TKLayoutAnimationNode.h"
#include "platform/engine/Ref.h"

class TKUIDecoration;

class TKDecorationUI : public TKLayoutAnimationNode {
 public:
  // An autoreleased node holding the document read with rootPath as its resource folder; with
  // no readable document the node is empty and runs nothing.
  static TKDecorationUI* getInstance(const std::string& filePath, const std::string& rootPath);
  // A new, initialised node (autoreleased), or none: what the layout reader makes.
  static TKDecorationUI* create();
  TKDecorationUI() = default;
  ~TKDecorationUI() override;
  bool init() override;

  void setDelegate(TKUIDecoration* delegate);
  void completedAnimationSequenceNamed(const char* name) override;

 private:
  engine::WeakPtr<TKUIDecoration> m_delegate;  // the farm sprite showing this node
};
