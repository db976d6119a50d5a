// The language popup: the list from the build configuration in rows of two, the table's touch
// priority, a flag tap that switches the language, retitles the popup and moves the check mark,
// and the refreshes when the popup closes after a switch.
#include <filesystem>
#include <fstream>

#include "tests/support/GameConfigFixture.h"
#include "HudFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWNull.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/UI/Common/TKLabelStyle.h"
#include "Classes/UI/SettingLayer/TKLanguageCell.h"
#include "Classes/UI/SettingLayer/TKLanguageCellInfo.h"
#include "Classes/UI/SettingLayer/TKSelectLanguagePopUp.h"
#include "Classes/UI/SettingLayer/TKSettingLayer.h"
#include "tests/support/TempFolder.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGConnectObject.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/loader/VGGameLoaderDelegate.h"
#include "virtual_goods/VGUtil.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TableView.h"
#include "platform/jni/JavaClassRegistry.h"
#include "platform/java/JavaSide.h"

namespace {

using hudtests::HudTest;

// Answers the loader's store parse.
class StoreParser : public VGGameLoaderDelegate {
 public:
  // The three notifications do nothing, because the tests read the outcome from the user, the
  // loader and the popup instead.
  void gameLoaderSuccess(VGGameLoader*) override {}
  void gameLoaderFailed(VGGameLoader*, const std::string&, int) override {}
  void gameLoaderProgress(VGGameLoader*, kVGGameLoaderState) override {}
  // This answer decides whether a language switch goes through: with false, the user's language,
  // the title and the check mark must all stay as they were.
  bool startStorePopulateForStore(int) override { return parses; }
  // It starts as true for the load in SetUp; the failure test turns it off only once the popup is
  // open.
  bool parses = true;
};

// Five languages whose keys sort differently from their order.
std::string languagesConfig(int count) {
  // By key English comes first, by langOrder Francais would, so the first entry of the popup's
  // list tells which order was used. Italiano has no langOrder at all.
  const char* rows[] = {
      R"("1": {"available": true, "name": "English", "langCode": "en", "flagImage": "Popups/flag.png", "langOrder": 5})",
      R"("2": {"available": true, "name": "Francais", "langCode": "fr", "flagImage": "Popups/flag.png", "langOrder": 1})",
      R"("3": {"available": true, "name": "Deutsch", "langCode": "de", "flagImage": "Popups/flag.png", "langOrder": 4})",
      R"("4": {"available": true, "name": "Espanol", "langCode": "es", "flagImage": "Popups/flag.png", "langOrder": 2})",
      R"("5": {"available": true, "name": "Italiano", "langCode": "it", "flagImage": "Popups/flag.png"})",
  };
  std::string text = R"({"supported_languages": {)";
  // A comma goes before each entry but the first. The count may be 0 to 5, as there are only five
  // rows to take from.
  for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + rows[i];
  return text + "}}";
}

// Adds to the HUD fixture a folder with two small text files and a game loader configured without
// a server, so that a tap on a flag can run the whole switch. The popup, the user and the loader
// then have to agree on the language.
class LanguagePopUpTest : public HudTest {
 protected:
  void SetUp() override {
    HudTest::SetUp();
    // The settings' intro for guests was seen, so its box takes no taps.
    user->updateTutorialFlag2(1 << (kTutorialStepRegistrationIntro - 32));
    // This replaces the folder set by the base fixture. The subfolders are created first because
    // an ofstream does not create missing directories.
    KWFileUtil::setExternalWriteablePath(temp.path());
    std::filesystem::create_directories(temp.path() + "document");
    std::filesystem::create_directories(temp.path() + "assets/Localizable");
    // Each file holds only the popup's title, in its own language, so the title label shows which
    // file is in use.
    std::ofstream(temp.path() + "assets/Localizable/kw_local_fr") << R"({"SELECT_LANGUAGE_TEXT":"Choisir la langue"})";
    std::ofstream(temp.path() + "assets/Localizable/kw_local_en") << R"({"SELECT_LANGUAGE_TEXT":"Select language"})";
    // This is the answer hearEffects gives: sound files resolve, so the grab sounds counted below
    // are recorded.
    answer("com/vrl/kitewing/core/KWJCoreHelper", "moveAssetsFileToExternalAssets", "(Ljava/lang/String;)Z", true);
    answer("com/vrl/kitewing/modules/UtilHelper", "saveUserLanguage", "(Ljava/lang/String;)V", jni::Value());
    script().useDesktop(javaside::kCoreHelper);
    // Cleared again because the writable folder has changed since the base SetUp cleared it.
    VGUtil::sResourcePath_.clear();
    VGGameLoader* loader = VGGameLoader::sharedInstance();
    // The loader is shared by the whole process, so it is reset before it is configured, and again
    // in TearDown.
    loader->resetGameLoader();
    KWRef<KWMapI> liable = KWRef<KWMapI>::adopt(new KWMapI());
    KWRef<KWNull> mark = KWRef<KWNull>::adopt(new KWNull());
    // The map has an entry for store 1, the same store that the reply below lists.
    liable->setKeyValue(1, mark.get());
    loader->configure<VGConnectObject, VGConfigObject>(kVGLangugaeCodeEnglish, liable.get());
    // The reply is built from a string and given straight to the configuration object, in place of
    // one fetched from a server.
    KWRef<KWMap> reply = KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(R"({"GameConfig":{"Stores":{"1":{}}}})"));
    loader->getConfigObj()->populate(reply.get());
    // The loader is given a pointer to the fixture's parser. TearDown resets the loader while the
    // parser still exists, since members are destroyed only after TearDown.
    loader->loadGameConfiguraion(&parser);
    // Matches the loader's English, so the check mark is expected on the first flag when the popup
    // opens.
    user->setLanguageCode("en");
  }
  void TearDown() override {
    VGGameLoader::sharedInstance()->resetGameLoader();
    VGGameConfig::purgeSharedInstance();
    TKInAppOverlay::purgeSharedInstance();
    KWLocaleManager::purgeSharedInstance();
    VGUtil::sResourcePath_.clear();
    KWFileUtil::setExternalWriteablePath("");
    HudTest::TearDown();
  }
  // The configuration has to be installed before the popup is created, because its list is built
  // from it. EXPECT is used since GoogleTest's ASSERT macros cannot return a value, so callers
  // must check for null themselves.
  TKSelectLanguagePopUp* open(int languages) {
    installSharedGameConfig(languagesConfig(languages));
    TKSelectLanguagePopUp* popUp = TKSelectLanguagePopUp::getInstance();
    EXPECT_NE(popUp, nullptr);
    if (!popUp) return nullptr;
    popUp->creatView();
    popUp->setTag(10031);
    manager->addAndShowPopUp(popUp);
    // One frame runs before callers look for rows or tap on them.
    app.step();
    return popUp;
  }
  // Gives null when there is no cell at the index or it is of another type, because dynamic_cast
  // passes null through.
  TKLanguageCell* row(TKSelectLanguagePopUp* popUp, unsigned index) {
    return dynamic_cast<TKLanguageCell*>(popUp->getLanguageTable()->cellAtIndex(index));
  }
  // Taps the flag of the row's side (1 left, 2 right) on the screen.
  void tapFlag(TKSelectLanguagePopUp* popUp, unsigned index, int side) {
    // The cell is looked up for each tap instead of being kept from an earlier one. A failed
    // assertion leaves only this helper, and the calling test goes on.
    TKLanguageCell* cell = row(popUp, index);
    ASSERT_NE(cell, nullptr);
    engine::Sprite* flag = side == 1 ? cell->cell1_backgroundImage.get() : cell->cell2_backgroundImage.get();
    app.tap(testsupport::HeadlessApp::centreOf(flag));
  }

