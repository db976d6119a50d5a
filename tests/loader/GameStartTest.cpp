// The game loader's start: progress captions, the start-up failures and their buttons, the
// language choice, the changed store that is fetched again, and the start of the game.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Classes/UI/UserMessagePopUp/TKUserMessagePopUp.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "GameStartFixture.h"
#include "Classes/Catalogue/FarmObjects/TKVGAnimalProduct.h"
#include "Classes/Catalogue/FarmObjects/TKVGStore.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "KitewingSuite/DialogUI/KWDialogView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/userdefaults/KWUserDefaults.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/InAppPurchase/TKInAppOverlay.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialModel.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "virtual_goods/loader/VGGameLoader.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "platform/engine/UserDefault.h"
#include "platform/engine/Application.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Scene.h"
#include "tests/support/GameConfigFixture.h"
#include "Classes/Common/TKUtil.h"
#include "virtual_goods/VGUtil.h"

namespace loadertest {
namespace {

// Feeds the game loader the callbacks and replies of a start and checks what the player gets:
// captions, dialogs, pop-ups, the language and the animal sheets. Several tests call the delegate
// methods gameLoaderProgress and gameLoaderFailed directly, others run startGame. The callbacks
// only note what to show, so a frame has to be stepped before the loading scene is inspected. The
// game loader is a shared instance, which is why the language test, which starts it repeatedly,
// resets and purges it between rows.
const char kWebViewHelper[] = "com/vrl/kitewing/modules/WebViewHelper";

TEST_F(GameStartTest, EachLoaderStateShowsItsCaptionAndProgressOnTheNextFrame) {
  struct Case {
    int state;
    const char* caption;
    float progress;
  } cases[] = {
      {0, "INITIAL_STATE_TEXT", 2},        {1, "INITIAL_STATE_TEXT", 2},
      {2, "GET_CONFIG_STATE_TEXT", 5},     {3, "DOWNLOAD_SOTRES_STATE_TEXT", 10},
      {4, "PARSE_STORES_STATE_TEXT", 15},  {5, "CONNECT_STATE_TEXT", 20},
      {6, "COMPLETED_STATE_TEXT", 20},
  };
  // Puts up the loading view without startGame, so the captions come from the states passed in
  // below and not from a running start.
  game()->displayLoadingView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    game()->gameLoaderProgress(loader(), static_cast<kVGGameLoaderState>(c.state));
    // The progress value is already set when the callback returns; the view's caption and target
    // are checked after the frame.
    EXPECT_EQ(game()->getCurrentProgress(), c.progress);
    frame();
    EXPECT_EQ(caption(), c.caption) << "state 1 leaves the caption as it was";
    EXPECT_EQ(loadingView()->getTargetValue(), c.progress);
  }
}

// Each row is one button press on one failure. Code 1 offers an update, which opens the store and
// quits, or goes on; code 4 offers retry or exit; 3 and 6 have a single button in the centre. Code
// 100 stands for codes without a case of their own and behaves like 4.
TEST_F(GameStartTest, EachFailureCodeShowsItsDialogAndButtons) {
  // The update button calls out to Java, so openUrl needs a scripted answer; the descriptor is
  // that of a void method taking one string.
  answer(kWebViewHelper, "openUrl", "(Ljava/lang/String;)V", jni::Null{});
  struct Case {
    int code;
    const char* title;
    const char* left;    // two buttons: left and right; one: centre
    const char* right;
    const char* centre;
    int pressed;
    bool resumes;
    bool quits;
    bool opensStore;
  } cases[] = {
      {1, "NETWORK_INFORMATION", "NETWORK_ACTION_UPDATE", "NETWORK_ACTION_CONTINUE", nullptr, 0, false, true, true},
      {1, "NETWORK_INFORMATION", "NETWORK_ACTION_UPDATE", "NETWORK_ACTION_CONTINUE", nullptr, 1, true, false, false},
      {3, "NETWORK_CONNECTION_LOST", nullptr, nullptr, "NETWORK_ACTION_OK", 0, true, false, false},
      {4, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_RETRY", "NETWORK_ACTION_EXIT", nullptr, 0, true, false, false},
      {4, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_RETRY", "NETWORK_ACTION_EXIT", nullptr, 1, false, true, false},
      {6, "NETWORK_CONNECTION_LOST", nullptr, nullptr, "NETWORK_ACTION_EXIT", 0, false, true, false},
      {100, "NETWORK_CONNECTION_LOST", "NETWORK_ACTION_RETRY", "NETWORK_ACTION_EXIT", nullptr, 0, true, false, false},
  };
  // The start-up loader waits in the configuration state after a failed request.
  configureAndStart();
  login();
  failFetch("server/config", 500);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " button " << c.pressed);
    script().clearCalls();
    game()->gameLoaderFailed(loader(), "the reason", c.code);
    EXPECT_EQ(dialog(), nullptr) << "shown on the next frame, not in the loader's callback";
    frame();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getParent(), static_cast<engine::Node*>(game()->getLoadingScene()));
    EXPECT_EQ(dialog()->dialogType, c.code);
    EXPECT_EQ(dialogText("title_"), c.title);
    EXPECT_EQ(dialogText("message_"), "the reason");
    // A centre caption in the row means the one-button layout. The unused buttons have to be
    // hidden, since the dialog's layout contains all three.
    if (c.centre) {
      EXPECT_TRUE(dialogButtonShown("centerButtonLabel_"));
      EXPECT_FALSE(dialogButtonShown("leftButtonLabel_"));
      EXPECT_EQ(dialogText("centerButtonLabel_"), c.centre);
    } else {
      EXPECT_EQ(dialogText("leftButtonLabel_"), c.left);
      EXPECT_EQ(dialogText("rightButtonLabel_"), c.right);
      EXPECT_FALSE(dialogButtonShown("centerButtonLabel_"));
    }
    // Taken right before the press, so the comparison below sees just the requests that the press
    // causes.
    const size_t configFetches = fetchCount("server/config");
    KWDialogView* shown = dialog();
    // The press takes the dialog out of the scene and out of the game loader. This extra reference
    // keeps the object alive so that its parent can still be read afterwards.
    engine::RefPtr<KWDialogView> keep = engine::RefPtr<KWDialogView>::retain(shown);
    game()->clickButtonAtIndex(c.pressed, shown);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_EQ(fetchCount("server/config") > configFetches, c.resumes) << "a resume retries the failed state";
    EXPECT_EQ(script().count("quitGame"), c.quits ? 1u : 0u);
    EXPECT_EQ(calls(kWebViewHelper, "openUrl").size(), c.opensStore ? 1u : 0u);
    // A resumed row has sent a new configuration request. Failing it puts the loader back into the
    // state the next row expects; otherwise a later retry would have no failed state to resume.
    if (c.resumes) failFetch("server/config", 500);
  }
}

