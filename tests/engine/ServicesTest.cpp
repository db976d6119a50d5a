// Labels, the notification centre, user defaults, audio, file utilities, particles, progress
// timers and shader programs.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/ActionInterval.h"
#include "platform/engine/AudioEngine.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ProgressTimer.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/ShaderProgram.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/String.h"
#include "platform/engine/UserDefault.h"

using namespace engine;

namespace {

// Exercises the engine's service classes through their public calls: text measuring,
// notifications, stored settings, sound, file lookup, particles, progress bars and shader
// programs. Nothing is heard or looked at; the tests read back the state and call records these
// classes keep. Files are written under the fixture's scratch folder and then found by bare name,
// and where a file changes after a lookup the cached entries are purged first. Several tests feed
// values outside the valid range to pin down how they are held.
class ServicesTest : public EngineTest {};

struct LabelCase {
  const char* text;
  float fontSize;
  // Zero on an axis leaves that axis to the text; a positive value fixes it.
  Size dimensions;
  Size expected;
};

TEST_F(ServicesTest, LabelSizeFollowsTheFixedMetric) {
  const LabelCase cases[] = {
      {"Hello", 10, Size(), Size(30, 12)},
      {"", 10, Size(), Size(0, 0)},
      {"ab\nabcd", 20, Size(), Size(48, 48)},
      {"h\xC3\xA9llo", 10, Size(), Size(30, 12)},  // five code points in six bytes
      {"abcdefghij", 10, Size(30, 0), Size(30, 24)},  // wraps every 5 code points: 2 lines
      {"abc", 10, Size(100, 40), Size(100, 40)},
      {"Hello", 10, Size(1e30f, 0), Size(1e30f, 12)},  // a width beyond any count holds the line
  };
  for (const LabelCase& c : cases) {
    LabelTTF* label = LabelTTF::create(c.text, "Arial", c.fontSize, c.dimensions, TextAlignment::kCenter);
    EXPECT_FLOAT_EQ(label->getContentSize().width, c.expected.width) << c.text;
    EXPECT_NEAR(label->getContentSize().height, c.expected.height, 1e-3) << c.text;
  }
  // Fitting a font size is deterministic: the width scales with the size.
  LabelTTF* label = LabelTTF::create("COINS", "Arial Rounded MT Bold.ttf", 30);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 90);
  label->setFontSize(20);
  EXPECT_FLOAT_EQ(label->getContentSize().width, 60);
  label->setString("1000000");
  // Seven characters of 12 each; changing the text or the font size measures the label again.
  EXPECT_FLOAT_EQ(label->getContentSize().width, 84);
  // The stroke is recorded but does not widen the label.
  label->enableStroke(Color3B::kBlack, 1.1f);
  EXPECT_TRUE(label->isStrokeEnabled());
  EXPECT_FLOAT_EQ(label->getContentSize().width, 84);
}

struct Listener : Ref {
  int calls = 0;
  Ref* last = nullptr;
  void onEvent(Ref* object) {
    ++calls;
    last = object;
  }
  // Leaves in the middle of a post, so the centre must cope with its list of observers changing
  // while it is calling them.
  void onEventAndLeave(Ref* object) {
    onEvent(object);
    NotificationCenter::getInstance()->removeObserver(this, "go");
  }
};

TEST_F(ServicesTest, NotificationCentreKeepsOneObserverPerTargetAndName) {
  NotificationCenter* center = NotificationCenter::getInstance();
  Listener a, b;
  center->addObserver(&a, ENGINE_CALLFUNCO_SEL(Listener::onEvent), "go");
  center->addObserver(&a, ENGINE_CALLFUNCO_SEL(Listener::onEvent), "go");  // ignored
  center->addObserver(&b, ENGINE_CALLFUNCO_SEL(Listener::onEventAndLeave), "go");
  String* payload = String::create("x");
  center->postNotification("go", payload);
  // One call, although the observer was added twice: the second addition with the same target and
  // name has no effect.
  EXPECT_EQ(a.calls, 1);
  EXPECT_EQ(a.last, payload);
  EXPECT_EQ(b.calls, 1);
  center->postNotification("go");
  EXPECT_EQ(a.calls, 2);
  // Still 1, since b removed itself during the first post.
  EXPECT_EQ(b.calls, 1);
  center->postNotification("other");
  EXPECT_EQ(a.calls, 2);
  center->removeObserver(&a, "go");
  center->postNotification("go");
  EXPECT_EQ(a.calls, 2);
  {
    Listener gone;
    center->addObserver(&gone, ENGINE_CALLFUNCO_SEL(Listener::onEvent), "go");
  }
  EXPECT_EQ(center->observerCount(), 0u);  // a destroyed observer is forgotten
  // Posting once more would call into the destroyed listener if its entry had stayed.
  center->postNotification("go");
}