  testsupport::TempFolder temp;
  StoreParser parser;
};

TEST_F(LanguagePopUpTest, LanguagesFillRowsOfTwoInKeyOrder) {
  // Rows are half the count rounded up: 5 languages give 3 rows, 4 give 2 and 1 gives 1. The
  // expected priority is -135 for three rows and -125 for one or two.
  struct Case {
    int languages;
    unsigned rows;
    int priority;
  } cases[] = {{5, 3, -135}, {4, 2, -125}, {1, 1, -125}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.languages);
    TKSelectLanguagePopUp* popUp = open(c.languages);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(readerComplaints(), "");
    ASSERT_NE(popUp->getLanguageTable(), nullptr);
    EXPECT_EQ(popUp->numberOfCellsInTableView(popUp->getLanguageTable()), c.rows);
    EXPECT_EQ(popUp->getLanguageTable()->getTouchPriority(), c.priority);
    // English has langOrder 5, so it would not be first if the list followed langOrder.
    auto* first = dynamic_cast<TKLanguageCellInfo*>(popUp->getLanguageInfos()->getValueAtIndex(0));
    EXPECT_EQ(first->getLanguageCode(), "en") << "key order, not langOrder";
    TKLanguageCell* last = row(popUp, c.rows - 1);
    ASSERT_NE(last, nullptr);
    // With an odd count the last row has only a left half: of 5 languages, the row at index 2
    // holds just Italiano.
    const bool odd = c.languages % 2 == 1;
    EXPECT_EQ(last->cell2_backgroundImage->isVisible(), !odd);
    EXPECT_EQ(last->cell2_countryName->isVisible(), !odd);
    // Only checked for an empty right half; in a full row the mark depends on which language is in
    // use.
    if (odd) {
      EXPECT_FALSE(last->cell2_checkImage->isVisible());
    }
    EXPECT_EQ(last->languageCode2.empty(), odd);
    // The popup is removed and a frame run, so that the next case does not open on top of this
    // one.
    manager->removeAllPopUps();
    app.step();
  }
}