// Codes 2 and 5 bypass KWDialogView, so dialog() stays null and the pop-up has to be searched for
// in the loading scene. Code 2 has a picture, a cross and an update button that opens the store;
// code 5 has just the OK button. Both quit on confirmation.
TEST_F(GameStartTest, UpdateAndMaintenanceFailuresShowTheMessagePopUpThatQuits) {
  answer(kWebViewHelper, "openUrl", "(Ljava/lang/String;)V", jni::Null{});
  const struct {
    int code;
    const char* title;
    const char* button;
    bool cross, picture, opensStore;
  } cases[] = {
      {2, "NETWORK_INFORMATION", "NETWORK_ACTION_UPDATE", true, true, true},
      {5, "OOPS_TEXT", "NETWORK_ACTION_OK", false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    script().clearCalls();
    game()->gameLoaderFailed(loader(), "the reason", c.code);
    frame();
    EXPECT_EQ(dialog(), nullptr);
    TKUserMessagePopUp* popUp = app().find<TKUserMessagePopUp>(game()->getLoadingScene());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(std::string(popUp->titleLabel->getString()), c.title);
    EXPECT_EQ(std::string(popUp->confirmButtonLabel->getString()), c.button);
    // The pop-up has two description labels: the small one leaves room for the picture, the large
    // one is used without it.
    EXPECT_EQ(std::string((c.picture ? popUp->smallDescLabel : popUp->largeDescLabel)->getString()), "the reason");
    EXPECT_EQ(popUp->crossButton->isVisible(), c.cross);
    EXPECT_EQ(popUp->imageSprite->isVisible(), c.picture);
    popUp->confirmButtonPressed(nullptr);
    EXPECT_EQ(script().count("quitGame"), 1u);
    EXPECT_EQ(calls(kWebViewHelper, "openUrl").size(), c.opensStore ? 1u : 0u);
    // Confirming has not removed the pop-up, so its cross can still be pressed. The call count
    // goes from 1 to 2 because both buttons quit on their own.
    if (c.cross) {
      popUp->closeButtonPressed(nullptr);
      EXPECT_EQ(script().count("quitGame"), 2u) << "the cross quits too";
    }
    // Clears the scene for the next row, whose search by type could otherwise find this pop-up
    // again.
    popUp->removeFromParentAndCleanup(true);
  }
}

TEST_F(GameStartTest, AnInvalidBuildConfigurationStopsBeforeAnyRequestWithTheExitDialog) {
  // This configuration has no request salt and none of the server URLs that the language test
  // below supplies.
  installSharedGameConfig(R"({"game_id": 7, "app_key": "ak", "game_code": "farm"})");
  game()->startGame();
  frame();
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->dialogType, 6);
  EXPECT_EQ(dialogText("centerButtonLabel_"), "NETWORK_ACTION_EXIT");
  // The start ends before the loader is configured, so neither a login nor a fetch may have been
  // made. The dialog is the same exit-only kind 6 that a reported failure of code 6 shows.
  EXPECT_FALSE(loader()->isConfigured());
  EXPECT_EQ(script().count("fetch"), 0u);
  EXPECT_EQ(script().count("processLogin"), 0u);
  game()->clickButtonAtIndex(0, dialog());
  EXPECT_EQ(script().count("quitGame"), 1u);
}