TEST_F(ServicesTest, UserDefaultsPersistInTheirOwnFile) {
  UserDefault* d = UserDefault::getInstance();
  d->setBoolForKey("CharityWaterIsDone", true);
  d->setIntegerForKey("count", -7);
  d->setFloatForKey("volume", 0.25f);
  // A third has no exact decimal form, so it comes back equal only if enough digits are stored.
  d->setDoubleForKey("precise", 1.0 / 3);
  // Markup characters and quotes must return from the file unchanged.
  d->setStringForKey("name", "farm <&> \"x\"");
  EXPECT_EQ(d->getFilePath(), scratch_ + "/" + UserDefault::kFileName);
  // Dropping the instance makes the next one load from the file, so the checks below do not just
  // see values kept in memory. The old pointer is dead and has to be fetched again.
  UserDefault::destroyInstance();
  d = UserDefault::getInstance();
  EXPECT_TRUE(d->getBoolForKey("CharityWaterIsDone"));
  EXPECT_EQ(d->getIntegerForKey("count"), -7);
  EXPECT_FLOAT_EQ(d->getFloatForKey("volume"), 0.25f);
  EXPECT_DOUBLE_EQ(d->getDoubleForKey("precise"), 1.0 / 3);
  EXPECT_EQ(d->getStringForKey("name"), "farm <&> \"x\"");
  EXPECT_EQ(d->getIntegerForKey("absent", 42), 42);
  EXPECT_FALSE(d->getBoolForKey("absent"));
}

// A write that cannot finish (here: past the largest file the process may write) keeps the
// settings written before it.
TEST_F(ServicesTest, UserDefaultsSurviveAWriteCutShort) {
  UserDefault::getInstance()->setStringForKey("keep", "yes");
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto* savedSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  UserDefault::getInstance()->setStringForKey("big", std::string(64 * 1024, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedSignal);

  UserDefault::destroyInstance();
  EXPECT_EQ(UserDefault::getInstance()->getStringForKey("keep", "lost"), "yes");
  EXPECT_TRUE(os::testing::logContains("UserDefault: cannot write"));
}

TEST_F(ServicesTest, AudioEngineRecordsWhatPlays) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setBackgroundMusicVolume(1.5f);
  // The volume is limited to 1.
  EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 1.0f);
  audio->playBackgroundMusic("home.ogg", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  unsigned once = audio->playEffect("tap.ogg");
  unsigned loop = audio->playEffect("truck.ogg", true);
  EXPECT_NE(once, loop);
  // Only the looping effect is kept in the list; an effect played once is not tracked as playing.
  EXPECT_EQ(audio->playingEffects().size(), 1u);
  audio->pauseAllEffects();
  // A paused effect stays in the list under its id until it is stopped.
  EXPECT_TRUE(audio->playingEffects().at(loop).paused);
  audio->stopEffect(loop);
  EXPECT_TRUE(audio->playingEffects().empty());
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // Guards the indexing below, which would otherwise read past the end of a short record.
  ASSERT_GE(audio->calls().size(), 3u);
  EXPECT_EQ(audio->calls()[0].what, "playMusic");
  EXPECT_EQ(audio->calls()[0].path, "home.ogg");
  EXPECT_TRUE(audio->calls()[0].loop);
}