TEST_F(LanguagePopUpTest, NoLanguagesGiveNoTable) {
  // There is no supported_languages entry at all here. The popup must still be created and must
  // simply have no table.
  installSharedGameConfig("{}");
  TKSelectLanguagePopUp* popUp = TKSelectLanguagePopUp::getInstance();
  ASSERT_NE(popUp, nullptr);
  popUp->creatView();
  EXPECT_EQ(popUp->getLanguageTable(), nullptr);
}

TEST_F(LanguagePopUpTest, ATapOnAFlagSwitchesRetitlesAndMovesTheCheckMark) {
  TKSelectLanguagePopUp* popUp = open(5);
  ASSERT_NE(popUp, nullptr);
  TKLanguageCell* first = row(popUp, 0);
  ASSERT_NE(first, nullptr);
  // English is the left flag of the first row and Francais the right one, in key order.
  EXPECT_TRUE(first->cell1_checkImage->isVisible());
  EXPECT_FALSE(first->cell2_checkImage->isVisible());

  // Counted before the tap, so that only the sound of this tap is compared.
  const int grabs = effectsPlayed("Grab");
  // A tap on the language in use is heard but does not count as a switch, and the flag must be
  // back at its normal scale afterwards.
  tapFlag(popUp, 0, 1);  // the current language
  EXPECT_EQ(effectsPlayed("Grab"), grabs + 1);
  EXPECT_FALSE(popUp->getIsLanguageChanged());
  EXPECT_FLOAT_EQ(first->cell1_backgroundImage->getScale(), 1.0f);

  tapFlag(popUp, 0, 2);
  EXPECT_TRUE(popUp->getIsLanguageChanged());
  // The user, the loader and the title are checked separately; the title can only come from the
  // French file written in SetUp.
  EXPECT_EQ(user->getLanguageCode(), "fr");
  EXPECT_EQ(VGGameLoader::sharedInstance()->getLangugeCodeNum(), kVGLangugaeCodeFrench);
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), "Choisir la langue");
  // The row is fetched again after the switch, so the marks are read from the cell the table shows
  // now.
  first = row(popUp, 0);
  EXPECT_FALSE(first->cell1_checkImage->isVisible());
  EXPECT_TRUE(first->cell2_checkImage->isVisible());
}

