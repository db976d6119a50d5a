// The farm object base model: the ordered server read, the change, log and JSON forms (texts that
// could break a JSON document included), and the footprint, type and picture from the catalogue.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameStateFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "Classes/Backend/Models/TKAnimal.h"
#include "Classes/Backend/Models/TKMaker.h"
#include "Classes/Backend/Models/TKObject.h"
#include "Classes/Backend/Models/TKPllowPatch.h"
#include "platform/engine/Ref.h"
#include "platform/engine/String.h"

namespace {

using gamestatetests::GameStateTest;

// Checks how a TKObject is filled from a server map, written out as maps or as open JSON, and
// looked up in the catalogue by its store key. The populate and form tests work on bare objects,
// while the catalogue tests use a fixture that reads the rows first. parse() turns JSON text into
// a map owned by the returned KWRef. Picture paths come back as boxed strings tied to the
// autorelease pool, so a test has to finish with the text before it clears the pool.
KWRef<KWMap> parse(const std::string& json) { return KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(json)); }

// What was read before the bad key stays in the object, and the fields after it keep their
// defaults. Without pos_x, for example, the client id and store key are set, but the location
// stays at -1, -1 although pos_y is 30. A coordinate of -1 is refused like a missing one, while
// 12.0 and the text "30" are accepted as numbers.
TEST(TKObjectPopulate, ReadsTheFourKeysInOrderAndStopsAtTheFirstBadOne) {
  struct Case {
    const char* json;
    bool ok;
    const char* clientId;
    const char* storeKey;
    GridPoint location;
  } cases[] = {
      {R"({"cid":"7","meta_id":"1_4_1","pos_x":12,"pos_y":30})", true, "7", "1_4_1", {12, 30}},
      {R"({"cid":"7","meta_id":"1_4_1","pos_x":0,"pos_y":0})", true, "7", "1_4_1", {0, 0}},  // 0 is a cell
      {R"({"cid":"7","meta_id":"1_4_1","pos_x":12.0,"pos_y":"30"})", true, "7", "1_4_1", {12, 30}},
      {R"({"cid":"7","meta_id":"1_4_1","pos_x":12,"pos_y":-1})", false, "7", "1_4_1", {12, -1}},
      {R"({"cid":"7","meta_id":"1_4_1","pos_x":12})", false, "7", "1_4_1", {12, -1}},
      {R"({"cid":"7","meta_id":"1_4_1","pos_y":30})", false, "7", "1_4_1", {-1, -1}},
      {R"({"cid":"7","meta_id":"","pos_x":12,"pos_y":30})", false, "7", "", {-1, -1}},
      {R"({"cid":"7","meta_id":5,"pos_x":12,"pos_y":30})", false, "7", "", {-1, -1}},  // not a text
      {R"({"meta_id":"1_4_1","pos_x":12,"pos_y":30})", false, "", "", {-1, -1}},
      {R"({"cid":"","meta_id":"1_4_1","pos_x":12,"pos_y":30})", false, "", "", {-1, -1}},
  };
  for (const Case& c : cases) {
    // A new object for each row, since a refused read leaves part of its values behind.
    KWRef<TKObject> object = KWMakeRef<TKObject>();
    KWRef<KWMap> map = parse(c.json);
    EXPECT_EQ(object->populate(map.get()), c.ok) << c.json;
    EXPECT_EQ(object->getClientId(), c.clientId) << c.json;
    EXPECT_EQ(object->getStoreKey(), c.storeKey) << c.json;
    EXPECT_EQ(object->getLocation(), c.location) << c.json;
  }
  KWRef<TKObject> object = KWMakeRef<TKObject>();
  // A null map is refused like a bad one.
  EXPECT_FALSE(object->populate(nullptr));
}

TEST(TKObjectForms, ChangeMapLogMapAndJson) {
  KWRef<TKObject> object = KWMakeRef<TKObject>("7", makeGridPoint(12, 30), "1_4_1", kObjectTypeDecoration);
  // getMapR passes one reference to the caller, so it is adopted; the count of 1 below confirms
  // that no other is left.
  KWRef<KWMap> change = KWRef<KWMap>::adopt(object->getMapR());
  EXPECT_EQ(change->getRetainCount(), 1);
  EXPECT_EQ(KWJsonUtil::getStringFromMap(change.get()), R"({"cid":"7","meta_id":"1_4_1","pos_x":12,"pos_y":30})");
  KWRef<KWMap> log = KWRef<KWMap>::adopt(object->getLogMapR());
  // The log form carries the store key alone, without client id or position.
  EXPECT_EQ(KWJsonUtil::getStringFromMap(log.get()), R"({"meta_id":"1_4_1"})");
  // Left open for a kind's own members.
  EXPECT_EQ(object->getAsJSON(), R"({"cid":"7","meta_id":"1_4_1","pos_x":12,"pos_y":30)");

  // A default-constructed object writes where it stands: nowhere yet.
  KWRef<TKObject> blank = KWMakeRef<TKObject>();
  EXPECT_EQ(blank->getAsJSON(), R"({"cid":"","meta_id":"","pos_x":-1,"pos_y":-1)");
}

