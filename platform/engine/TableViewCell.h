// A row of a table view: a node with the index it shows, or -1 while it waits for reuse.
#pragma once

#include "platform/engine/Node.h"

namespace engine {

class TableViewCell : public Node {
 public:
  static constexpr int kInvalidIndex = -1;

  static TableViewCell* create();
  int getIdx() const { return idx_; }
  void setIdx(int idx) { idx_ = idx; }
  // Forgets the index.
  void reset() { idx_ = kInvalidIndex; }

 private:
  int idx_ = kInvalidIndex;
};

}  // namespace engine