TEST_F(ServicesTest, FileUtilsSearchesPathsInOrder) {
  FileUtils* files = FileUtils::getInstance();
  std::string a = scratch_ + "/a", b = scratch_ + "/b";
  ASSERT_EQ(std::system(("mkdir -p '" + a + "' '" + b + "'").c_str()), 0);
  files->writeStringToFile("from b", b + "/x.txt");
  // The order matters: a is searched before b, so x.txt comes from b only while a lacks it.
  files->setSearchPaths({a, b});
  EXPECT_EQ(files->fullPathForFilename("x.txt"), b + "/x.txt");
  files->writeStringToFile("from a", a + "/x.txt");
  // The first lookup is remembered, and without the purge the path in b would be returned again.
  files->purgeCachedEntries();
  EXPECT_EQ(files->getStringFromFile("x.txt"), "from a");
  EXPECT_TRUE(files->isFileExist("x.txt"));
  EXPECT_FALSE(files->isFileExist("y.txt"));
  // A name that is not found comes back unchanged, so a returned path does not prove that the file
  // exists.
  EXPECT_EQ(files->fullPathForFilename("y.txt"), "y.txt");
  unsigned long size = 0;
  unsigned char* data = files->getFileData("x.txt", &size);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(size, 6u);
  // The caller owns the buffer, which was allocated as an array.
  delete[] data;
  EXPECT_EQ(files->getWritablePath(), scratch_ + "/");
}

// Whole files, byte for byte, whatever their size; what cannot be read as a file is refused.
TEST_F(ServicesTest, FileUtilsReadsWholeFilesExactly) {
  FileUtils* files = FileUtils::getInstance();
  // 204807 bytes, 7 more than a round number of kilobytes, so a reader working in blocks has to
  // handle a partial last one.
  std::string large(200 * 1024 + 7, '\0');
  // The pattern repeats every 251 bytes, which does not divide a power of two, so a block that is
  // lost, doubled or misplaced changes the contents.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 31 % 251);
  // The length is given because the literal has zero bytes inside it, and the constructor would
  // otherwise stop at the first.
  const std::string binary("a\0b\r\n\xff\0", 7);
  struct Case {
    const char* name;
    const std::string* contents;  // null: a folder, or nothing at all
    bool folder;
  };
  // An empty file is a successful read; its pointer is set, unlike those of the folder and the
  // missing file.
  const std::string empty;
  const Case cases[] = {
      {"binary.bin", &binary, false}, {"large.bin", &large, false}, {"empty.txt", &empty, false},
      {"folder", nullptr, true},      {"missing.txt", nullptr, false},
  };
  for (const Case& c : cases) {
    const std::string path = scratch_ + "/" + c.name;
    if (c.contents) {
      ASSERT_TRUE(files->writeStringToFile(*c.contents, path)) << c.name;
    }
    if (c.folder) {
      ASSERT_EQ(std::system(("mkdir -p '" + path + "'").c_str()), 0);
    }
    // A refused read must leave this text alone, and reading the empty file must replace it.
    std::string read = "stale";
    EXPECT_EQ(files->getContents(c.name, &read), c.contents != nullptr) << c.name;
    const std::string& expected = c.contents ? *c.contents : std::string("stale");
    // Compared as a truth value so that a failure prints the size and not 200 KB of contents.
    EXPECT_TRUE(read == expected) << c.name << ": " << read.size() << " bytes";
  }
}

