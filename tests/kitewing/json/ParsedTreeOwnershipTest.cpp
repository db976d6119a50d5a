// A parsed tree lives in one arena: its values keep the usual ownership rules (retained parts
// outlive the root, values move into other maps, replaced and added values, release on other
// threads, weak handles), and the arena goes with the last of its values. Also the one-word map
// keys in their three forms, and the fuzz corpora read, printed and released part by part.
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLongLong.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapKey.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWTreeArena.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWWeak.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "tests/kitewing/core/Probe.h"
#include "tests/support/SourcePaths.h"

namespace {

// Keys longer than an entry holds (shared in the arena) next to short ones, a string longer than
// std::string keeps inline, numbers that get boxes of their own, and nested containers.
const char kFarm[] =
    R"({"farmObjects":[{"objectKey":"1_2_3","x":4,"startTime":1767225600123,"progress":0.25},)"
    R"({"objectKey":"1_2_4","x":5,"startTime":1767225600456,"progress":0.5}],)"
    R"("storageItems":{"2_1_1":12,"a product with a long name":3000},)"
    R"("user":{"name":"a farmer whose name is long","xp":123456}})";

KWRef<KWMap> parse(const std::string& text) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(text)); }

class ParsedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    baseline_ = KWTreeArena::bytesHeld();
    Probe::destroyed = 0;
  }
  // The arenas made since the test began still hold this much.
  size_t arenaBytes() const { return KWTreeArena::bytesHeld() - baseline_; }

  size_t baseline_ = 0;
};

TEST_F(ParsedTree, APartRetainedPastTheRootKeepsItsValuesThenTheArenaGoes) {
  KWRef<KWMap> root = parse(kFarm);
  ASSERT_NE(root, nullptr);
  EXPECT_GT(arenaBytes(), 0u);
  KWRef<KWMap> user = KWRef<KWMap>::retain(asKWMap(root->getValueForKey("user")));
  KWRef<KWArray> objects = KWRef<KWArray>::retain(asKWArray(root->getValueForKey("farmObjects")));
  root.reset();
  EXPECT_GT(arenaBytes(), 0u);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(user.get()), R"({"name":"a farmer whose name is long","xp":123456})");
  user.reset();
  ASSERT_EQ(objects->count(), 2);
  auto* second = asKWMap(objects->getValueAtIndex(1));
  EXPECT_EQ(second->getLongLongValueForKey("startTime", 0), 1767225600456);
  EXPECT_EQ(second->getStringValueForKey("objectKey", ""), "1_2_4");
  objects.reset();
  EXPECT_EQ(arenaBytes(), 0u);
}

TEST_F(ParsedTree, ValuesMovedIntoAnotherMapOutliveTheTreeUnderTheirOwnKeys) {
  KWRef<KWMap> kept = KWRef<KWMap>::adopt(new KWMap());
  {
    KWRef<KWMap> root = parse(kFarm);
    auto* storage = asKWMap(root->getValueForKey("storageItems"));
    for (const auto& [key, value] : *storage) kept->setKeyValue(key, value);
    kept->setKeyValue("user", root->getValueForKey("user"));
  }
  EXPECT_EQ(kept->getIntValueForKey("a product with a long name", 0), 3000);
  std::vector<std::string> keys;
  for (const auto& entry : *kept) keys.push_back(entry.first.str());
  EXPECT_EQ(keys, (std::vector<std::string>{"2_1_1", "a product with a long name", "user"}));
  EXPECT_EQ(KWJsonUtil::getStringFromMap(asKWMap(kept->getValueForKey("user"))),
            R"({"name":"a farmer whose name is long","xp":123456})");
  EXPECT_GT(arenaBytes(), 0u);
  kept.reset();
  EXPECT_EQ(arenaBytes(), 0u);
}

// A release goes through values of other trees and back into its own: a part of one tree held by
// a part of another, held in turn by the first. Each arena goes with its own last value.
TEST_F(ParsedTree, TreesHoldingEachOthersPartsGoWithTheirLastValues) {
  KWRef<KWMap> first = parse(kFarm);
  KWWeak<KWObject> user = first->getValueForKey("user");
  {
    KWRef<KWMap> second = parse(kFarm);
    auto* storage = asKWMap(second->getValueForKey("storageItems"));
    storage->setKeyValue("from the first", user.get());
    first->setKeyValue("from the second", storage);
    first->deleteValueForKey("user");
  }
  EXPECT_NE(user.get(), nullptr);
  const size_t bothTrees = arenaBytes();
  KWRef<KWMap> other = parse(kFarm);
  other->setKeyValue("first", first.get());
  first.reset();
  EXPECT_EQ(2 * arenaBytes(), 3 * bothTrees);  // all three trees
  other.reset();
  EXPECT_EQ(user.get(), nullptr);
  EXPECT_EQ(arenaBytes(), 0u);
}

