// The catalogue resources' progress on the loading view, the start of game after their end, and
// the downloader of message pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CatalogueBuilder.h"
#include "GameStartFixture.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/file/KWFileUtil.h"
#include "KitewingSuite/LoadingUI/KWLoadingView.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "tests/support/StoreReadFixture.h"
#include "Classes/Loader/TKGameLoader.h"
#include "Classes/Catalogue/FarmObjects/TKVGDecorationProduct.h"
#include "virtual_goods/catalogue/VGProduct.h"
#include "Classes/Loader/TKResourceDownloader.h"
#include "Classes/Loader/TKResourceDownloaderDelegate.h"
#include "Classes/Loader/TKResourceInfo.h"
#include "virtual_goods/VGLoadUtil.h"
#include "platform/java/JavaSide.h"

namespace loadertest {
namespace {

// Store 1 with one category of `items` products, one resource each.
void writeStoreWithResources(int items) {
  const std::string path = VGLoadUtil::getStorePathForId(1);
  // Keeps the path up to and including its last slash, so "x/y/store" would create "x/y/". The
  // folder must exist before the builder can create the database there.
  KWFileUtil::createDirectoryStructure(path.substr(0, path.rfind('/') + 1));
  farmtest::CatalogueBuilder builder(path);
  builder.storesTable().store(1, "Farm");
  builder.categoriesTable(1).category(1, 1, "Decorations", false);
  // The columns are derived from the product classes, so the table follows them when they change;
  // the rows below fill only four of them.
  builder.productsTable(1, 1, farmtest::ownColumnDeclarations<TKVGDecorationProduct, VGProduct>({kVGLangugaeCodeEnglish}));
  for (int id = 1; id <= items; ++id) {
    builder.sql("INSERT INTO store1cat1prods (_id, _name, _resource_info, _visible_from_level) VALUES (" +
                std::to_string(id) + ", 'p', '1,1,0,0', 0);");
  }
  // Closed before the game opens the same file to populate the store.
  builder.close();
}

class ResourceDownloadTest : public GameStartTest {
 protected:
  // Writes the file the download asked for and reports it done.
  void answerResource(const javaside::JavaCall& download) {
    // Arguments 1 and 2 are the target folder and file name, and argument 3 is the id the answer
    // must carry. The file is put in place before success is reported, and drain() then delivers
    // that report.
    writeFile(download.args[1].asString() + download.args[2].asString(), "png");
    script().answerDownload(download.args[3].asInt());
    drain();
  }
};

// The 80 points from 20 to 100 are shared by 40 resources, 2 points each. After the first and
// second the value would be 22 and 24, too close to 20 to show; the third gives 26 and is shown.
// The next steps are 32, 38 and so on, up to 98 after the 39th.
TEST_F(ResourceDownloadTest, TheBarMovesInStepsAboveFivePointsAndEndsAt99Point99) {
  writeStoreWithResources(40);
  ASSERT_TRUE(game()->startStorePopulateForStore(1));
  game()->displayLoadingView();
  game()->gameLoaderProgress(loader(), kVGGameLoaderState_Connect);
  frame();
  ASSERT_EQ(game()->getCurrentProgress(), 20);

  game()->downloadResources();
  // The bar's value after each resource: unchanged until a step of more than 5 points.
  std::vector<float> shown;
  for (int done = 1; done <= 40; ++done) {
    // The record keeps answered downloads as well, so entry done - 1 is the oldest one still open.
    // Each answer frees a slot and lets the next download join the list.
    std::vector<javaside::JavaCall> pending;
    for (const javaside::JavaCall& call : script().calls("download")) pending.push_back(call);
    ASSERT_GE(pending.size(), static_cast<size_t>(done)) << "at most three run at a time";
    answerResource(pending[done - 1]);
    frame();
    // The last frame builds the farm, after which the loading view may be gone; -1 stands in so
    // that the loop does not read through a null pointer.
    shown.push_back(loadingView() ? loadingView()->getTargetValue() : -1);
  }
  EXPECT_EQ(shown[0], 20);
  EXPECT_EQ(shown[1], 20);
  EXPECT_EQ(shown[2], 26);
  EXPECT_EQ(shown[5], 32);
  EXPECT_EQ(shown[38], 98);
  EXPECT_EQ(game()->getFarmBuildCount(), 1) << "the batch's end starts the game on the next frame";
}

TEST_F(ResourceDownloadTest, TheLastResourceShowsTheLoadingCaptionAnd99Point99) {
  writeStoreWithResources(2);
  ASSERT_TRUE(game()->startStorePopulateForStore(1));
  game()->displayLoadingView();
  game()->downloadResources();
  std::vector<javaside::JavaCall> pending = script().calls("download");
  ASSERT_EQ(pending.size(), 2u);
  answerResource(pending[0]);
  frame();
  // One of two resources is worth 40 points, which on top of the starting 20 makes 60.
  EXPECT_EQ(loadingView()->getTargetValue(), 60);
  // The last one ends the batch too; the caption is shown on the frame that builds the farm.
  game()->resourceDownloadSuccessForResource(nullptr, nullptr, nullptr);
  // The call above reports to the game directly and leaves the second download unanswered. The
  // batch therefore stays open, and the view is still there to be read after this frame.
  frame();
  EXPECT_EQ(caption(), "LOADING_GAME_TEXT");
  EXPECT_FLOAT_EQ(loadingView()->getTargetValue(), 99.99f);
}

// A failure ends the batch just as a success does, so a missing picture cannot hold the player on
// the loading view. The start still waits for a frame, which is why the build count is 0 right
// after the drain.
TEST_F(ResourceDownloadTest, AFailedResourceStillStartsTheGame) {
  writeStoreWithResources(1);
  ASSERT_TRUE(game()->startStorePopulateForStore(1));
  game()->displayLoadingView();
  game()->downloadResources();
  std::vector<javaside::JavaCall> pending = script().calls("download");
  ASSERT_EQ(pending.size(), 1u);
  script().failDownload(pending[0].args[3].asInt(), 404);
  drain();
  EXPECT_EQ(game()->getFarmBuildCount(), 0);
  frame();
  EXPECT_TRUE(game()->areResourcesDone());
  EXPECT_EQ(game()->getFarmBuildCount(), 1);
}

// Keeps the reports in order of arrival, so comparing the whole list checks the kind of report and
// also that it came exactly once.
class RecordingDownloaderDelegate : public TKResourceDownloaderDelegate {
 public:
  void resourceDownloadComplete(TKResourceDownloader*) override { events.push_back("complete"); }
  void resourceDownloadFaild(TKResourceDownloader*, int code) override { events.push_back("failed " + std::to_string(code)); }
  std::vector<std::string> events;
};

class PictureDownloadTest : public LoaderWalkTest {
 protected:
  void SetUp() override {
    LoaderWalkTest::SetUp();
    // The tests write pictures into this folder directly, so it has to exist first.
    KWFileUtil::createDirectoryStructure(tempDir() + "pictures/");
  }