TEST_F(ServicesTest, ParticleSystemReadsItsPlistAndRemovesItselfWhenDone) {
  std::ofstream(scratch_ + "/ring.plist") << R"(<?xml version="1.0"?><plist version="1.0"><dict>
    <key>maxParticles</key><integer>50</integer><key>duration</key><real>0.5</real>
    <key>particleLifespan</key><real>0.3</real><key>particleLifespanVariance</key><real>0.1</real>
    <key>gravityx</key><real>0</real><key>gravityy</key><real>-10</real>
    <key>startParticleSize</key><real>20</real><key>finishParticleSize</key><real>5</real>
    <key>speed</key><real>100</real><key>textureFileName</key><string>spark.png</string>
  </dict></plist>)";
  Scene* scene = runScene();
  ParticleSystem* p = ParticleSystem::create("ring.plist");
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
  EXPECT_EQ(p->getTotalParticles(), 50u);
  EXPECT_FLOAT_EQ(p->getEndSize(), 5);
  EXPECT_EQ(p->getGravity(), Point(0, -10));
  p->setAutoRemoveOnFinish(true);
  p->setGravity(Point(-200, 160));
  scene->addChild(p);
  frames(5, 100);
  // Emission ends with the duration of 0.5 s, but particles already born are still alive, so the
  // system stays in the scene.
  EXPECT_FALSE(p->isActive());
  EXPECT_EQ(p->getParent(), scene);
  // No particle lives longer than 0.3 + 0.1 s, so this half second outlasts them all. The system
  // then removes itself, and p must not be used afterwards.
  frames(5, 100);
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(ParticleSystem::create("missing.plist"), nullptr);
}

TEST_F(ServicesTest, ParticleCountsOutOfRangeAreHeldNotWrapped) {
  const struct {
    const char* maxParticles;
    const char* life;
    unsigned total;
    // Particles are born at total / life per second: 40 with a life of 2 gives 20 after one
    // second. In the first case half of 4294967295 is rounded up to 2147483648.
    unsigned aliveAfterASecond;
  } cases[] = {
      {"1e10", "2", 4294967295u, 2147483648u},  // beyond the unsigned range: its largest value
      {"-5", "1", 0u, 0u},
      {"40", "-1", 40u, 0u},                       // a negative life: no particle alive
      {"40", "0", 40u, 0u},
      {"40", "2", 40u, 20u},
      {"nan", "2", 0u, 0u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.maxParticles) + " / " + c.life);
    std::ofstream(scratch_ + "/p.plist") << "<plist><dict><key>duration</key><real>-1</real><key>maxParticles</key><real>" << c.maxParticles
                                         << "</real><key>particleLifespan</key><real>" << c.life
                                         << "</real></dict></plist>";
    // The same file name is rewritten for each case, so nothing remembered from the previous one
    // may be used.
    FileUtils::getInstance()->purgeCachedEntries();
    ParticleSystem* p = ParticleSystem::create("p.plist");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), c.total);
    // Called directly with a whole second, so the system needs no scene and no frames.
    p->update(1.0f);
    EXPECT_EQ(p->particleCount(), c.aliveAfterASecond);
  }
}

TEST_F(ServicesTest, ProgressTimerAndShaderProgramsAreRecorded) {
  Scene* scene = runScene();
  ProgressTimer* bar = ProgressTimer::create(Sprite::create());
  bar->setType(ProgressTimerType::kBar);
  bar->setPercentage(150);
  // Percentages above 100 are held at 100.
  EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
  bar->setPercentage(0);
  scene->addChild(bar);
  bar->runAction(ProgressTo::create(1.0f, 50));
  // The action takes one second after the frame that starts it, so eleven frames suffice and one
  // is spare.
  frames(12, 100);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 50);

  Sprite* sprite = Sprite::create();
  ShaderCache* shaders = ShaderCache::getInstance();
  // A new sprite already uses the shared program from the cache.
  EXPECT_EQ(sprite->getShaderProgram(), shaders->programForKey(kShaderPositionTextureColor));
  EXPECT_EQ(shaders->programForKey("ShaderPositionGreyScale"), nullptr);
  ShaderProgram* grey = ShaderProgram::create("vertex", "fragment");
  // The attributes are bound to their indexes before link(), since in OpenGL a binding takes
  // effect at the next link.
  grey->addAttribute(kAttributeNamePosition, 0);
  grey->addAttribute(kAttributeNameTexCoord, 2);
  EXPECT_TRUE(grey->link());
  shaders->addProgram(grey, "ShaderPositionGreyScale");
  // Fetched back by key rather than passed directly, so the check below also covers the cache.
  sprite->setShaderProgram(shaders->programForKey("ShaderPositionGreyScale"));
  EXPECT_EQ(sprite->getShaderProgram(), grey);
  EXPECT_EQ(grey->attributeIndex(kAttributeNameTexCoord), 2);
}

}  // namespace