// Changes past the storage the arena lent move it to the heap; values added from the heap are
// released with the tree; a replaced or deleted tree value goes at once unless held elsewhere.
TEST_F(ParsedTree, ChangedAfterTheParseItStillOwnsWhatItHolds) {
  KWRef<KWMap> root = parse(kFarm);
  auto* user = asKWMap(root->getValueForKey("user"));
  KWWeak<KWObject> oldName = user->getValueForKey("name");
  KWRef<KWObject> oldXp = KWRef<KWObject>::retain(user->getValueForKey("xp"));
  user->setKeyValue("name", KWMakeRef<KWString>("another farmer").get());
  EXPECT_EQ(oldName.get(), nullptr);
  for (int i = 0; i < 20; ++i) user->setKeyValue("an added key number " + std::to_string(i), KWMakeRef<Probe>().get());
  user->deleteValueForKey("xp");
  EXPECT_EQ(oldXp->getRetainCount(), 1);
  EXPECT_EQ(user->count(), 21);
  EXPECT_EQ(user->getStringValueForKey("name", ""), "another farmer");

  auto* objects = asKWArray(root->getValueForKey("farmObjects"));
  KWWeak<KWObject> first = objects->getValueAtIndex(0);
  objects->replaceValueAtIndex(0, KWMakeRef<Probe>().get());
  EXPECT_EQ(first.get(), nullptr);
  for (int i = 0; i < 10; ++i) objects->insertValueAtIndex(1, KWMakeRef<Probe>().get());
  objects->deleteValueAtIndex(objects->count() - 1);
  EXPECT_EQ(objects->count(), 11);

  EXPECT_EQ(Probe::destroyed, 0);
  root.reset();
  EXPECT_EQ(Probe::destroyed, 31);
  EXPECT_GT(arenaBytes(), 0u);  // the xp box is still held
  oldXp.reset();
  EXPECT_EQ(arenaBytes(), 0u);
}

TEST_F(ParsedTree, WeakHandlesToItsValuesReadNullOnceEachGoes) {
  KWRef<KWMap> root = parse(kFarm);
  auto* user = asKWMap(root->getValueForKey("user"));
  KWWeak<KWMap> watchedUser = user;
  KWWeak<KWObject> watchedName = user->getValueForKey("name");
  KWRef<KWObject> name = watchedName.lock();
  root.reset();
  EXPECT_EQ(watchedUser.get(), nullptr);
  EXPECT_EQ(watchedUser.lock(), nullptr);
  ASSERT_NE(watchedName.get(), nullptr);
  EXPECT_EQ(watchedName->toStr(), "a farmer whose name is long");
  name.reset();
  EXPECT_EQ(watchedName.get(), nullptr);
  EXPECT_EQ(arenaBytes(), 0u);
}

// Trees read on one thread, their parts released on two others at once: the arena's count of
// living values must not lose a release, or its chunks would stay. A plain count is not guarded,
// so no value is released on two threads: a tree goes whole with its root on one of them, or its
// root goes here and its parts go on both.
TEST_F(ParsedTree, PartsReleasedOnOtherThreadsAtOnceFreeTheArenaExactlyOnce) {
  constexpr int kTrees = 200;
  std::vector<KWObject*> left, right;
  for (int i = 0; i < kTrees; ++i) {
    KWRef<KWMap> root = parse(kFarm);
    if (i % 2 == 0) {
      (i % 4 == 0 ? left : right).push_back(root.release());
      continue;
    }
    for (const auto& [key, value] : *root) {
      value->retain();
      (key < std::string_view("storageItems") ? left : right).push_back(value);
    }
  }
  EXPECT_GT(arenaBytes(), 0u);
  auto releaseAll = [](std::vector<KWObject*>* values) {
    for (KWObject* value : *values) value->release();
  };
  std::thread a(releaseAll, &left);
  std::thread b(releaseAll, &right);
  a.join();
  b.join();
  EXPECT_EQ(arenaBytes(), 0u);
}