TEST(TKObjectForms, TextsFromTheServerCannotBreakTheJson) {
  // Written without escaping, this id would end its text early, add a second pos_x of 99, and use
  // its last backslash to swallow the closing quote.
  const std::string clientId = "u1\",\"pos_x\":99,\"x\":\"\\";
  // The backslash before the quote catches an escaper that handles quotes only: it would write two
  // backslashes and a quote, and that quote would end the text. The line break may not stand raw
  // in a JSON text either.
  const std::string storeKey = "1_4_1\\\"}\n";
  // Built by hand rather than parsed, so the texts reach populate exactly as written above.
  KWRef<KWMap> server = KWMakeRef<KWMap>();
  server->setKeyValue("cid", KWMakeRef<KWString>(clientId).get());
  server->setKeyValue("meta_id", KWMakeRef<KWString>(storeKey).get());
  server->setKeyValue("pos_x", KWMakeRef<KWInt>(3).get());
  server->setKeyValue("pos_y", KWMakeRef<KWInt>(4).get());
  KWRef<TKObject> object = KWMakeRef<TKObject>();
  ASSERT_TRUE(object->populate(server.get()));

  // getAsJSON leaves the object open, so the closing brace is added before parsing.
  KWRef<KWMap> back = parse(object->getAsJSON() + "}");
  ASSERT_TRUE(back);
  // Exactly four members means the texts smuggled in no key of their own. The defaults below
  // differ from the expected values, so a lost key cannot pass.
  EXPECT_EQ(back->count(), 4);
  EXPECT_EQ(back->getStringValueForKey("cid", "?"), clientId);
  EXPECT_EQ(back->getStringValueForKey("meta_id", "?"), storeKey);
  EXPECT_EQ(back->getIntValueForKey("pos_x", 0), 3);
  EXPECT_EQ(back->getIntValueForKey("pos_y", 0), 4);
}

// The catalogue is read after the base set-up, so rows such as 1_1_1 are in place when a test body
// starts.
class TKObjectCatalogueTest : public GameStateTest {
 protected:
  void SetUp() override {
    GameStateTest::SetUp();
    readCatalogue();
  }
};

// The stored type decides which kind of row getSize looks for, and a missing row or one of another
// kind falls back to one cell. So 1_8_1 is 2 by 1 as an obstacle or expansion, but 1 by 1 as a
// decoration.
TEST_F(TKObjectCatalogueTest, FootprintFollowsTheStoredTypeAndTheRowKind) {
  struct Case {
    const char* key;
    tk_kObjectType storedType;
    GridSize size;
  } cases[] = {
      {"1_1_1", kObjectTypeDecoration, {2, 3}},  // a grid product row
      {"1_1_1", kObjectTypeAnimal, {1, 1}},      // animals and mystery boxes are one cell
      {"1_1_1", kObjectTypeMysteryBox, {1, 1}},
      {"1_1_1", kObjectTypeObstacle, {1, 1}},    // obstacles read a grid item row; this is none
      {"1_8_1", kObjectTypeObstacle, {2, 1}},
      {"1_8_1", kObjectTypeExpansion, {2, 1}},
      {"1_8_1", kObjectTypeDecoration, {1, 1}},  // an item row is no grid product
      {"9_9_9", kObjectTypeDecoration, {1, 1}},  // not in the catalogue
      {"9_9_9", kObjectTypeObstacle, {1, 1}},
  };
  for (const Case& c : cases) {
    KWRef<TKObject> object = KWMakeRef<TKObject>("c", makeGridPoint(1, 1), c.key, c.storedType);
    EXPECT_EQ(object->getSize(), c.size) << c.key << " as " << c.storedType;
  }
}

