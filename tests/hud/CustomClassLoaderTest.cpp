// The registry of layout node loaders: every registered name makes its own class, the two
// naming exceptions, the loader kinds and what they let a document set, and every layout
// document shipped in Resources/ read without a complaint from the reader.
#include <cxxabi.h>
#include <dirent.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "tests/support/HeadlessApp.h"
#include "KitewingSuite/DialogUI/KWSpinnerDialogViewLoader.h"
#include "Classes/UI/PopUpFramework/TKCustomClassLoader.h"
#include "Classes/UI/TrainOrders/TKTrainStation.h"
#include "platform/engine/LayerLoader.h"
#include "platform/engine/LayoutReader.h"
#include "platform/engine/NodeLoaderLibrary.h"
#include "platform/os/os.h"
#include "tests/support/SourcePaths.h"

namespace {

// Turns the encoded name from type_info into the spelling used in source, so the tests can compare
// a dynamic class with plain strings such as "TKShopSceneLoader".
std::string demangled(const std::type_info& type) {
  int status = 0;
  // A null output buffer makes __cxa_demangle allocate one with malloc, so the pointer has to be
  // released with std::free, not delete.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  // On failure the buffer is null and the encoded name is returned instead. On success the text is
  // copied into the returned string before the buffer is freed.
  return status == 0 ? name.get() : type.name();
}

// The class a registered name makes: its own name but for the two scene panels.
std::string expectedClass(const std::string& name) {
  if (name == "ShopScene") return "TKShopScene";
  if (name == "MessageScene") return "TKMessageScene";
  return name;
}

// Each test gets its own app and a filled loader library. The tests look loaders up directly or
// run a small JSON document through read().
class CustomClassLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override { TKCustomClassLoader::loadAllCCBCustomClasses(); }

  // Gives null for a name that has no loader; the tests for unregistered names rely on that.
  engine::NodeLoader* loaderOf(const char* name) const {
    return engine::NodeLoaderLibrary::getInstance()->getNodeLoader(name);
  }
  // Keeps the reader in the fixture, so it lives on after the call while the test inspects the
  // root; a second read() replaces it. The result is null when the root's class has no loader.
  engine::Node* read(const std::string& json) {
    reader = engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    return reader->readNodeGraphFromString(json, "test.ccbi", nullptr, engine::Size(960, 640));
  }

  testsupport::HeadlessApp app;
  // Declared after app, so it is destroyed first, while the app still exists.
  engine::RefPtr<engine::LayoutReader> reader;
};

// Walks the registration table once. Two sets catch repeats: one for names, one for the loaders'
// dynamic classes, so two names sharing a loader class fail as well.
TEST_F(CustomClassLoaderTest, EveryRegisteredNameMakesItsOwnClass) {
  std::set<std::string> names, loaderClasses;
  for (size_t i = 0; i < TKCustomClassLoader::kRegistrationCount; ++i) {
    const TKCustomClassLoader::Registration& row = TKCustomClassLoader::kRegistrations[i];
    SCOPED_TRACE(row.className);
    EXPECT_TRUE(names.insert(row.className).second) << "registered twice";
    engine::NodeLoader* loader = loaderOf(row.className);
    // A null loader has to end the test here, because typeid on a dereferenced null pointer
    // throws.
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loaderClasses.insert(demangled(typeid(*loader))).second) << "a loader class under two names";
    engine::Node* node = loader->createNode(nullptr, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(demangled(typeid(*node)), expectedClass(row.className));
    EXPECT_EQ(node->getReferenceCount(), 1u);  // handed to the autorelease pool, which holds the one reference
  }
  // The set counts distinct names, so a repeated row does not help to reach 126. Adding or
  // removing a registration means changing this number.
  EXPECT_EQ(names.size(), 126u);
}

// The short names find loaders whose own classes keep the TK prefix, so only the registered name
// differs from the usual pattern.
TEST_F(CustomClassLoaderTest, TheScenePanelsAreRegisteredOnlyUnderTheirShortNames) {
  EXPECT_EQ(loaderOf("TKShopScene"), nullptr);
  EXPECT_EQ(loaderOf("TKMessageScene"), nullptr);
  ASSERT_NE(loaderOf("ShopScene"), nullptr);
  ASSERT_NE(loaderOf("MessageScene"), nullptr);
  EXPECT_EQ(demangled(typeid(*loaderOf("ShopScene"))), "TKShopSceneLoader");
  EXPECT_EQ(demangled(typeid(*loaderOf("MessageScene"))), "TKMessageSceneLoader");
}