TEST_F(GameStartTest, ADialogOfKindMinusOneIsIgnored) {
  game()->gameLoaderFailed(loader(), "x", 4);
  frame();
  ASSERT_NE(dialog(), nullptr);
  KWDialogView* shown = dialog();
  // With kind 4, button 0 would be the retry and would dismiss the dialog. After this line the
  // same press changes nothing, because the press is handled according to the dialog's kind.
  shown->dialogType = -1;
  game()->clickButtonAtIndex(0, shown);
  EXPECT_EQ(dialog(), shown);
  EXPECT_EQ(script().count("quitGame"), 0u);
}

TEST_F(GameStartTest, LanguageComesFromTheStoredChoiceOrTheDeviceAgainstTheConfiguration) {
  // Each localisation file names itself, so the table in use shows which was read last.
  const std::string folder = VGUtil::getResourcesPath() + "2/4/9/2/";
  KWFileUtil::createDirectoryStructure(folder);
  // There is a file for en, fr and de but none for es, which appears below just as a supported
  // language.
  for (const char* code : {"en", "fr", "de"}) writeFile(folder + "kw_local_" + code, std::string("{\"WHICH\": \"") + code + "\"}");
  // Builds one entry of supported_languages, keyed by the numeric language code; language(4, "fr")
  // gives the entry "4" with langCode "fr".
  auto language = [](int code, const char* text) {
    return "\"" + std::to_string(code) + "\": {\"available\": true, \"name\": \"" + text + "\", \"langCode\": \"" +
           text + "\", \"flagImage\": \"flag.png\"}";
  };
  const std::string frAndDe = "{" + language(4, "fr") + ", " + language(6, "de") + "}";
  const std::string deAndEs = "{" + language(6, "de") + ", " + language(7, "es") + "}";
  const std::string deOnly = "{" + language(6, "de") + "}";
  // Example: a device set to fr, against de and es, finds no match, and with two languages on
  // offer none is forced, so English with code 0 is used. With de alone on offer, the same device
  // gets de and code 6.
  struct Case {
    const char* device;
    int stored;  // -1: none
    std::string supported;
    const char* table;
    int language;
  } cases[] = {
      {"fr", -1, frAndDe, "fr", 4},  // supported: its file after the English one
      {"fr", -1, deAndEs, "en", 0},  // unsupported, nothing forced: English
      {"fr", -1, deOnly, "de", 6},   // unsupported: the one language the build forces
      {"en", 4, deAndEs, "fr", 4},   // a stored choice is used unchecked
  };
  // A complete configuration apart from the languages, which each row adds, so that startGame gets
  // past the check that stops an invalid build.
  const std::string base = R"({"game_id": 7, "app_key": "ak", "game_code": "farm", "request_salt": ")" +
                           std::string(kTestRequestSalt) + R"(", "game_server_url": "https://game.test/",
    "social_server_url": "https://social.test/", "game_log_server_url": "https://log.test/",
    "in_app_log_server_url": "https://iap.test/"})";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.device << " " << c.stored << " " << c.supported);
    installSharedGameConfig(withKey(base, "supported_languages", c.supported.c_str()));
    // Both the device language and the stored choice must be in place before startGame, which
    // picks the language during the call; no frame is stepped before the checks.
    engine::Application::setCurrentLanguageCode(c.device);
    // Nothing in the loop removes a stored choice again, so the row that writes one comes last;
    // placed earlier, it would override the device language of the rows after it.
    if (c.stored >= 0) KWUserDefaults::sharedInstance()->setKeyValue("currentLangCode", static_cast<long>(c.stored));
    game()->startGame();
    EXPECT_EQ(KWLocaleManager::sharedInstance()->getValueForKey("WHICH"), c.table);
    EXPECT_EQ(game()->getLanguage(), c.language);
    EXPECT_EQ(loader()->getLangugeCodeNum(), c.language);
    // The next row needs a start from scratch: the loader is reset and the game loader dropped, so
    // the next game() call makes a new one that reads the new configuration.
    loader()->resetGameLoader();
    TKGameLoader::purgeSharedInstance();
  }
  // The device language is set for the whole process, so it is put back for the tests that follow.
  engine::Application::setCurrentLanguageCode("en");
}