TEST_F(LanguagePopUpTest, AFailedSwitchChangesNothing) {
  TKSelectLanguagePopUp* popUp = open(4);
  ASSERT_NE(popUp, nullptr);
  // Set after the popup is open, so only the store parse of the coming switch fails.
  parser.parses = false;
  const std::string title = popUp->titleLabel->getString();
  tapFlag(popUp, 0, 2);
  EXPECT_FALSE(popUp->getIsLanguageChanged());
  EXPECT_EQ(user->getLanguageCode(), "en");
  EXPECT_EQ(std::string(popUp->titleLabel->getString()), title);
  EXPECT_TRUE(row(popUp, 0)->cell1_checkImage->isVisible());
}

TEST_F(LanguagePopUpTest, ClosingAfterASwitchRefreshesTheOtherTextsOnce) {
  // This test opens the popup from the settings instead of through open(), because the settings
  // texts must be refreshed too.
  installSharedGameConfig(languagesConfig(5));
  TKSettingLayer* settings = TKSettingLayer::getInstance();
  ASSERT_NE(settings, nullptr);
  settings->setTag(10032);
  manager->addAndShowPopUp(settings);
  // The handler is called directly without a sender. The popup it opens is then found on the HUD
  // by tag 10031, the tag open() also uses.
  settings->languageButtonPressed(nullptr);
  auto* popUp = dynamic_cast<TKSelectLanguagePopUp*>(hud->getChildByTag(10031));
  ASSERT_NE(popUp, nullptr);
  app.step();
  tapFlag(popUp, 0, 2);
  ASSERT_TRUE(popUp->getIsLanguageChanged());
  // A later touch in the table away from the flags forgets the touched row; the switch still counts.
  TKLanguageCell* first = row(popUp, 0);
  // The point is 150 to the right of the left flag's centre at the same height. The assertion
  // after it makes sure that the tap really cleared the touched row.
  app.tap(engine::Point(testsupport::HeadlessApp::centreOf(first->cell1_backgroundImage.get()).x + 150,
                        testsupport::HeadlessApp::centreOf(first->cell1_backgroundImage.get()).y));
  ASSERT_EQ(popUp->getTouchedCell(), nullptr);

  // Read just before closing, so that populated + 1 means exactly one refresh caused by the close.
  const int populated = TKInAppOverlay::sharedInstance()->getPopulateCount();
  manager->removeCurrentPopUp();
  EXPECT_EQ(TKInAppOverlay::sharedInstance()->getPopulateCount(), populated + 1);
  // The key itself is the expected text, as the text files from SetUp hold only the language
  // popup's title.
  EXPECT_EQ(std::string(settings->titleTextLabel->getLabel()->getString()), "SETTINGS_TITLE") << "the settings texts are set again";
  EXPECT_EQ(hud->getChildByTag(10031), nullptr);
}

TEST_F(LanguagePopUpTest, ClosingWithoutASwitchRefreshesNothing) {
  TKSelectLanguagePopUp* popUp = open(4);
  ASSERT_NE(popUp, nullptr);
  // The tap touches a row without switching, so a touched row alone must not cause a refresh on
  // closing.
  tapFlag(popUp, 0, 1);
  const int populated = TKInAppOverlay::sharedInstance()->getPopulateCount();
  manager->removeCurrentPopUp();
  EXPECT_EQ(TKInAppOverlay::sharedInstance()->getPopulateCount(), populated);
}

// Needs no fixture, as it sorts plain objects. It covers the ordering of the cell infos
// themselves, while the popup's list keeps key order.
TEST(LanguageCellInfoTest, OrdersByLangOrder) {
  KWRef<KWArray> infos = KWMakeRef<KWArray>();
  for (int order : {3, -1, 2}) {
    // The local reference ends with each pass, so the array has to keep the info alive for the
    // reads below.
    KWRef<TKLanguageCellInfo> info = KWRef<TKLanguageCellInfo>::adopt(new TKLanguageCellInfo("f", "n", "c", false, order));
    infos->addValue(info.get());
  }
  // The result must be ascending, with the negative order first: 3, -1, 2 becomes -1, 2, 3.
  infos->sort(true, false);
  std::vector<int> orders;
  for (int i = 0; i < infos->count(); ++i)
    orders.push_back(static_cast<TKLanguageCellInfo*>(infos->getValueAtIndex(i))->getLangOrder());
  EXPECT_EQ(orders, (std::vector<int>{-1, 2, 3}));
}

}  // namespace