// The loader class can't be derived from the registered name: TKOrdersPopup has
// TKOrdersPopUpLoader with a capital U, and TKLabelStyle has TKLabelStyleBuilderLoader.
TEST_F(CustomClassLoaderTest, LoaderClassesAndKindsOfTheTellingRows) {
  struct Case {
    const char* name;
    const char* loaderClass;
    bool layerKind;
  } cases[] = {
      {"TKTreeUI", "TKTreeUILoader", false},
      {"KWDialogView", "KWDialogViewLoader", false},
      {"TKOrdersPopup", "TKOrdersPopUpLoader", false},
      {"TKTrainStation", "TKTrainStationLoader", true},
      {"TKLabelStyle", "TKLabelStyleBuilderLoader", false},
      {"TKControlLayer", "TKControlLayerBuilderLoader", true},
      {"BubbleAnimatedMenu", "BubbleAnimatedMenuLoader", false},
      {"TKBubbleAnimationSprite", "TKBubbleAnimationSpriteLoader", false},
      {"TKGemsAwardedPopup", "TKGemsAwardedPopupLoader", false},
      {"TKDonations", "TKDonationsBuilderLoader", true},
      {"TKRateUsPopUp", "TKRateUsPopUpLoader", true},
      {"TKInformationBox", "TKInformationBoxLoader", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::NodeLoader* loader = loaderOf(c.name);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(demangled(typeid(*loader)), c.loaderClass);
    // The cast gives null for a loader that does not derive from LayerLoader, so one comparison
    // checks both the true and the false rows.
    EXPECT_EQ(dynamic_cast<engine::LayerLoader*>(loader) != nullptr, c.layerKind);
  }
}

TEST_F(CustomClassLoaderTest, ANodeKindRowTakesNoLayerSwitchWhileALayerKindRowDoes) {
  read(R"({"root": {"class": "TKInformationBox", "properties": {"touchEnabled": true}}})");
  EXPECT_TRUE(os::testing::logContains("the class TKInformationBox does not take the property touchEnabled"));
  // The first read's complaint contains "does not take", so the log must start afresh before the
  // second read, which expects no such text.
  os::testing::reset();
  os::testing::captureLog();
  read(R"({"root": {"class": "TKStoryLayer", "properties": {"touchEnabled": true}}})");
  EXPECT_FALSE(os::testing::logContains("does not take"));
}

TEST_F(CustomClassLoaderTest, TheStationIsReadThroughItsNodePart) {
  // Its animation mix-in comes first: the reader must get the node, not the start of the object.
  engine::Node* root = read(R"({"root": {"class": "TKTrainStation", "properties": {"position": [12, 34]}}})");
  // The cast goes from the node part back to the whole station, and is null if the root is of
  // another class.
  auto* station = dynamic_cast<TKTrainStation*>(root);
  ASSERT_NE(station, nullptr);
  EXPECT_FLOAT_EQ(station->getPosition().x, 12);
  EXPECT_FLOAT_EQ(station->getPosition().y, 34);
}

// The class exists but is registered as ShopScene, so its full name gives a null root and a log
// line that names the class.
TEST_F(CustomClassLoaderTest, AClassWithoutRegistrationGivesNoNode) {
  EXPECT_EQ(read(R"({"root": {"class": "TKShopScene"}})"), nullptr);
  EXPECT_TRUE(os::testing::logContains("no loader corresponds to the class TKShopScene"));
}

TEST_F(CustomClassLoaderTest, EveryShippedLayoutDocumentReadsWithoutComplaint) {
  // The spinner dialog is the library's one view that no game code registers.
  engine::NodeLoaderLibrary::getInstance()->registerNodeLoader("KWSpinnerDialogView",
                                                               KWSpinnerDialogViewLoader::loader());
  std::string folder = std::string(FARM_RESOURCES_DIR) + "/";
  DIR* dir = opendir(folder.c_str());
  ASSERT_NE(dir, nullptr);
  int documents = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    // The length test must come first: for a shorter name size() - 5 would wrap round and
    // compare() would throw. With "a.ccbi" the comparison starts at index 1 and matches.
    if (name.size() < 5 || name.compare(name.size() - 5, 5, ".ccbi") != 0) continue;
    SCOPED_TRACE(name);
    ++documents;
    // Starting the log again for each document ties a complaint to the file named in the trace.
    os::testing::reset();
    os::testing::captureLog();
    auto fileReader =
        engine::RefPtr<engine::LayoutReader>::adopt(new engine::LayoutReader(engine::NodeLoaderLibrary::getInstance()));
    // The reader gets the bare file name, not the folder path used for the listing.
    EXPECT_NE(fileReader->readNodeGraphFromFile(name.c_str()), nullptr);
    for (const auto& line : os::testing::logLines()) {
      bool complaint = line.text.find("LayoutReader:") != std::string::npos ||
                       line.text.find("not of the expected kind") != std::string::npos;
      EXPECT_FALSE(complaint) << line.text;
    }
  }
  closedir(dir);
  // Without a lower bound the test would pass on a folder with no documents, as the loop would
  // check nothing. More documents may be added freely.
  EXPECT_GE(documents, 6);  // the library's four and the HUD's two
}

}  // namespace