// What is made before the start's texts are loaded takes their words: the loading view's caption,
// and the tutorial's step texts, whose manager the game state makes at launch.
TEST_F(GameStartTest, TheLoadingCaptionAndTheTutorialsStepsShowTheStartsTexts) {
  const std::string folder = VGUtil::getResourcesPath() + "2/4/9/2/";
  KWFileUtil::createDirectoryStructure(folder);
  writeFile(folder + "kw_local_en",
            R"({"LOADING": "Loading the farm", "TUTORIAL_CROPS_HARVESTING_ACTION": "Tap the wheat"})");
  // Fetching the manager before startGame creates the step models while no texts are loaded. The
  // assertion below confirms it: the message is still the bare key.
  TKTutorialManager* tutorial = TKGameState::sharedGameState()->getTutorialManager();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_EQ(tutorial->getTutorialModel(kTutorialStepHarvestCrops)->getMessageString(),
            "TUTORIAL_CROPS_HARVESTING_ACTION");
  // Loading the texts has to refresh what already exists. Both checks follow without a frame, so
  // the caption and the step message change within this call.
  game()->startGame();
  EXPECT_EQ(caption(), "Loading the farm");
  EXPECT_EQ(tutorial->getTutorialModel(kTutorialStepHarvestCrops)->getMessageString(), "Tap the wheat");
}

TEST_F(GameStartTest, AnimalSheetsAreLoadedOnlyForAnimalsWhoseFirstSheetExists) {
  // The animals as catalogue rows, so each sheet goes where the game looks for it.
  const std::string store = tempDir() + "animals.sqlite";
  {
    farmtest::CatalogueBuilder b(store);
    // Store 1, category 4 and the row's _id make up the object key, so the Cow with _id 2 in
    // store1cat4prods would be 1_4_2 if it had that _id; here the Cow is 1_4_1 and the Hen 1_4_2.
    b.storesTable().store(1, "Farm", "1,3,0,0");
    b.categoriesTable(1).category(1, 4, "Animals", false, "1,5,1,0");
    b.productsTable(1, 4, farmtest::ownColumnDeclarations<TKVGAnimalProduct, VGProduct>({kVGLangugaeCodeEnglish}));
    // Five animals of the same type_ that differ in animal_type. The Sheep, 1_4_4, is the one that
    // gets no sheet below.
    b.sql("INSERT INTO store1cat4prods (_id, _name, _is_active, type_, animal_type) VALUES "
          "(1, 'Cow', 1, 5, 2), (2, 'Hen', 1, 5, 1), (3, 'Pig', 1, 5, 3), (4, 'Sheep', 1, 5, 4), "
          "(5, 'Goat', 1, 5, 5)");
  }
  // The builder's scope has ended by now, so the file is complete when it is read into the shared
  // catalogue that the key lookups use.
  const KWSqliteStatus status = farmtest::readStoreAs<TKVGStore>(store, 1);
  ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
  for (const char* key : {"1_4_2", "1_4_1", "1_4_3", "1_4_5"}) {
    ASSERT_NE(VGObject::getObjectForKey(key), nullptr) << key;
    const std::string folder = TKUtil::getResourceFolderPath(key, 2);
    // rfind with position 0 can match only at the start, so this is a prefix test. It stands
    // before the directory is made, so a wrong resource path cannot leave files outside the
    // temporary folder.
    ASSERT_EQ(folder.rfind(tempDir(), 0), 0u) << folder << " is outside the test's folder";
    KWFileUtil::createDirectoryStructure(folder);
    // The suffix _1 marks an animal's first sheet. Its existence decides whether the animal
    // counts, so an empty plist is enough.
    writeFile(folder + key + "_1.plist", "{}");
  }
  game()->loadAnimalsPlist();
  for (const char* key : {"1_4_2", "1_4_1", "1_4_3", "1_4_5"}) EXPECT_TRUE(game()->isAnimation(key)) << key;
  EXPECT_FALSE(game()->isAnimation("1_4_4")) << "a catalogue row without its first sheet";
  // A key that is neither in the catalogue nor on disk has to give a plain false as well.
  EXPECT_FALSE(game()->isAnimation("9_9_9"));
}

}  // namespace
}  // namespace loadertest