// The same with every part watched as well: the handles read null once their values went on
// the other threads, and the watched values still find their arena. The roots go here.
// Large trees go and come back in turn, on two threads: the chunks one leaves are kept (up to a
// bound) and carved again by the next, whose values read as their own text, never a trace of the
// tree before; a kept chunk counts as held by no arena.
TEST_F(ParsedTree, ChunksLeftByALargeTreeServeTheNextOneClean) {
  const auto farmOf = [](int objects, const std::string& label) {
    std::string text = "{\"objects\":[";
    for (int i = 0; i < objects; ++i) {
      text += (i ? "," : "") + std::string("{\"id\":") + std::to_string(100000 + i) + ",\"label\":\"" + label +
              std::to_string(i) + " with a name past the inline size\",\"progress\":" + std::to_string(i) + ".5}";
    }
    return text + "]}";
  };
  const std::string first = farmOf(20000, "first"), second = farmOf(20000, "second");
  const auto check = [&](const std::string& text, const std::string& label) {
    KWRef<KWMap> root = parse(text);
    ASSERT_NE(root, nullptr);
    KWArray* objects = asKWArray(root->getValueForKey("objects"));
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->count(), 20000);
    for (int i : {0, 1, 9999, 19999}) {
      auto* object = asKWMap(objects->getValueAtIndex(i));
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->getLongLongValueForKey("id", 0), 100000 + i);
      EXPECT_EQ(object->getStringValueForKey("label", ""), label + std::to_string(i) + " with a name past the inline size");
      EXPECT_EQ(object->getDoubleValueForKey("progress", 0), i + 0.5);
      EXPECT_EQ(object->count(), 3);
    }
  };
  check(first, "first");
  EXPECT_EQ(arenaBytes(), 0u);
  const size_t spare = KWTreeArena::spareChunks();
  EXPECT_GT(spare, 0u);
  std::thread other([&] {
    check(second, "second");
    check(first, "first");
  });
  other.join();
  check(second, "second");
  EXPECT_EQ(arenaBytes(), 0u);
  EXPECT_EQ(KWTreeArena::spareChunks(), spare);
}

TEST_F(ParsedTree, WatchedPartsReleasedOnTwoThreadsReadNullAndFreeTheArena) {
  constexpr int kTrees = 100;
  std::vector<KWObject*> sides[2];
  std::vector<KWWeak<KWObject>> handles;
  for (int i = 0; i < kTrees; ++i) {
    KWRef<KWMap> root = parse(kFarm);
    int side = 0;
    for (const auto& entry : *root) {
      KWObject* value = entry.second;
      handles.emplace_back(value);
      value->retain();
      sides[side ^= 1].push_back(value);
    }
    handles.emplace_back(root.get());
  }
  auto releaseAll = [](std::vector<KWObject*>* values) {
    for (KWObject* value : *values) value->release();
  };
  std::thread a(releaseAll, &sides[0]);
  std::thread b(releaseAll, &sides[1]);
  a.join();
  b.join();
  for (const auto& handle : handles) EXPECT_EQ(handle.get(), nullptr);
  EXPECT_EQ(arenaBytes(), 0u);
}

// A value that watches itself as it is made, as a delegate that registers itself does.
struct SelfWatching : Probe {
  SelfWatching() : self(this) {}
  KWWeak<SelfWatching> self;
};

TEST_F(ParsedTree, AValueWatchedWhileItIsMadeKeepsItsArenaAndItsHandles) {
  KWTreeArena* arena = KWTreeArena::create(64);
  auto* value = arena->make<SelfWatching>();
  KWWeak<SelfWatching> outside = value;
  arena->done();
  EXPECT_EQ(outside.get(), value);
  value->release();
  EXPECT_EQ(Probe::destroyed, 1);
  EXPECT_EQ(outside.get(), nullptr);
  EXPECT_EQ(arenaBytes(), 0u);
}

TEST_F(ParsedTree, ARefusedOrScalarTextLeavesNoArena) {
  for (const char* text : {R"({"a":[1,2,{"longer key":"text"}],"b":)", R"({"a":1,"a":"twice, the last wins"})",
                           R"("just a text")", R"([{"an array":"for a map"}])", "{\"a\":\"\\q\ttab\"}"}) {
    KWRef<KWMap> map = parse(text);
    map.reset();
    EXPECT_EQ(arenaBytes(), 0u) << text;
  }
  EXPECT_EQ(parse(R"({"a":1,"a":"twice, the last wins"})")->getStringValueForKey("a", ""), "twice, the last wins");
  EXPECT_EQ(arenaBytes(), 0u);
}

