// The social watchers that may go before their answer comes: the composer waiting for a sent
// message, the one waiting for a Facebook connect, the delegate of a social-server request and a
// profile picture's consumer. Each is watched, so one that went is never called, without having
// withdrawn itself; one still there hears exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Classes/Social/TKFacebookManager.h"
#include "Classes/Social/TKGameDBManager.h"
#include "Classes/Social/TKNetworkHandler.h"
#include "Classes/Social/TKNetworkHandlerDelegate.h"
#include "Classes/Social/TKProfileImageDelegate.h"
#include "Classes/Social/TKProfileImageDelegateInfo.h"
#include "Classes/Social/TKProfileImageManager.h"
#include "Classes/Social/TKSocialManagerDelegate.h"
#include "Classes/SocialMessages/TKSocialMessageManager.h"
#include "Classes/SocialMessages/TKSocialMessagesManagerDelegate.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/TextureCache.h"
#include "tests/posting/PostingFixture.h"
#include "virtual_goods/VGUtil.h"

namespace {

// Every answer that reached a watcher; a global, so a call on a watcher that went is still counted.
int heard = 0;

// A screen of the game (an engine object) that watches all four.
class Watcher : public engine::Ref,
                public TKSocialMessagesManagerDelegate,
                public TKSocialManagerDelegate,
                public TKNetworkHandlerDelegate,
                public TKProfileImageDelegate {
 public:
  void tkMessageSendingSucess() override { ++heard; }
  void tkMessageSendingFailed() override { ++heard; }
  void onFacebookConnectSuccess() override { ++heard; }
  void onFacebookConnectFailed() override { ++heard; }
  void tkRequestSucess(TKNetworkHandler*) override { ++heard; }
  void tkRequestFailed(TKNetworkHandler*, unsigned int) override { ++heard; }
  void updateImageTextureForId(const std::string&, const std::string&, engine::Texture2D*) override { ++heard; }
};

class WatchersThatGoFirstTest : public postingtests::PostingTest {
 protected:
  void SetUp() override {
    PostingTest::SetUp();
    heard = 0;
    VGUtil::sStorePath_.clear();
    TKGameDBManager::sharedInstance()->populateGameDB();
  }
  void TearDown() override {
    request.reset();
    VGUtil::sStorePath_.clear();
    PostingTest::TearDown();
  }

  KWRef<TKNetworkHandler> request;
  int pictureTag = -1;
};

TEST_F(WatchersThatGoFirstTest, AWatcherThatWentHearsNothingAndOneStillThereHearsOnce) {
  struct Case {
    const char* name;
    // Starts what the watcher waits for.
    std::function<void(Watcher*)> watch;
    // Brings the answer.
    std::function<void()> answer;
  };
  const Case cases[] = {
      {"message composer",
       [](Watcher* w) { TKSocialMessageManager::sharedInstance()->handleSocialMessageSending("f3", "hi", w); },
       [this] { answer(); }},
      {"Facebook connect", [](Watcher* w) { TKFacebookManager::getSharedInstance()->facebookConnectWithDelegate(w); },
       [] { TKFacebookManager::getSharedInstance()->facebookConnectFinished(false); }},
      {"social-server request",
       [this](Watcher* w) {
         request = KWRef<TKNetworkHandler>::adopt(new TKNetworkHandler(w, "me/email", 1, kKWRequestMethodPost));
         request->start(KWMakeRef<KWMap>().get());
       },
       [this] { failNetwork(); }},
      {"profile picture",
       [this](Watcher* w) {
         KWRef<TKProfileImageDelegateInfo> info = KWMakeRef<TKProfileImageDelegateInfo>("A", w);
         pictureTag = TKProfileImageManager::sharedInstance()->setDelegateAndGetTag(info.get());
       },
       [this] {
         engine::Texture2D* picture = engine::TextureCache::getInstance()->addImage("Social_icon3.png");
         ASSERT_NE(picture, nullptr);
         TKProfileImageManager::sharedInstance()->setTextureForId("fb-1", pictureTag, picture, false);
       }},
  };
  for (const Case& c : cases) {
    for (bool goesFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (goesFirst ? ", gone first" : ", still there"));
      heard = 0;
      engine::RefPtr<Watcher> watcher = engine::RefPtr<Watcher>::adopt(new Watcher());
      c.watch(watcher.get());
      if (goesFirst) watcher.reset();
      c.answer();
      EXPECT_EQ(heard, goesFirst ? 0 : 1);
      request.reset();
    }
  }
}

TEST_F(WatchersThatGoFirstTest, APictureRegistrationWhoseConsumerWentCountsAsNone) {
  TKProfileImageManager* pictures = TKProfileImageManager::sharedInstance();
  engine::RefPtr<Watcher> gone = engine::RefPtr<Watcher>::adopt(new Watcher());
  engine::RefPtr<Watcher> staying = engine::RefPtr<Watcher>::adopt(new Watcher());
  const int goneTag = pictures->setDelegateAndGetTag(KWMakeRef<TKProfileImageDelegateInfo>("G", gone.get()).get());
  const int stayingTag =
      pictures->setDelegateAndGetTag(KWMakeRef<TKProfileImageDelegateInfo>("S", staying.get()).get());
  gone.reset();
  EXPECT_FALSE(pictures->hasRegistration(goneTag));
  EXPECT_TRUE(pictures->hasRegistration(stayingTag));
  // The next registration sweeps the one that went and keeps the other.
  const int nextTag = pictures->setDelegateAndGetTag(KWMakeRef<TKProfileImageDelegateInfo>("N", staying.get()).get());
  EXPECT_TRUE(pictures->hasRegistration(stayingTag));
  EXPECT_TRUE(pictures->hasRegistration(nextTag));
}

}  // namespace
