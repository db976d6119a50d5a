// The network handler over a recording Java network class: the id table and its wrap, the texts
// the Java side receives, results routed by id, and what happens after invalidate.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "FakeNetworkHelper.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWInt.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMapI.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestDownloader.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/network/KWRequestFetcher.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWString.h"
#include "platform/engine/EngineThreadQueue.h"
#include "platform/jni/JavaEnvironment.h"
#include "platform/jni/JavaValue.h"
#include "platform/os/os.h"

namespace {

// Records what a handler reports, and can act inside a callback.
class RecordingDelegate : public KWDownloaderProgressDelegate {
 public:
  // Aggregate filled by brace lists in this field order, so a new field belongs at the end:
  // {"failure", 5, data} leaves first, second and value at 0.
  struct Event {
    std::string kind;  // success, failure, progress
    int code = 0;
    std::string data;
    long long first = 0, second = 0;
    int value = 0;
  };

  // The thread and the event are stored before the hook runs. A hook that throws or drops the
  // handler therefore still leaves its event behind, which the exception and dropped-handler tests
  // count on.
  void webResponseSucess(KWResponse* response) override {
    threads.push_back(std::this_thread::get_id());
    events.push_back({"success", 0, dataOf(response)});
    if (onSuccess) onSuccess(response);
  }
  void webResponseFailure(KWResponse* response, kKWResponseStatusCode code) override {
    threads.push_back(std::this_thread::get_id());
    events.push_back({"failure", code, dataOf(response)});
    if (onFailure) onFailure(response);
  }
  // The form without a hash, which a finished download goes through. It adds to authCalls but not
  // to hashes, so a test can tell from the two lists which form ran.
  bool webAuthResponse(KWResponse* response) override {
    authCalls.push_back(dataOf(response));
    return accept;
  }
  // The form a fetch reply goes through. It adds to both lists, and its answer decides whether
  // success or failure 7 follows.
  bool webAuthResponse(KWResponse* response, const std::string& serverHash) override {
    authCalls.push_back(dataOf(response));
    hashes.push_back(serverHash);
    return accept;
  }
  // Progress carries no reply text, so data stays empty and the response is not read at all.
  void webResponseProgress(KWResponse*, long long first, long long second, int value) override {
    threads.push_back(std::this_thread::get_id());
    events.push_back({"progress", 0, "", first, second, value});
  }

  // Reads the reply while the callback runs, since the handler may be gone afterwards. A null
  // reply is recorded as an empty text, so a test that must tell the two apart asks the handler
  // itself.
  static std::string dataOf(KWResponse* response) {
    const char* data = response->getNetworkHandler()->getResponseData();
    return data ? data : "";
  }

  // The answer given to both authentication forms. It can be switched between two replies of one
  // handler.
  bool accept = true;
  std::vector<Event> events;
  std::vector<std::string> authCalls;
  std::vector<std::string> hashes;
  // Grows in step with events, one entry for each. The authentication steps are not recorded here.
  std::vector<std::thread::id> threads;  // the thread of each event
  // The hooks are optional. An empty one is skipped, and a set one stays in place for later events
  // until it is replaced.
  std::function<void(KWResponse*)> onSuccess;
  std::function<void(KWResponse*)> onFailure;
};

class NetworkHandlerTest : public ::testing::Test {
 protected:
  // Queued work is thrown away first, so that nothing left by a test runs against the delegate and
  // the fake, which are destroyed right after this. Each handler must be invalidated before its
  // release: the table holds a reference of its own, and a release alone would leave the handler
  // alive there with a pointer to a dead delegate. A handler the test has already invalidated can
  // go through this again.
  void TearDown() override {
    engine::clearEngineThreadQueue();
    for (KWNetworkHandler* h : m_handlers) {
      h->invalidate();
      h->release();
    }
  }

  // Takes over the caller's reference to the request. After the release the handler keeps the
  // request alive, so a test may go on reading it for as long as the handler lives. The returned
  // handler belongs to m_handlers, and a test that released it too would release it twice.
  KWNetworkHandler* startFetch(KWRequest* request) {
    // The cast selects the overload for plain delegates. Without it the pointer would convert to
    // the nearer base, KWDownloaderProgressDelegate, and the download overload would be tested
    // instead.
    KWNetworkHandler* handler = KWNetworkHandler::getNewInstance(
        static_cast<KWNetworkHandlerDelegate*>(&delegate), request);
    request->release();
    m_handlers.push_back(handler);
    handler->start();
    return handler;
  }
  KWNetworkHandler* startDownload(const std::string& folder, const std::string& file,
                                  KWMap* params = nullptr) {
    KWRequestDownloader* request =
        KWRequestDownloader::getNewInstance("http://h/" + file, 0, params, folder, file);
    KWNetworkHandler* handler = KWNetworkHandler::getNewInstance(&delegate, request);
    request->release();
    m_handlers.push_back(handler);
    handler->start();
    return handler;
  }

