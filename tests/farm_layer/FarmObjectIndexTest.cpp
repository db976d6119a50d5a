// The farm layer's index of children by place: which children a rectangle finds, across cell
// edges and negative coordinates, after moves and removals, in drawing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Classes/Farm/TKFarmObjectIndex.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

namespace {

using engine::Node;
using engine::Point;
using engine::Rect;
using engine::RefPtr;

constexpr float kCell = TKFarmObjectIndex::kCellSize;

class FarmObjectIndexTest : public ::testing::Test {
 protected:
  // A child of the holder (which gives it its drawing order) at the point, filed as placed.
  Node* child(int z = 0) {
    nodes.push_back(RefPtr<Node>::adopt(new Node()));
    holder->addChild(nodes.back().get(), z);
    return nodes.back().get();
  }
  Node* placed(Point at, int z = 0) {
    Node* node = child(z);
    node->setPosition(at);
    index.addPlaced(node, engine::Size(10, 10));
    return node;
  }
  std::vector<Node*> found(const Rect& area) {
    std::vector<Node*> out;
    index.collect(area, &out);
    return out;
  }
  std::set<Node*> foundSet(const Rect& area) {
    std::vector<Node*> out = found(area);
    return std::set<Node*>(out.begin(), out.end());
  }

  RefPtr<Node> holder = RefPtr<Node>::adopt(new Node());
  std::vector<RefPtr<Node>> nodes;
  TKFarmObjectIndex index;
};

TEST_F(FarmObjectIndexTest, ARectangleFindsThePlacedChildrenInsideItAndTheAlwaysWalkedOnes) {
  Node* left = placed(Point(-5, 10));
  Node* right = placed(Point(5, 10));
  Node* edge = placed(Point(kCell, kCell));
  Node* far = placed(Point(40 * kCell, -30 * kCell));
  Node* lost = placed(Point(std::numeric_limits<float>::quiet_NaN(), 0));
  Node* always = child();
  index.addAlways(always);
  struct Case {
    const char* why;
    Rect area;
    std::set<Node*> expected;
  };
  const Case cases[] = {
      {"left of zero only", Rect(-10, 0, 9, 20), {left, lost, always}},
      {"right of zero only", Rect(1, 0, 9, 20), {right, lost, always}},
      {"across zero", Rect(-10, 0, 20, 20), {left, right, lost, always}},
      {"an edge on a cell corner counts", Rect(kCell - 20, kCell - 20, 20, 20), {edge, lost, always}},
      {"nothing placed there", Rect(10 * kCell, 10 * kCell, 5, 5), {lost, always}},
      {"a far cell", Rect(40 * kCell - 1, -30 * kCell - 1, 2, 2), {far, lost, always}},
      {"wider than all the cells filled", Rect(-1e9f, -1e9f, 2e9f, 2e9f), {left, right, edge, far, lost, always}},
  };
  for (const Case& c : cases) EXPECT_EQ(foundSet(c.area), c.expected) << c.why;
}

TEST_F(FarmObjectIndexTest, MovesAndRemovalsKeepEveryCellRight) {
  const Rect home(0, 0, kCell - 1, kCell - 1), away(5 * kCell, 5 * kCell, kCell - 1, kCell - 1);
  // Three in one cell: removing the first swaps the last into its place.
  Node* a = placed(Point(10, 10));
  Node* b = placed(Point(20, 20));
  Node* c = placed(Point(30, 30));
  EXPECT_EQ(foundSet(home), (std::set<Node*>{a, b, c}));
  index.remove(a);
  c->setPosition(Point(5 * kCell + 10, 5 * kCell + 10));
  index.moved(c, engine::Size(10, 10));
  EXPECT_EQ(foundSet(home), (std::set<Node*>{b}));
  EXPECT_EQ(foundSet(away), (std::set<Node*>{c}));

  // Within its cell but out of the rectangle asked a moment ago: the same question sees the move.
  b->setPosition(Point(kCell - 0.5f, 10));
  index.moved(b, engine::Size(10, 10));
  EXPECT_TRUE(foundSet(home).empty());

  index.remove(c);
  index.remove(c);
  EXPECT_TRUE(foundSet(away).empty());
  EXPECT_EQ(index.size(), 1u);
  EXPECT_FALSE(index.isPlaced(a));
  EXPECT_TRUE(index.isPlaced(b));
}

// Filing grows past the room reserved, and removals in any order leave every other child found.
TEST_F(FarmObjectIndexTest, ManyChildrenPastTheReservedRoomStayFoundThroughRemovals) {
  index.reserve(2);
  std::vector<Node*> row;
  for (int i = 0; i < 300; ++i) row.push_back(placed(Point((i % 60) * kCell * 0.5f, (i / 60) * 10.0f)));
  Node* always = child();
  index.addAlways(always);
  ASSERT_EQ(index.size(), 301u);
  const Rect all(-1, -1, 30 * kCell + 1, 60);
  std::set<Node*> expected(row.begin(), row.end());
  expected.insert(always);
  EXPECT_EQ(foundSet(all), expected);

  for (size_t i = 0; i < row.size(); i += 3) {
    index.remove(row[i]);
    expected.erase(row[i]);
  }
  index.remove(always);
  expected.erase(always);
  EXPECT_EQ(index.size(), expected.size());
  EXPECT_EQ(foundSet(all), expected);
  for (size_t i = 0; i < row.size(); ++i) EXPECT_EQ(index.isPlaced(row[i]), i % 3 != 0) << i;
  index.addPlaced(row[0], engine::Size(10, 10));
  EXPECT_TRUE(index.isPlaced(row[0]));
}

TEST_F(FarmObjectIndexTest, TheAnswerIsInDrawingOrder) {
  Node* high = placed(Point(10, 10), 5);
  Node* low = placed(Point(900, 10), -3);
  Node* laterSameZ = placed(Point(20, 10), 5);
  Node* always = child(0);
  index.addAlways(always);
  holder->reorderChild(high, 5);  // reordering makes it the later of equal z
  EXPECT_EQ(found(Rect(0, 0, 1000, 100)), (std::vector<Node*>{low, always, laterSameZ, high}));
}

TEST_F(FarmObjectIndexTest, TheLargestExtentOnlyGrows) {
  Node* node = placed(Point(0, 0));
  index.moved(node, engine::Size(40, 300));
  index.extentChanged(engine::Size(20, std::numeric_limits<float>::infinity()));
  index.moved(node, engine::Size(5, 5));
  EXPECT_EQ(index.largestExtent().width, 40);
  EXPECT_EQ(index.largestExtent().height, 300);
}

}  // namespace
