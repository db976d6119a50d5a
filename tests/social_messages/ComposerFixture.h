// Shared set-up of the message composer tests: the posting fixture's player u77 on the scripted
// network, the message constants at their defaults, texts for the composers' keys, a goods
// catalogue with five barn goods and two silo goods, linked users of every relation the composers
// tell apart, and the partner SDK's events read back.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/Backend/Models/TKStorage.h"
#include "Classes/Catalogue/Goods/TKVGBarnProduct.h"
#include "Classes/Catalogue/Goods/TKVGCropProduct.h"
#include "Classes/Catalogue/Goods/TKVGOperationsStore.h"
#include "Classes/Common/TKObjectTypes.h"
#include "Classes/Farm/TKFarmManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/Storage/TKBarnManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageManager.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/json_manager/KWJsonUtil.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/locale/KWLocaleManager.h"
#include "platform/engine/GLView.h"
#include "platform/engine/Image.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "services/analytics/TKAnalyticsHooks.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "tests/posting/PostingFixture.h"
#include "tests/support/CatalogueBuilder.h"
#include "tests/support/SourcePaths.h"
#include "tests/support/StoreReadFixture.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/catalogue/VGObject.h"
#include "virtual_goods/catalogue/VGProduct.h"

namespace composertest {

// Barn goods 3_1_1 to 3_1_5 ("good1" ...), silo goods 3_2_1 and 3_2_2 ("grain1", "grain2").
inline std::string barnGood(int id) { return "3_1_" + std::to_string(id); }
inline std::string siloGood(int id) { return "3_2_" + std::to_string(id); }

inline const char* kTexts = R"({"SOCIAL_MSG_TITLE_TEXT": "Write to a neighbour",
  "SOCIAL_MSG_CANNED_BUTTON_TEXT": "Own words", "SOCIAL_MSG_CANNED_DEFAULT_TEXT": "Pick a good",
  "SOCIAL_MSG_CANNED_MSG_TEXT": "%s, I have %s to spare!", "SOCIAL_MSG_CUSTOM_DEFAULT_TEXT": "Type here",
  "SOCIAL_MSG_SENDING": "Sending", "SOCIAL_MSG_SUCCESS": "Sent!", "SOCIAL_MSG_FAILED": "Not sent",
  "SOCIAL_MSG_RESEND_MSG_TEXT": "wait %s min to write %s", "SOCIAL_MSG_RESEND_MSG_TEXT_SEC": "wait %s s to write %s"})";

// The message constants at their defaults: fetch and resend intervals 70 s, expiry after 30 days
// once there are 50.
inline void useDefaultMessageConstants() {
  KWRef<KWMap> configuration = KWRef<KWMap>::adopt(
      KWJsonUtil::createKWMapFromString(R"({"GlobalConfig": {}, "GameConfig": {}, "CustomConfig": {}})"));
  TKGameConstants::sharedGameConstants()->populateCustomObj(configuration.get());
  ASSERT_EQ(TKGameConstants::sharedGameConstants()->getSocialMsgSentInterval(), 70);
}

class ComposerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    useDefaultMessageConstants();
    KWFileUtil::writeStringToFile(kTexts, tempDir() + "texts.json");
    KWLocaleManager::sharedInstance()->configure(tempDir() + "texts.json");
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
    // A Facebook friend, a followed player, a follower, game friends (made and invited) and a row
    // without an id.
    ASSERT_TRUE(TKGameDBManager::sharedInstance()->insertData(
        "INSERT INTO social_linked_users VALUES ('fb1', 'Bob', 'fb', 5, 1, 1, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f3', 'Ann', '', 5, 3, 3, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('f4', 'Cy', '', 5, 4, 4, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('g7', 'Dee', '', 5, 7, 7, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('g8', 'Eve', '', 5, 8, 8, 1, 0);"
        "INSERT INTO social_linked_users VALUES ('', 'Nobody', '', 5, 7, 9, 1, 0)"));
    writeCatalogue();
    // The barn and the silo on the own farm, so goods are counted; thumbnails resolve.
    for (auto [cid, type] : {std::pair{"3", kObjectTypeBarn}, std::pair{"2", kObjectTypeSilo}}) {
      KWRef<TKStorage> building = KWMakeRef<TKStorage>(cid, GridPoint{18, 8}, "1_7_1", type);
      building->setCurrentCapacity(50);
      state()->getOwnFarmManager()->addObject(building.get(), type);
    }
    std::filesystem::create_directories(tempDir() + "assets");
    std::filesystem::copy_file(std::string(FARM_RESOURCES_DIR) + "/base.png", tempDir() + "assets/base.png");
    script().setReturn(javaside::kCoreHelper, "moveAssetsFileToExternalAssets", true);
    manager = state()->getPopUpManager();
    hud = TKControlLayer::sharedControlLayer();
    savedHooks_ = TKAnalyticsHooks::shared();
    TKAnalyticsHooks::shared().tesseraIntegrated = [] { return true; };
  }
  void TearDown() override {
    TKAnalyticsHooks::shared() = savedHooks_;
    TKAnalyticsManager::purgeSharedInstance();
    TKBarnManager::purgeSharedInstance();
    TKStorageManager::purgeSharedInstance();
    VGObject::freeAccessMap();
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  // The linked user of the id, read from the game database as the social panel reads it.
  KWRef<TKSocialModelTwo> linked(const std::string& id) {
    KWRef<KWArray> rows = KWRef<KWArray>::adopt(TKGameDBManager::sharedInstance()->fetchAllDataInArrayR<TKSocialModelTwo>(
        "SELECT * FROM social_linked_users WHERE cid = ?", {id}));
    EXPECT_TRUE(rows && rows->count() == 1) << id;
    if (!rows || rows->count() != 1) return {};
    return KWRef<TKSocialModelTwo>::retain(static_cast<TKSocialModelTwo*>(rows->getValueAtIndex(0)));
  }
  static void hold(const std::string& key, int count) {
    ASSERT_TRUE(TKCentralStorageWrapper::sharedStorageWrapper()->addItem(key, count));
  }

  // The fields of each event of the id that the partner SDK got.
  std::vector<KWRef<KWMap>> events(const std::string& id) {
    app.advanceSeconds(0.2);
    std::vector<KWRef<KWMap>> out;
    for (const javaside::JavaCall& call : script().calls("reportEventWithParams"))
      if (call.args[0].asString() == id)
        out.push_back(KWRef<KWMap>::adopt(KWJsonUtil::createKWMapFromString(call.args[1].asString())));
    return out;
  }
  // The bubble drifting up over the HUD, or empty.
  std::string bubble() {
    auto* label =
        dynamic_cast<engine::LabelTTF*>(hud->getContainerNode()->getChildByTag(TKMainController::kBubbleLabelTag));
    return label ? label->getString() : "";
  }
  void clearBubble() { hud->getContainerNode()->removeChildByTag(TKMainController::kBubbleLabelTag, true); }
  size_t sends() {
    size_t count = 0;
    for (const javaside::JavaCall& call : script().calls("fetch"))
      if (call.args[0].asString().find("/messages/send") != std::string::npos) ++count;
    return count;
  }

  // ---- the saved picture ----
  // Saves the frame and reads the PNG back; null when nothing was written or it cannot be read.
  engine::RefPtr<engine::Image> savedFrame(const std::string& name) {
    const std::string path = app.saveFrame(name);
    auto frame = engine::RefPtr<engine::Image>::adopt(new engine::Image());
    if (path.empty() || !frame->initWithImageFile(path)) return {};
    return frame;
  }
  // The picture's colour at a design point; transparent black outside it.
  engine::Color4B frameAt(const engine::Image& frame, const engine::Point& design) const {
    const engine::Point at = app.screenPoint(design);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    if (x < 0 || y < 0 || x >= frame.getWidth() || y >= frame.getHeight()) return engine::Color4B(0, 0, 0, 0);
    unsigned char rgba[4];
    frame.pixelAt(x, y, rgba);
    return engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]);
  }
  static bool near(const engine::Color4B& a, const engine::Color4B& b, int within = 24) {
    return std::abs(a.r - b.r) <= within && std::abs(a.g - b.g) <= within && std::abs(a.b - b.b) <= within;
  }
  // How much of a sprite the picture shows where the sprite stands: of its opaque texels on a 9 x 9
  // grid, the share whose colour the picture has at their place. Near 1 for a sprite drawn whole
  // and uncovered, near 0 for one not drawn there. -1 when the sprite has no opaque texel.
  double shownShare(const engine::Image& frame, engine::Sprite* sprite) const {
    engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || sprite->isTextureRectRotated()) return -1;
    const engine::Rect& rect = sprite->getTextureRect();
    const engine::Size& size = sprite->getContentSize();
    int opaque = 0;
    int shown = 0;
    for (int i = 0; i < 9; ++i) {
      for (int j = 0; j < 9; ++j) {
        const float fx = (static_cast<float>(i) + 0.5f) / 9;
        const float fy = (static_cast<float>(j) + 0.5f) / 9;  // from the top
        const int tx = std::min(texture->getPixelsWide() - 1, static_cast<int>(rect.origin.x + fx * rect.size.width));
        const int ty = std::min(texture->getPixelsHigh() - 1, static_cast<int>(rect.origin.y + fy * rect.size.height));
        const engine::Color4B texel = texture->pixelAt(tx, ty);
        if (texel.a < 255) continue;
        ++opaque;
        const float lx = (sprite->isFlipX() ? 1 - fx : fx) * size.width;
        const float ly = (sprite->isFlipY() ? fy : 1 - fy) * size.height;
        if (near(frameAt(frame, sprite->convertToWorldSpace(engine::Point(lx, ly))), texel)) ++shown;
      }
    }
    return opaque == 0 ? -1 : static_cast<double>(shown) / opaque;
  }
  // The pixels of the node's box that have the colour: the ink of a label's text.
  int inkIn(const engine::Image& frame, engine::Node* node, const engine::Color3B& colour) const {
    const engine::Size& size = node->getContentSize();
    const engine::Point low = app.screenPoint(node->convertToWorldSpace(engine::Point(0, 0)));
    const engine::Point high = app.screenPoint(node->convertToWorldSpace(engine::Point(size.width, size.height)));
    const engine::Color4B ink(colour.r, colour.g, colour.b, 255);
    int count = 0;
    for (int y = std::max(0, static_cast<int>(std::min(low.y, high.y)));
         y < std::min(frame.getHeight(), static_cast<int>(std::max(low.y, high.y))); ++y) {
      for (int x = std::max(0, static_cast<int>(std::min(low.x, high.x)));
           x < std::min(frame.getWidth(), static_cast<int>(std::max(low.x, high.x))); ++x) {
        unsigned char rgba[4];
        frame.pixelAt(x, y, rgba);
        if (near(engine::Color4B(rgba[0], rgba[1], rgba[2], rgba[3]), ink, 8)) ++count;
      }
    }
    return count;
  }
  // Every corner of the screen shows the farm of the first frame under the given number of the
  // popups' see-through black backgrounds (alpha each): the background is fitted to the screen.
  void expectCornersDimmed(const engine::Image& farm, const engine::Image& shown, int alpha, int layers) const {
    const engine::Size screen = engine::GLView::getInstance()->getDesignResolutionSize();
    double keep = 1;
    for (int i = 0; i < layers; ++i) keep *= (255.0 - alpha) / 255.0;
    for (const engine::Point& corner : {engine::Point(3, 3), engine::Point(screen.width - 3, 3),
                                        engine::Point(3, screen.height - 3),
                                        engine::Point(screen.width - 3, screen.height - 3)}) {
      const engine::Color4B under = frameAt(farm, corner);
      const engine::Color4B expected(static_cast<uint8_t>(under.r * keep), static_cast<uint8_t>(under.g * keep),
                                     static_cast<uint8_t>(under.b * keep), 255);
      EXPECT_GT(under.r + under.g + under.b, 60) << "a corner of the farm too dark to tell, at " << corner.x << ","
                                                 << corner.y;
      EXPECT_TRUE(near(frameAt(shown, corner), expected, 8)) << "corner " << corner.x << "," << corner.y;
    }
  }

  TKPopUpManager* manager = nullptr;
  TKControlLayer* hud = nullptr;

 private:
  void writeCatalogue() {
    const std::vector<kVGLangugaeCode> english = {kVGLangugaeCodeEnglish};
    const std::string goods = app.folder() + "3.sqlite";
    {
      farmtest::CatalogueBuilder b(goods);
      b.storesTable().store(3, "Goods", "1,6,0,0");
      b.categoriesTable(3).category(3, 1, "crops", false, "1,2,0,0").category(3, 2, "grains", false, "1,2,0,0");
      b.productsTable(3, 1, farmtest::ownColumnDeclarations<TKVGBarnProduct, VGProduct>(english));
      b.productsTable(3, 2, farmtest::ownColumnDeclarations<TKVGCropProduct, VGProduct>(english));
      for (int id = 1; id <= 5; ++id) {
        b.sql("INSERT INTO store3cat1prods (_id, _name, storage_type_) VALUES (" + std::to_string(id) + ", 'good" +
              std::to_string(id) + "', 1)");
      }
      for (int id = 1; id <= 2; ++id) {
        b.sql("INSERT INTO store3cat2prods (_id, _name, storage_type_) VALUES (" + std::to_string(id) + ", 'grain" +
              std::to_string(id) + "', 2)");
      }
    }
    const KWSqliteStatus status = farmtest::readStoreAs<TKVGOperationsStore>(goods, 3);
    ASSERT_EQ(status.code, kKWSqliteStatusOK) << status.message;
    ASSERT_NE(VGObject::getObjectForKey(siloGood(2)), nullptr);
  }

  TKAnalyticsHooks savedHooks_;
};

}  // namespace composertest