  FakeNetworkHelper java;
  RecordingDelegate delegate;
  // Holds one reference to each handler made by the two start methods, given back in TearDown.
  std::vector<KWNetworkHandler*> m_handlers;
};

// Takes over the objects passed in. The map retains each value, so the creator's reference is
// released here and the values then live and die with the map. The caller owns the single
// reference to the returned map.
KWMap* mapOf(std::initializer_list<std::pair<const char*, KWObject*>> entries) {
  KWMap* map = new KWMap();
  for (auto& e : entries) {
    map->setKeyValue(e.first, e.second);
    e.second->release();
  }
  return map;
}

// The counter holds the last id given out. From 2147483645 the next two ids are 2147483646 and
// 2147483647, the largest int. The one after that is 2, not 1 and not a negative number.
TEST_F(NetworkHandlerTest, IdsStartAtOneAndWrapToTwo) {
  // The id is read without starting the handler, so creation alone has to assign it.
  auto nextId = [] {
    KWRequestFetcher* request = KWRequestFetcher::getNewInstance("u", 0, std::string());
    RecordingDelegate d;
    KWNetworkHandler* h = KWNetworkHandler::getNewInstance(&d, request);
    int id = h->getRequestId();
    h->release();
    request->release();
    return id;
  };
  // The sequence is shared by the whole process. Its old value is kept and put back at the end, so
  // that later tests do not reuse ids because of this one.
  int saved = KWNetworkHandler::exchangeRequestIdSeqForTesting(0);
  EXPECT_EQ(nextId(), 1);
  EXPECT_EQ(nextId(), 2);
  KWNetworkHandler::exchangeRequestIdSeqForTesting(2147483645);
  EXPECT_EQ(nextId(), 2147483646);
  EXPECT_EQ(nextId(), 2147483647);
  EXPECT_EQ(nextId(), 2);
  EXPECT_EQ(nextId(), 3);
  KWNetworkHandler::exchangeRequestIdSeqForTesting(saved);
}

// A null delegate is refused in both overloads, and so is a null request. The casts name the
// overload, because a bare nullptr fits both equally well.
TEST_F(NetworkHandlerTest, NullArgumentsGiveNoHandler) {
  KWRequestFetcher* request = KWRequestFetcher::getNewInstance("u", 0, std::string());
  EXPECT_EQ(KWNetworkHandler::getNewInstance(static_cast<KWNetworkHandlerDelegate*>(nullptr),
                                             request),
            nullptr);
  EXPECT_EQ(KWNetworkHandler::getNewInstance(static_cast<KWDownloaderProgressDelegate*>(nullptr),
                                             request),
            nullptr);
  EXPECT_EQ(KWNetworkHandler::getNewInstance(&delegate, nullptr), nullptr);
  // A refused creation must not keep a reference to the request, or the caller's release would no
  // longer free it.
  EXPECT_EQ(request->getRetainCount(), 1);
  request->release();
}

TEST_F(NetworkHandlerTest, TableHoldsStartedHandlerUntilInvalidate) {
  KWNetworkHandler* h = startFetch(KWRequestFetcher::getNewInstance("u", 0, std::string()));
  int id = h->getRequestId();
  EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), h);
  EXPECT_EQ(h->getRetainCount(), 2);  // ours and the table's

  // Takes the handler out of the table and gives up the table's reference, so the count falls from
  // 2 to 1 and the id no longer finds anything.
  h->invalidate();
  EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);
  EXPECT_EQ(h->getRetainCount(), 1);
  h->invalidate();  // only asks for the cancellation again
  // Both calls of invalidate asked Java to cancel. The kind of request picks the Java method, so a
  // fetch must leave the downloader's cancellation untouched.
  auto cancels = java.calls("invalidateFetcherWithTag");
  ASSERT_EQ(cancels.size(), 2u);
  EXPECT_EQ(cancels[0].integer(0), id);
  EXPECT_TRUE(java.calls("invalidateDownloaderWithTag").empty());

  KWNetworkHandler* d = startDownload("dir/", "f.zip");
  d->invalidate();
  ASSERT_EQ(java.calls("invalidateDownloaderWithTag").size(), 1u);
  EXPECT_EQ(java.calls("invalidateDownloaderWithTag")[0].integer(0), d->getRequestId());
}