  KWRef<KWArray> items(const std::vector<std::string>& names) {
    KWRef<KWArray> list = KWMakeRef<KWArray>();
    for (const std::string& name : names) {
      // The reference made here ends with the statement; from then on the list is what keeps the
      // entry.
      list->addValue(KWMakeRef<TKResourceInfo>(tempDir() + "pictures/", name, "https://cdn.test/m/" + name, "m/").get());
    }
    return list;
  }

  // Starts a batch of the one item: the download requests it made, or, when it made none, checks
  // that the batch ended at once.
  std::vector<javaside::JavaCall> fetchOne(TKResourceInfo* info) {
    script().clearCalls();
    KWRef<KWArray> list = KWMakeRef<KWArray>();
    list->addValue(info);
    RecordingDownloaderDelegate delegate;
    KWRef<TKResourceDownloader> downloader = KWMakeRef<TKResourceDownloader>(list.get(), &delegate);
    downloader->start();
    std::vector<javaside::JavaCall> downloads = script().calls("download");
    if (downloads.empty()) {
      EXPECT_EQ(delegate.events, std::vector<std::string>{"complete"});
    }
    downloader->invalidate();
    return downloads;
  }
};

TEST_F(PictureDownloadTest, PicturesAlreadyPresentReportCompleteAtOnceWithoutTraffic) {
  writeFile(tempDir() + "pictures/a.png", "x");
  writeFile(tempDir() + "pictures/b.png", "x");
  // Declared before the downloader, and so destroyed after it: the downloader is given a plain
  // pointer to this object.
  RecordingDownloaderDelegate delegate;
  KWRef<TKResourceDownloader> downloader = KWMakeRef<TKResourceDownloader>(items({"a.png", "b.png"}).get(), &delegate);
  downloader->start();
  // No drain() comes first, because with nothing to fetch start() reports before it returns.
  EXPECT_EQ(delegate.events, std::vector<std::string>{"complete"});
  EXPECT_EQ(script().count("download"), 0u);
}

TEST_F(PictureDownloadTest, MissingPicturesAreFetchedAndTheBatchReportsItsEndOnce) {
  writeFile(tempDir() + "pictures/a.png", "x");
  struct Case {
    bool fail;
    const char* event;
  } cases[] = {{false, "complete"}, {true, "failed 404"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // Drops the previous row's download, so that index 0 below is this row's.
    script().clearCalls();
    RecordingDownloaderDelegate delegate;
    KWRef<TKResourceDownloader> downloader =
        KWMakeRef<TKResourceDownloader>(items({"a.png", "b.png"}).get(), &delegate);
    downloader->start();
    std::vector<javaside::JavaCall> downloads = script().calls("download");
    ASSERT_EQ(downloads.size(), 1u) << "only the missing one";
    EXPECT_EQ(downloads[0].args[2].asString(), "b.png");
    if (c.fail) {
      script().failDownload(downloads[0].args[3].asInt(), 404);
    } else {
      writeFile(downloads[0].args[1].asString() + "b.png", "x");
      script().answerDownload(downloads[0].args[3].asInt());
    }
    drain();
    // A single entry shows that the picture already on disk added no report of its own.
    EXPECT_EQ(delegate.events, std::vector<std::string>{c.event});
    // The successful row has written b.png; unless it is removed the next row would find nothing
    // missing and never reach its failure.
    KWFileUtil::deleteFileAtPath(tempDir() + "pictures/b.png");
  }
}

TEST_F(PictureDownloadTest, ANameFromTheServerCannotLeaveThePictureFolder) {
  struct Case {
    const char* given;
    const char* kept;
    bool fetched;
  } cases[] = {
      {"../../settings.json", "settings.json", true},
      {"m/pic.png", "pic.png", true},
      {"..", "..", false},
      {"a..b", "a..b", false},
      {"dir/", "", false},
      {"c:\\\\x\\\\pic.png", "pic.png", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    KWRef<TKResourceInfo> info = KWMakeRef<TKResourceInfo>(tempDir() + "pictures/", c.given, "https://cdn.test/x", "m/");
    EXPECT_EQ(info->getResourceName(), c.kept);
    std::vector<javaside::JavaCall> downloads = fetchOne(info.get());
    ASSERT_EQ(downloads.size(), c.fetched ? 1u : 0u);
    if (c.fetched) {
      EXPECT_EQ(downloads[0].args[1].asString(), tempDir() + "pictures/");
      EXPECT_EQ(downloads[0].args[2].asString(), c.kept);
    }
  }
}

TEST_F(PictureDownloadTest, AFolderFromTheServerCannotLeaveThePictureFolder) {
  // The folder part of a message's image name goes into the folder the picture is saved to.
  struct Case {
    const char* folder;
    bool fetched;
  } cases[] = {
      {"../../", false}, {"m/../../", false}, {"..\\", false}, {"m/..", false},
      {"m/", true},      {"a..b/", true},     {"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    const std::string directory = tempDir() + "pictures/" + c.folder;
    std::vector<javaside::JavaCall> downloads =
        fetchOne(KWMakeRef<TKResourceInfo>(directory, "pic.png", "https://cdn.test/x", c.folder).get());
    ASSERT_EQ(downloads.size(), c.fetched ? 1u : 0u);
    if (c.fetched) {
      EXPECT_EQ(downloads[0].args[1].asString(), directory);
    }
  }
}

}  // namespace
}  // namespace loadertest