// Unlike the footprint, the type is taken from the row behind the store key. An object stored as
// an animal with key 1_6_2 therefore reports a maker.
TEST_F(TKObjectCatalogueTest, TypeComesFromTheCatalogueRow) {
  struct Case {
    const char* key;
    tk_kObjectType type;
  } cases[] = {{"1_1_1", kObjectTypeDecoration}, {"1_6_2", kObjectTypeMaker}, {"1_8_2", kObjectTypeObstacle}};
  for (const Case& c : cases) {
    // The stored type plays no part.
    KWRef<TKObject> object = KWMakeRef<TKObject>("c", makeGridPoint(1, 1), c.key, kObjectTypeAnimal);
    EXPECT_EQ(object->getObjectType(), c.type) << c.key;
  }
  // Checked before the unknown key is used, so the message found at the end belongs to that lookup
  // and not to the known rows.
  EXPECT_FALSE(os::testing::logContains("VGObject is NULL"));
  KWRef<TKObject> unknown = KWMakeRef<TKObject>("c", makeGridPoint(1, 1), "9_9_9", kObjectTypeMaker);
  // Without a row there is no type, even though the object was stored as a maker.
  EXPECT_EQ(unknown->getObjectType(), kObjectTypeNone);
  EXPECT_EQ(unknown->getVGObject(), nullptr);
  EXPECT_TRUE(os::testing::logContains("VGObject is NULL"));
}

TEST_F(TKObjectCatalogueTest, PicturePathIsResolvedOnceAndKept) {
  // Copies the text out before the pool is cleared, because the boxed string may be freed with it.
  // A null result becomes a visible text, so it fails the comparison instead of crashing.
  auto path = [](TKObject* object, tk_kObjectOrientation orientation) {
    engine::String* text = object->getImagesPath(orientation);
    std::string value = text ? text->str() : "<null>";
    engine::AutoreleasePool::getInstance()->clear();
    return value;
  };
  KWRef<TKObject> first = KWMakeRef<TKObject>("c", makeGridPoint(1, 1), "1_1_1", kObjectTypeDecoration);
  const std::string packaged = tempDir() + "assets/base.png";
  // No picture of the row is on disk yet, so the packaged one is used.
  EXPECT_EQ(path(first.get(), kObjectOrientation0), packaged);

  // The picture arrives with a download: an object made before keeps its path.
  VGObject* row = first->getVGObject();
  ASSERT_NE(row, nullptr);
  const std::string downloaded = VGUtil::getResourcesPath() + row->getPath() + "/1_6.png";
  // The stream below creates the file but not its folders.
  std::filesystem::create_directories(std::filesystem::path(downloaded).parent_path());
  std::ofstream(downloaded) << "png";
  // Asking for another orientation does not start a new search either, although the file is there
  // now.
  EXPECT_EQ(path(first.get(), kObjectOrientation2), packaged);
  // Same row, new object: finding the download here shows that the path is kept by the object and
  // not by the row.
  KWRef<TKObject> second = KWMakeRef<TKObject>("d", makeGridPoint(1, 1), "1_1_1", kObjectTypeDecoration);
  EXPECT_EQ(path(second.get(), kObjectOrientation0), downloaded);

  KWRef<TKObject> unknown = KWMakeRef<TKObject>("e", makeGridPoint(1, 1), "9_9_9", kObjectTypeDecoration);
  // A key without a row still gives the packaged picture rather than null.
  EXPECT_EQ(path(unknown.get(), kObjectOrientation0), packaged);
}

// The kinds that draw the row's picture give the same path as plain text, kept as the boxed one.
TEST_F(TKObjectCatalogueTest, DefaultPictureKindsGiveThePathAsText) {
  // Each entry builds its object only when the loop calls it. Returning the base reference lets
  // the three classes share one list.
  const std::vector<std::pair<const char*, std::function<KWRef<TKObject>()>>> kinds = {
      {"animal", [] { return KWRef<TKObject>(KWMakeRef<TKAnimal>("a", makeGridPoint(1, 1), "1_1_1", kObjectTypeAnimal)); }},
      {"patch", [] { return KWRef<TKObject>(KWMakeRef<TKPllowPatch>("p", makeGridPoint(1, 1), "1_1_1", kObjectTypeCrop)); }},
      {"maker", [] { return KWRef<TKObject>(KWMakeRef<TKMaker>("m", makeGridPoint(1, 1), "1_1_1", kObjectTypeMaker)); }},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    KWRef<TKObject> object = kind.second();
    const std::string text = object->getImagePath(kObjectOrientation0);
    EXPECT_EQ(text, tempDir() + "assets/base.png");
    // Another orientation gives the same path, this time boxed. The pool is cleared only after the
    // comparison has used the string.
    EXPECT_EQ(object->getImagesPath(kObjectOrientation1)->str(), text);
    engine::AutoreleasePool::getInstance()->clear();
  }
}

}  // namespace