// ---- keys ----

TEST(MapKey, EveryLengthReadsBackAndOrdersAsItsBytes) {
  const std::string kTexts[] = {"",        "a",       "abcdef",   "abcdefg",          std::string("a\0b", 3),
                                "abcdeg",  "\xff",    "abcdefgh", std::string(15, 'x'), std::string(16, 'x'),
                                "1_1_10",  "1_1_2",   "B",        std::string(300, 'k')};
  std::vector<KWMapKey> keys;
  for (const std::string& text : kTexts) {
    KWMapKey key(text);
    EXPECT_EQ(key.view(), text);
    EXPECT_EQ(std::string(key.c_str()), text.substr(0, text.find('\0')));
    EXPECT_EQ(key.c_str()[text.size()], '\0');
    KWMapKey copy = key;
    EXPECT_EQ(copy, key);
    keys.push_back(std::move(copy));
  }
  for (size_t i = 0; i < keys.size(); ++i) {
    for (size_t j = 0; j < keys.size(); ++j) {
      EXPECT_EQ(keys[i] < keys[j], kTexts[i] < kTexts[j]) << i << " " << j;
      EXPECT_EQ(keys[i] == keys[j], kTexts[i] == kTexts[j]) << i << " " << j;
    }
  }
}

TEST_F(ParsedTree, KeysCopiedOutOfATreeOutliveIt) {
  std::vector<KWMapKey> copies;
  {
    KWRef<KWMap> root = parse(kFarm);
    for (const auto& entry : *asKWMap(root->getValueForKey("storageItems"))) copies.push_back(entry.first);
    KWRef<KWArray> keys = KWRef<KWArray>::adopt(root->getAllKeysN());
    EXPECT_EQ(keys->getStringValueAtIndex(1, ""), "storageItems");
  }
  EXPECT_EQ(arenaBytes(), 0u);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[1].view(), "a product with a long name");
}

// ---- the fuzz corpora ----

std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  const std::string root = std::string(FARM_SOURCE_DIR) + "/fuzz/corpus/";
  DIR* folders = opendir(root.c_str());
  if (folders == nullptr) return files;
  while (dirent* folder = readdir(folders)) {
    if (folder->d_name[0] == '.') continue;
    const std::string dir = root + folder->d_name + "/";
    DIR* inside = opendir(dir.c_str());
    if (inside == nullptr) continue;
    while (dirent* file = readdir(inside)) {
      if (file->d_name[0] != '.') files.push_back(dir + file->d_name);
    }
    closedir(inside);
  }
  closedir(folders);
  std::sort(files.begin(), files.end());
  return files;
}

// Every corpus input, read as a map and as an array: what was read prints to text that reads
// again, and its parts, released in a shuffled order, leave no arena behind.
TEST_F(ParsedTree, FuzzCorporaReadPrintAndReleaseInAnyOrder) {
  const std::vector<std::string> files = corpusFiles();
  ASSERT_FALSE(files.empty());
  std::mt19937 shuffle(7);
  for (const std::string& path : files) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    KWRef<KWArray> array = KWRef<KWArray>::adopt(KWJsonUtil::createKWArrayFromString(text.str()));
    KWRef<KWMap> map = parse(text.str());
    if (map != nullptr) {
      EXPECT_NE(parse(KWJsonUtil::getStringFromMap(map.get())), nullptr) << path;
    }
    std::vector<KWRef<KWObject>> parts;
    for (KWCollection* tree : {static_cast<KWCollection*>(map.get()), static_cast<KWCollection*>(array.get())}) {
      if (tree == nullptr) continue;
      parts.push_back(KWRef<KWObject>::retain(tree));
      if (auto* m = asKWMap(tree)) {
        for (const auto& entry : *m) parts.push_back(KWRef<KWObject>::retain(entry.second));
      } else {
        for (KWObject* element : *asKWArray(tree)) parts.push_back(KWRef<KWObject>::retain(element));
      }
    }
    map.reset();
    array.reset();
    std::shuffle(parts.begin(), parts.end(), shuffle);
    parts.clear();
    EXPECT_EQ(arenaBytes(), 0u) << path;
  }
}

}  // namespace