// Each case gives a request and the parameter text and flag Java should get for it. Map entries
// come out in key order, whatever order they went in: b=2, a=1 is sent as a=1&b=2. An empty map, a
// missing map and an empty body all become a null string. A body is passed on unchanged, even with
// & and = in it.
TEST_F(NetworkHandlerTest, FetchTextsSentToJava) {
  struct Case {
    const char* what;
    KWRequestFetcher* request;
    const char* params;  // null: a null Java string
    // Follows the presence of a map and not the request method: a GET created with a null map is
    // expected to send true, like the two POST cases.
    bool hasBody;
  };
  Case cases[] = {
      {"GET with b=2, a=1",
       KWRequestFetcher::getNewInstance(
           "http://h/g", 0, mapOf({{"b", new KWInt(2)}, {"a", new KWInt(1)}})),
       "a=1&b=2", false},
      {"GET with an empty map", KWRequestFetcher::getNewInstance("http://h/g", 0, new KWMap()),
       nullptr, false},
      {"GET with no map", KWRequestFetcher::getNewInstance("http://h/g", 0, static_cast<KWMap*>(nullptr)),
       nullptr, true},
      {"POST with an empty body", KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()),
       nullptr, true},
      {"POST with a body",
       KWRequestFetcher::getNewInstance("http://h/p", 0, std::string("{\"a\":\"x&y=z\"}")),
       "{\"a\":\"x&y=z\"}", true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fake collects calls over the whole test, so it is emptied to make the count of one below
    // hold for every case.
    java.clearCalls();
    // Non-null only for the cases built from a map. The creator's reference to that map is still
    // open and is released once the request has been started.
    KWMap* params = c.request->getParams();
    // Two different values, so that swapped time-outs would show up in arguments 5 and 6.
    c.request->setTimeoutConnection(11);
    c.request->setTimeoutRequest(12);
    KWNetworkHandler* h = startFetch(c.request);
    if (params) params->release();  // the request holds it
    auto fetches = java.calls("fetch");
    ASSERT_EQ(fetches.size(), 1u);
    const NetworkCall& call = fetches[0];
    EXPECT_EQ(call.text(0), c.request->getURL());
    if (c.params) {
      EXPECT_EQ(call.text(1), c.params);
    } else {
      EXPECT_TRUE(call.isNull(1)) << call.args[1].describe();
    }
    EXPECT_TRUE(call.isNull(2));  // no header map
    EXPECT_EQ(call.integer(3), h->getRequestId());
    EXPECT_EQ(call.integer(4), c.request->getRequestMethod());
    EXPECT_EQ(call.integer(5), 11);
    EXPECT_EQ(call.integer(6), 12);
    EXPECT_EQ(call.flag(7), c.hasBody);
  }
}

// Header values are written as text whatever their type, and the pairs are sorted by key: X-B=v2
// and X-A=-3 arrive as X-A=-3&X-B=v2.
TEST_F(NetworkHandlerTest, HeaderTextsSentToJava) {
  KWRequestFetcher* request = KWRequestFetcher::getNewInstance("http://h/p", 0, std::string("{}"));
  KWMap* headers = mapOf({{"X-B", new KWString("v2")}, {"X-A", new KWInt(-3)}});
  request->setCustomHeaders(headers);
  headers->release();
  startFetch(request);
  ASSERT_EQ(java.calls("fetch").size(), 1u);
  EXPECT_EQ(java.calls("fetch")[0].text(2), "X-A=-3&X-B=v2");

  java.clearCalls();
  KWRequestFetcher* empty = KWRequestFetcher::getNewInstance("http://h/p", 0, std::string("{}"));
  KWMap* none = new KWMap();
  empty->setCustomHeaders(none);
  none->release();
  startFetch(empty);
  ASSERT_EQ(java.calls("fetch").size(), 1u);
  // An empty header map is sent as an empty string, while no header map is sent as null. GET
  // parameters differ here: an empty map there becomes null.
  EXPECT_FALSE(java.calls("fetch")[0].isNull(2));
  EXPECT_EQ(java.calls("fetch")[0].text(2), "");
}

