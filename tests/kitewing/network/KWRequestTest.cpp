// Request and response objects: creation rules, the download path, time-outs, header map
// ownership and the status texts.
#include <gtest/gtest.h>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestFetcher.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWResponse.h"

namespace {

// An empty URL is refused by both fetch forms and by the download. The map's count stays at 1, so
// after a refusal the caller remains its only owner.
TEST(KWRequest, EmptyUrlGivesNoRequest) {
  KWMap* params = new KWMap();
  EXPECT_EQ(KWRequestFetcher::getNewInstance("", 1, params), nullptr);
  EXPECT_EQ(KWRequestFetcher::getNewInstance("", 1, std::string("body")), nullptr);
  EXPECT_EQ(KWRequestDownloader::getNewInstance("", 1, params, "d/", "f"), nullptr);
  EXPECT_EQ(params->getRetainCount(), 1);
  params->release();
}

// The URL is good in both creations, so the refusal comes from the empty folder or the empty name
// alone. The downloader's validate looks at these two texts, the base class's at a single one.
TEST(KWRequest, DownloadNeedsFolderAndFileName) {
  EXPECT_EQ(KWRequestDownloader::getNewInstance("http://h/f", 1, nullptr, "", "f"), nullptr);
  EXPECT_EQ(KWRequestDownloader::getNewInstance("http://h/f", 1, nullptr, "d/", ""), nullptr);
  EXPECT_FALSE(KWRequestDownloader::validate("", "f"));
  EXPECT_TRUE(KWRequestDownloader::validate("d/", "f"));
  EXPECT_TRUE(KWRequest::validate("x"));
  EXPECT_FALSE(KWRequest::validate(""));
}

// The type of the last argument picks the method of a fetch: a map makes a GET, a string makes a
// POST. Each form leaves the other's field unset, so a GET has an empty body and a POST has no
// map.
TEST(KWRequest, KindsMethodsAndDefaults) {
  KWMap* params = new KWMap();
  KWRequestFetcher* get = KWRequestFetcher::getNewInstance("http://h/a", 4, params);
  KWRequestFetcher* post = KWRequestFetcher::getNewInstance("http://h/b", 5, std::string("{}"));
  KWRequestDownloader* download =
      KWRequestDownloader::getNewInstance("http://h/c", 6, nullptr, "dir/", "c.zip");
  // Stops the test if a creation failed, since everything below goes through these pointers.
  ASSERT_TRUE(get && post && download);
  // One reference is the test's and one is the GET request's; the other two requests never saw the
  // map.
  EXPECT_EQ(params->getRetainCount(), 2);

  EXPECT_EQ(get->getRequestType(), kKWRequestTypeFetch);
  EXPECT_EQ(get->getRequestMethod(), kKWRequestMethodGet);
  EXPECT_EQ(get->getParams(), params);
  EXPECT_EQ(get->getPostBody(), "");
  EXPECT_EQ(post->getRequestType(), kKWRequestTypeFetch);
  EXPECT_EQ(post->getRequestMethod(), kKWRequestMethodPost);
  EXPECT_EQ(post->getParams(), nullptr);
  EXPECT_EQ(post->getPostBody(), "{}");
  EXPECT_EQ(download->getRequestType(), kKWRequestTypeDownload);
  EXPECT_EQ(download->getRequestMethod(), kKWRequestMethodGet);
  EXPECT_EQ(download->getTag(), 6);
  // A request made directly from the base class has no kind. The fetcher and the downloader are
  // what set one.
  KWRequest* plain = new KWRequest();
  EXPECT_EQ(plain->getRequestType(), kKWRequestTypeNone);
  plain->release();

  // All three kinds must start from the same defaults: 30 for both time-outs, no headers and no
  // custom object.
  for (KWRequest* r : {static_cast<KWRequest*>(get), static_cast<KWRequest*>(post),
                       static_cast<KWRequest*>(download)}) {
    EXPECT_EQ(r->getTimeoutRequest(), 30);
    EXPECT_EQ(r->getTimeoutConnection(), 30);
    EXPECT_EQ(r->getHeaderParams(), nullptr);
    EXPECT_EQ(r->getCustomObj(), nullptr);
  }
  // Different values, so that a setter writing the other's field would be noticed.
  get->setTimeoutRequest(5);
  get->setTimeoutConnection(7);
  EXPECT_EQ(get->getTimeoutRequest(), 5);
  EXPECT_EQ(get->getTimeoutConnection(), 7);

  // Freeing the request gives its reference to the map back, so the count returns to 1.
  get->release();
  EXPECT_EQ(params->getRetainCount(), 1);
  post->release();
  download->release();
  params->release();
}

TEST(KWRequest, FullPathJoinsWithoutSeparator) {
  KWRequestDownloader* with = KWRequestDownloader::getNewInstance("u", 0, nullptr, "a/b/", "c.zip");
  KWRequestDownloader* without = KWRequestDownloader::getNewInstance("u", 0, nullptr, "a/b", "c.zip");
  EXPECT_EQ(with->getFullPath(), "a/b/c.zip");
  EXPECT_EQ(without->getFullPath(), "a/bc.zip");
  // The path follows later changes of folder and name, so it must not be kept from the time of
  // creation.
  without->setDirectoryPath("x/");
  without->setFileName("y");
  EXPECT_EQ(without->getFullPath(), "x/y");
  with->release();
  without->release();
}

// The count of first goes 1, 2, 2, 1: setting the same map again changes nothing, and replacing it
// gives the reference back.
TEST(KWRequest, HeaderMapIsRetainedOnceAndReleasedWhenReplaced) {
  KWRequestFetcher* request = KWRequestFetcher::getNewInstance("u", 0, std::string());
  KWMap* first = new KWMap();
  KWMap* second = new KWMap();
  request->setCustomHeaders(first);
  request->setCustomHeaders(first);
  EXPECT_EQ(first->getRetainCount(), 2);
  request->setCustomHeaders(second);
  EXPECT_EQ(first->getRetainCount(), 1);
  EXPECT_EQ(second->getRetainCount(), 2);
  // Null is the way to remove the headers, and it releases the old map like any other replacement.
  request->setCustomHeaders(nullptr);
  EXPECT_EQ(second->getRetainCount(), 1);
  request->setCustomHeaders(second);
  request->release();  // the request lets go of its headers
  EXPECT_EQ(second->getRetainCount(), 1);
  first->release();
  second->release();
}

// The texts are compared character for character, odd spellings included, so any edit of a message
// has to be made here too. 11 and -1 check that codes above and below the known range share one
// text.
TEST(KWResponse, StatusTexts) {
  struct Case {
    int code;
    const char* text;
  };
  const Case cases[] = {
      {0, "Request is not initialized"},
      {1, "Status is OK"},
      {2, "Some unknown errro while communitcating with server, please try again later"},
      {3, "No internet connection, please make sure you are connected with internet"},
      {4, "Request canceled on user's request"},
      {5, "Request is invalid"},
      {6, "Request timeout"},
      {7, "Request failed due to Authentication Method returned false"},
      {8, "Unknown exception while starting request"},
      {9, "Request failed tu to empty data received from server"},
      {10, "Request create couldn't write the file"},
      {11, "Unknown problem with Network Request"},
      {-1, "Unknown problem with Network Request"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(KWResponse::getMessageForStatusCode(c.code), c.text) << c.code;
  }
  // A response can exist without its request and handler. It must not reach through the null
  // pointers, and it answers with status 0 and the text for it.
  KWResponse* orphan = new KWResponse(nullptr, nullptr);
  EXPECT_EQ(orphan->getStatusCode(), 0);
  EXPECT_STREQ(orphan->getResponseMessage(), "Request is not initialized");
  orphan->release();
}

}  // namespace
