// The profile pictures over the scripted Java side: one download per social id however many
// consumers ask, the picture file turned into a texture a frame later and handed to every
// waiting consumer in order, the cache answering at once, and deliveries that make no texture
// (a corrupt PNG, too few raw pixels, no social id) dropped while the id keeps waiting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "platform/engine/Image.h"
#include "platform/engine/Texture2D.h"
#include "platform/java/JavaSide.h"
#include "platform/java/NativeMethods.h"
#include "tests/posting/PostingFixture.h"

namespace {

// Every picture that reached a consumer: "socialId label".
std::vector<std::string> heard;

class Consumer : public TKProfileImageDelegate {
 public:
  void updateImageTextureForId(const std::string& socialId, const std::string& label,
                               engine::Texture2D* texture) override {
    heard.push_back(socialId + " " + label);
    last = texture;
  }
  engine::Texture2D* last = nullptr;
};

class ProfileImageManagerTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    heard.clear();
    // A 2 x 1 picture: red, then blue.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 0, 255, 255};
    engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::retain(engine::Image::create());
    ASSERT_TRUE(image->initWithRawData(pixels, sizeof pixels, 2, 1));
    picture = tempDir() + "fb-1.png";
    ASSERT_TRUE(image->saveToPNG(picture));
    corrupt = tempDir() + "bad.png";
    KWFileUtil::writeStringToFile("not a picture", corrupt);
  }

  static TKProfileImageManager* images() { return TKProfileImageManager::sharedInstance(); }
  int ask(Consumer* consumer, const std::string& label, const std::string& socialId,
          engine::Texture2D** answered = nullptr) {
    KWRef<TKProfileImageDelegateInfo> info = KWRef<TKProfileImageDelegateInfo>::adopt(
        new TKProfileImageDelegateInfo(label, consumer));
    const int tag = images()->setDelegateAndGetTag(info.get());
    engine::Texture2D* texture = images()->getTextureForId(socialId, tag);
    if (answered) *answered = texture;
    return tag;
  }
  size_t downloads() { return script().count("getPictureForFacebookId"); }
  // The Java side hands over the downloaded file; the texture comes in the next frame.
  void deliver(const std::string& socialId, int tag, const std::string& path) {
    ASSERT_TRUE(javaside::callNativeNow(javaside::kUtilHelper, "nativeFbUserName", javaside::NullIntArray{},
                                        int32_t{0}, int32_t{50}, int32_t{50}, socialId, int32_t{tag}, path));
    drain();
  }

  std::string picture;
  std::string corrupt;
  Consumer a, b, c;
};

TEST_F(ProfileImageManagerTest, OneDownloadServesEveryConsumerInOrderThenTheCacheAnswers) {
  const int first = ask(&a, "A", "fb-1");
  ask(&b, "B", "fb-1");
  ask(&c, "C", "fb-1");
  ASSERT_EQ(downloads(), 1u);
  const javaside::JavaCall call = script().last("getPictureForFacebookId");
  EXPECT_EQ(call.args[0].asInt(), first);
  EXPECT_EQ(call.args[1].asString(), "fb-1");

  deliver("fb-1", first, picture);
  EXPECT_TRUE(heard.empty()) << "the texture is made in a later frame";
  app.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"fb-1 A", "fb-1 B", "fb-1 C"}));
  ASSERT_NE(a.last, nullptr);
  EXPECT_EQ(a.last, c.last);
  EXPECT_EQ(a.last->getPixelsWide(), 2);
  EXPECT_EQ(a.last->pixelAt(1, 0).b, 255);
  EXPECT_EQ(images()->getTexturesMap().count("fb-1"), 1u);
  EXPECT_EQ(images()->pendingDeliveries(), 0u);

  // Cached: answered at once, the tag consumed, no download and no callback.
  engine::Texture2D* at = nullptr;
  const int cached = ask(&a, "again", "fb-1", &at);
  EXPECT_EQ(at, a.last);
  EXPECT_FALSE(images()->hasRegistration(cached));
  images()->resetDelegateForTag(cached);
  app.step();
  EXPECT_EQ(downloads(), 1u);
  EXPECT_EQ(heard.size(), 3u);
}

TEST_F(ProfileImageManagerTest, TheOthersAreAnsweredWhenTheFirstConsumerHasGone) {
  const int first = ask(&a, "A", "fb-1");
  const int second = ask(&b, "B", "fb-1");
  ask(&c, "C", "fb-1");
  images()->resetDelegateForTag(first);
  images()->resetDelegateForTag(second);
  images()->resetDelegateForTag(-1);
  deliver("fb-1", first, picture);
  app.step();
  EXPECT_EQ(heard, std::vector<std::string>{"fb-1 C"});
  // A tag reset and registered again is a new, higher tag; the old one is never called.
  EXPECT_GT(ask(&a, "A2", "fb-2"), first);
}

TEST_F(ProfileImageManagerTest, DeliveriesThatMakeNoTextureAreDroppedAndTheIdKeepsWaiting) {
  const int first = ask(&a, "A", "fb-1");
  ask(&b, "B", "fb-1");
  deliver("fb-1", first, corrupt);
  deliver("", first, picture);  // no social id
  app.step();
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(images()->getTexturesMap().size(), 0u);
  EXPECT_EQ(images()->waitingTags("fb-1").size(), 2u);
  // A later request joins the wait: no second download.
  ask(&c, "C", "fb-1");
  EXPECT_EQ(downloads(), 1u);

  // Raw pixels: too few for the sizes, or sizes that are no picture, are refused.
  const uint32_t two[] = {0xff0000ffu, 0xffff0000u};
  const struct {
    int width, height, count;
  } refused[] = {{2, 2, 2}, {-1, 2, 2}, {2, 0, 2}, {1 << 16, 1 << 16, 2}};
  for (const auto& r : refused) {
    images()->onSocialProfileImageSuccess("fb-1", first, two, r.width, r.height, r.count);
    app.step();
  }
  EXPECT_TRUE(heard.empty());

  // The later of two deliveries before the step is used; every waiting consumer hears.
  images()->onSocialProfileImageSuccess("fb-1", first, two, 1, 1, 1);
  images()->onSocialProfileImageSuccess("fb-1", first, two, 2, 1, 2);
  EXPECT_EQ(images()->pendingDeliveries(), 1u);
  app.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"fb-1 A", "fb-1 B", "fb-1 C"}));
  ASSERT_NE(a.last, nullptr);
  EXPECT_EQ(a.last->getPixelsWide(), 2);
}

}  // namespace