// One download without a map and one with an empty map, started one after the other, so the calls
// are also checked to keep their order and their own ids.
TEST_F(NetworkHandlerTest, DownloadTextsSentToJava) {
  KWNetworkHandler* plain = startDownload("cache/x/", "2_5.zip");
  KWNetworkHandler* withMap = startDownload("cache/y/", "y.zip", new KWMap());
  withMap->getRequest()->getParams()->release();  // the request holds it
  auto downloads = java.calls("download");
  ASSERT_EQ(downloads.size(), 2u);
  EXPECT_EQ(downloads[0].text(0), "http://h/2_5.zip");
  EXPECT_EQ(downloads[0].text(1), "cache/x/");
  EXPECT_EQ(downloads[0].text(2), "2_5.zip");
  EXPECT_EQ(downloads[0].integer(3), plain->getRequestId());
  // Without a map the parameter text is null. The second download shows that an empty map gives an
  // empty string instead, unlike in a fetch.
  EXPECT_TRUE(downloads[0].isNull(4));
  EXPECT_TRUE(downloads[0].isNull(5));
  EXPECT_EQ(downloads[0].integer(6), 1);
  EXPECT_EQ(downloads[0].integer(7), 30);
  EXPECT_EQ(downloads[0].integer(8), 30);
  EXPECT_FALSE(downloads[1].isNull(4));
  EXPECT_EQ(downloads[1].text(4), "");
  EXPECT_EQ(downloads[1].integer(3), withMap->getRequestId());
}

// Texts that would change the shape of the key=value&... string are never sent.
TEST_F(NetworkHandlerTest, ForgingHeadersOrParametersAreRefused) {
  // One header pair that must be refused. For example X-Key with the value abc&X-Admin=1 would be
  // joined to X-Key=abc&X-Admin=1, which reads as two headers. Separators in a key, line breaks
  // and other control characters, and an empty key are refused as well.
  struct Case {
    const char* key;
    const char* value;
  };
  const Case cases[] = {
      {"X-Key", "abc&X-Admin=1"}, {"X-Key", "abc\r\nX-Admin: 1"}, {"X-Key", "a\nb"},
      {"X-Key", "a\x01b"}, {"X=Admin", "1"}, {"X&Admin", "1"},
      {"", "1"},                  {"X-Key", "tab\there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.value);
    java.clearCalls();
    // The delegate is shared by all cases, so earlier failures are dropped before the count is
    // checked again.
    delegate.events.clear();
    KWRequestFetcher* request = KWRequestFetcher::getNewInstance("http://h/p", 0, std::string());
    KWMap* headers = mapOf({{c.key, new KWString(c.value)}});
    request->setCustomHeaders(headers);
    headers->release();
    startFetch(request);
    // The refusal has two halves: Java is never called, and the delegate hears nothing while start
    // is still running. The failure, code 5, waits in the queue for the drain.
    EXPECT_TRUE(java.calls("fetch").empty());
    EXPECT_TRUE(delegate.events.empty());
    engine::drainEngineThreadQueue();
    ASSERT_EQ(delegate.events.size(), 1u);
    EXPECT_EQ(delegate.events[0].kind, "failure");
    EXPECT_EQ(delegate.events[0].code, 5);
  }
  // Parameters of a GET and of a download go through the same check.
  java.clearCalls();
  // The value 1&b=2 would turn the one parameter a into two. No drain follows, because only the
  // absence of a Java call matters here; TearDown drops whatever is queued.
  KWNetworkHandler* get = startFetch(
      KWRequestFetcher::getNewInstance("http://h/g", 0, mapOf({{"a", new KWString("1&b=2")}})));
  get->getRequest()->getParams()->release();
  KWNetworkHandler* download = startDownload("d/", "f", mapOf({{"a", new KWString("1&b=2")}}));
  download->getRequest()->getParams()->release();
  EXPECT_TRUE(java.calls("fetch").empty());
  EXPECT_TRUE(java.calls("download").empty());
  // No map at all counts as fit for sending, otherwise a request without headers would be refused.
  EXPECT_TRUE(isMapSafeForTransfer(nullptr));
}

// Without the Java method the request cannot start, and the handler reports code 8 itself. It does
// so through the queue, so the owner is never called back before start has returned.
TEST_F(NetworkHandlerTest, MissingJavaMethodFailsWithEightOnTheNextFrame) {
  java.removeMethod("fetch", FakeNetworkHelper::kFetchSig);
  java.removeMethod("download", FakeNetworkHelper::kDownloadSig);
  startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  startDownload("d/", "f");
  EXPECT_TRUE(delegate.events.empty());  // never inside start
  engine::drainEngineThreadQueue();
  ASSERT_EQ(delegate.events.size(), 2u);
  EXPECT_EQ(delegate.events[0].code, 8);
  EXPECT_EQ(delegate.events[1].code, 8);

  // An invalidate before the frame silences it.
  delegate.events.clear();
  // The failure is already queued when invalidate runs, so the queued work must notice at the
  // drain that the handler has been withdrawn.
  KWNetworkHandler* h = startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  h->invalidate();
  engine::drainEngineThreadQueue();
  EXPECT_TRUE(delegate.events.empty());
}

// A reply is stored, then shown to the delegate together with the server's hash, and only an
// accepted one ends in success.
TEST_F(NetworkHandlerTest, FetchSuccessGoesThroughTheHashStep) {
  KWNetworkHandler* h = startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  FakeNetworkHelper::fetchSuccess(h->getRequestId(), "{\"ok\":1}", "abc123");
  ASSERT_EQ(delegate.hashes.size(), 1u);
  EXPECT_EQ(delegate.hashes[0], "abc123");
  ASSERT_EQ(delegate.events.size(), 1u);
  EXPECT_EQ(delegate.events[0].kind, "success");
  EXPECT_EQ(delegate.events[0].data, "{\"ok\":1}");
  EXPECT_STREQ(h->getResponseData(), "{\"ok\":1}");

  delegate.accept = false;
  // The handler stays in the table after a reply, so a second one with the same id reaches it and
  // replaces the stored text. A null hash arrives as an empty string. The refusal gives failure 7,
  // yet the refused text stays readable.
  FakeNetworkHelper::fetchSuccess(h->getRequestId(), "second", nullptr);
  EXPECT_EQ(delegate.hashes.back(), "");
  EXPECT_EQ(delegate.events.back().kind, "failure");
  EXPECT_EQ(delegate.events.back().code, 7);
  EXPECT_STREQ(h->getResponseData(), "second");
  // The code goes to the delegate as an argument only; the handler's own status is still 0 after
  // the failure.
  EXPECT_EQ(h->getStatusCode(), 0);
}

// On a device the Java network class reports on threads of its own. The callbacks only queue: the
// handlers, the replies and the delegate are touched on the engine thread at the next drain.
TEST_F(NetworkHandlerTest, RepliesFromOtherThreadsReachTheDelegateOnTheEngineThread) {
  std::vector<int> fetchIds;
  for (int i = 0; i < 8; ++i) {
    fetchIds.push_back(startFetch(KWRequestFetcher::getNewInstance("http://h/" + std::to_string(i), 0, std::string()))
                           ->getRequestId());
  }
  KWNetworkHandler* download = startDownload("d/", "f.bin");
  // Compared again after the threads have ended: a queued callback must not touch the handler's
  // count from a Java thread.
  const int countBefore = download->getRetainCount();

  std::vector<std::thread> javaThreads;
  for (size_t i = 0; i < fetchIds.size(); ++i) {
    const int id = fetchIds[i];
    javaThreads.emplace_back([id, i] {
      // A JNIEnv belongs to one thread, so each thread asks for its own. The scope bounds the
      // local references made below.
      JNIEnv* env = jni::currentEnv();
      jni::LocalRefScope scope;
      // Even indexes succeed and odd ones fail with code 3, so eight fetches give four of each.
      // The body is not empty, because an empty one would be reported as failure 9.
      if (i % 2 == 0) {
        auto data = static_cast<jbyteArray>(jni::newLocalObject(jni::Value(jni::Bytes{'o', 'k'})));
        Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchSuccess(env, nullptr, data, id,
                                                                            env->NewStringUTF("h"));
      } else {
        Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchFailure(env, nullptr, 3, id);
      }
    });
  }
  // Read here and captured by value, so the thread works with a number and never touches the
  // handler.
  const int downloadId = download->getRequestId();
  javaThreads.emplace_back([downloadId] {
    JNIEnv* env = jni::currentEnv();
    Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadProgress(env, nullptr, 1, 2, 50, downloadId);
    Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadSuccess(env, nullptr, downloadId);
  });
  // All threads are joined before anything is checked, so the outcome does not depend on timing.
  for (std::thread& t : javaThreads) t.join();

  EXPECT_TRUE(delegate.events.empty()) << "nothing reaches the delegate on a Java thread";
  EXPECT_EQ(download->getRetainCount(), countBefore);
  // Each callback queues exactly one piece of work: eight from the fetches plus progress and
  // success of the download make ten. Each of them then gives one event.
  EXPECT_EQ(engine::drainEngineThreadQueue(), fetchIds.size() + 2);
  ASSERT_EQ(delegate.events.size(), fetchIds.size() + 2);
  for (std::thread::id thread : delegate.threads) EXPECT_EQ(thread, std::this_thread::get_id());
  int successes = 0, failures = 0;
  for (const auto& event : delegate.events) {
    successes += event.kind == "success";
    failures += event.kind == "failure" && event.code == 3;
  }
  EXPECT_EQ(successes, 5);  // four fetches and the download
  EXPECT_EQ(failures, 4);
}

// Whatever a callback's work throws is caught and logged at the native boundary: nothing
// crosses into Java, and later callbacks still run.
TEST_F(NetworkHandlerTest, AnExceptionInACallbackStaysOnTheNativeSide) {
  // Capturing has to start before the callbacks run, as the test reads the logged text afterwards.
  os::testing::captureLog(false);
  KWNetworkHandler* h = startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  // One hook throws a standard exception, whose text must appear in the log. The other throws an
  // int, which has no text, so only the name of the callback can be logged.
  delegate.onSuccess = [](KWResponse*) { throw std::runtime_error("delegate broke"); };
  delegate.onFailure = [](KWResponse*) { throw 7; };
  EXPECT_NO_THROW(FakeNetworkHelper::fetchSuccess(h->getRequestId(), "{}", "hash"));
  EXPECT_TRUE(os::testing::logContains("onNativeFetchSuccess stopped by an exception: delegate broke"));
  EXPECT_NO_THROW(FakeNetworkHelper::fetchFailure(h->getRequestId(), 4));
  EXPECT_TRUE(os::testing::logContains("onNativeFetchFailure stopped by an exception"));
  // Both events were recorded before their hooks threw. The second one also shows that the first
  // exception did not stop later callbacks.
  EXPECT_EQ(delegate.events.size(), 2u);
  os::testing::reset();
}

// An empty body is turned into failure 9 before the authentication step, so the delegate is not
// asked to accept it.
TEST_F(NetworkHandlerTest, EmptyReplyFailsWithNine) {
  KWNetworkHandler* h = startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  FakeNetworkHelper::fetchSuccess(h->getRequestId(), "", "hash");
  EXPECT_TRUE(delegate.authCalls.empty());
  ASSERT_EQ(delegate.events.size(), 1u);
  EXPECT_EQ(delegate.events[0].kind, "failure");
  EXPECT_EQ(delegate.events[0].code, 9);
}

// Java's first two progress numbers are multiplied by 1000 on the way (5 becomes 5000, 7 becomes
// 7000), and the third is passed on as it is. The data of a finished download is the path of its
// file, folder and name joined. The late failure still arrives, since a success does not take the
// handler out of the table.
TEST_F(NetworkHandlerTest, DownloadResultsReachTheDelegate) {
  KWNetworkHandler* h = startDownload("cache/_resources/farm/", "2_5.zip");
  FakeNetworkHelper::downloadProgress(h->getRequestId(), 5, 7, 3);
  FakeNetworkHelper::downloadSuccess(h->getRequestId());
  FakeNetworkHelper::downloadFailure(h->getRequestId(), 10);
  ASSERT_EQ(delegate.events.size(), 3u);
  EXPECT_EQ(delegate.events[0].kind, "progress");
  EXPECT_EQ(delegate.events[0].first, 5000);
  EXPECT_EQ(delegate.events[0].second, 7000);
  EXPECT_EQ(delegate.events[0].value, 3);
  EXPECT_EQ(delegate.events[1].kind, "success");
  EXPECT_EQ(delegate.events[1].data, "cache/_resources/farm/2_5.zip");
  // Of the three results only the success asks for authentication.
  ASSERT_EQ(delegate.authCalls.size(), 1u);
  EXPECT_TRUE(delegate.hashes.empty());  // a download has no hash step
  EXPECT_EQ(delegate.events[2].code, 10);
}

// The fixture still holds both handlers, so their ids can be read, but the table no longer knows
// them. Every kind of callback has to end at that lookup, just as for an id that was never given
// out.
TEST_F(NetworkHandlerTest, CallbacksAfterInvalidateReachNobody) {
  KWNetworkHandler* f = startFetch(KWRequestFetcher::getNewInstance("http://h/p", 0, std::string()));
  KWNetworkHandler* d = startDownload("d/", "x");
  f->invalidate();
  d->invalidate();
  FakeNetworkHelper::fetchFailure(f->getRequestId(), 3);
  FakeNetworkHelper::fetchSuccess(f->getRequestId(), "late reply", "h");  // its copy is freed
  FakeNetworkHelper::fetchSuccess(f->getRequestId(), "", "h");
  FakeNetworkHelper::downloadFailure(d->getRequestId(), 6);
  FakeNetworkHelper::downloadSuccess(d->getRequestId());
  FakeNetworkHelper::downloadProgress(d->getRequestId(), 1, 2, 3);
  FakeNetworkHelper::downloadSuccess(987654);  // an id nobody had
  engine::drainEngineThreadQueue();
  EXPECT_TRUE(delegate.events.empty());
  EXPECT_TRUE(delegate.authCalls.empty());
  // The late text was not stored either: the handler is alive, but the reply never got to it.
  EXPECT_EQ(f->getResponseData(), nullptr);
}

// The owner drops its handler inside the handler's own callback; the callback still holds it,
// so nothing is touched after it is freed (checked under the address sanitizer).
TEST_F(NetworkHandlerTest, HandlerDroppedInsideItsOwnCallbackLivesUntilItReturns) {
  // A local delegate, and a handler kept out of m_handlers: the callback gives up the test's
  // reference itself, and TearDown would release it a second time.
  RecordingDelegate owner;
  KWRequestFetcher* request = KWRequestFetcher::getNewInstance("http://h/p", 0, std::string());
  KWNetworkHandler* h = KWNetworkHandler::getNewInstance(&owner, request);
  request->release();
  h->start();
  // Read before the reply, because the callback sets h to null and the id is still needed for the
  // lookup afterwards.
  int id = h->getRequestId();
  // Invalidate drops the table's reference and release drops the test's, so from there on only the
  // reference held by the running callback keeps the handler alive. h is captured by reference, so
  // the null set here shows outside that the hook has run.
  owner.onSuccess = [&](KWResponse* response) {
    EXPECT_EQ(response->getNetworkHandler(), h);
    h->invalidate();
    h->release();
    h = nullptr;
  };
  FakeNetworkHelper::fetchSuccess(id, "reply", "hash");
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(KWNetworkHandler::getNetworkHandlerFromMap(id), nullptr);

  // The same for a failure arriving on the next frame.
  java.removeMethod("fetch", FakeNetworkHelper::kFetchSig);
  // With the Java method gone, start queues failure 8, so this time the handler is dropped from
  // inside the drain.
  request = KWRequestFetcher::getNewInstance("http://h/p", 0, std::string());
  KWNetworkHandler* g = KWNetworkHandler::getNewInstance(&owner, request);
  request->release();
  g->start();
  owner.onFailure = [&](KWResponse*) {
    g->invalidate();
    g->release();
    g = nullptr;
  };
  engine::drainEngineThreadQueue();
  EXPECT_EQ(g, nullptr);
  ASSERT_FALSE(owner.events.empty());
  // The owner's list also holds the success from the first half, so the last entry is the one to
  // check.
  EXPECT_EQ(owner.events.back().code, 8);
}

// The second argument decides only how many separators are written, while all entries are always
// output. With 3 there are two, giving a=1&b=x&c=3; with 1 there are none and the pairs run
// together. Callers therefore have to pass the map's own count.
TEST_F(NetworkHandlerTest, StringForMapCountsTheSeparators) {
  KWMap* map = mapOf({{"a", new KWInt(1)}, {"b", new KWString("x")}, {"c", new KWInt(3)}});
  EXPECT_EQ(getStringForMap(map, map->count()), "a=1&b=x&c=3");
  EXPECT_EQ(getStringForMap(map, 1), "a=1b=xc=3");
  EXPECT_EQ(getStringForMap(nullptr, 0), "");
  map->release();
}

}  // namespace
