// Calls into "com/vrl/kitewing/network/KWJNetworkHelper" and the native methods it reports
// through. Every result is routed by request id to the handler found in the request table,
// which is held for the length of the call.
#include "KWNetworkBridge.h"

#include <vector>

#include "KWJResponse.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniCallback.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KWNetworkHandler.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "KWRequest.h"
#include "KWRequestDownloader.h"
#include "platform/jni/JniHelper.h"

namespace {

// Outgoing calls turn a request's maps or body into plain texts, check that the maps can travel
// that way, and hand everything to static Java methods together with the request id. Results come
// back through the exported functions, which copy the Java values, move to the engine thread and
// look the handler up by that id. The lookup happens only when the queued work runs, so a result
// for a handler that has left the table by then is dropped without a report. Ownership of a
// fetched reply passes to the handler, which must therefore be found before the reply object is
// made.
const char* const kHelperClass = "com/vrl/kitewing/network/KWJNetworkHelper";

// The parameter is unsigned so that UTF-8 bytes from 0x80 up pass; as negative signed chars they
// would count as below 0x20.
bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool isSafeText(const std::string& text, bool isKey) {
  if (isKey && text.empty()) return false;
  for (unsigned char c : text) {
    if (c == '&' || isControl(c)) return false;
    // Only a key is refused for "=": in "a=b=c" the first "=" still ends the key a, leaving b=c as
    // the value.
    if (isKey && c == '=') return false;
  }
  return true;
}

// The texts both outgoing calls send, built once the maps passed the transfer check.
struct OutgoingTexts {
  std::string params;
  bool hasParams = false;  // the request has a parameter map
  bool hasBody = false;
  std::string headers;
  bool hasHeaders = false;
};

// Both maps are checked before anything is written, so a refusal leaves out untouched. Without a
// parameter map the params text carries the post body instead, even an empty one, and hasBody
// marks the difference. A map with no entries still counts as a map and sets hasParams.
bool prepareTexts(KWRequest* request, OutgoingTexts* out) {
  KWMap* params = request->getParams();
  KWMap* headers = request->getHeaderParams();
  if ((params && !isMapSafeForTransfer(params)) || (headers && !isMapSafeForTransfer(headers))) {
    return false;
  }
  if (params) {
    out->params = getStringForMap(params, params->count());
    out->hasParams = true;
  } else {
    out->params = request->getPostBody();
    out->hasBody = true;
  }
  if (headers) {
    out->headers = getStringForMap(headers, headers->count());
    out->hasHeaders = true;
  }
  return true;
}

// The result of the call is dropped, so a cancellation that could not be delivered goes unreported
// to the caller.
void callIntMethod(const char* name, int requestId) { KWJniBridge::callVoid(kHelperClass, name, "(I)V", requestId); }

// Holds the request for the length of the call. Sends nothing when its maps fail the transfer
// check; otherwise send makes the call, false when the helper's method is missing or threw.
template <typename Send>
kKWResponseStatusCode startTransfer(KWRequest* request, Send send) {
  KWRef<KWRequest> held = KWRef<KWRequest>::retain(request);
  OutgoingTexts texts;
  if (!prepareTexts(request, &texts)) return kKWResponseStatusInvalidRequest;
  return send(texts) ? kKWResponseStatusOK : kKWResponseStatusStartFailed;
}

// The handler of the request id, held for the length of the callback; null once it is gone.
KWRef<KWNetworkHandler> handlerFor(int requestId) {
  // The lookup has already retained the handler, so adopt takes over that reference; retaining
  // once more would leave one that nobody releases.
  return KWRef<KWNetworkHandler>::adopt(KWNetworkHandler::getNetworkHandlerFromMapR(requestId));
}

void reportFailure(int requestId, kKWResponseStatusCode code) {
  KWRef<KWNetworkHandler> handler = handlerFor(requestId);
  if (handler) handler->webResponseFailure(nullptr, code);
}

// Wraps instead of overflowing on absurd counts.
long long timesThousand(jlong value) {
  // Unsigned multiplication wraps modulo 2^64, where signed overflow would be undefined. Ordinary
  // values keep their sign: 5 gives 5000 and -1 gives -1000.
  return static_cast<long long>(static_cast<unsigned long long>(value) * 1000ULL);
}

}  // namespace

void postNetworkFailureForNextFrame(int requestId, kKWResponseStatusCode code) {
  // Only the id and the code are captured, not the handler, so the queued work holds no pointer
  // that could go stale.
  KWJniCallback::toEngineThread("network failure", [requestId, code] { reportFailure(requestId, code); });
}

// The count must equal the number of entries. For a=1 and b=2, a count of 2 gives "a=1&b=2", 1
// gives "a=1b=2" and 3 leaves a trailing "&". A null map gives an empty text.
std::string getStringForMap(KWMap* map, int count) {
  std::string text;
  if (!map) return text;
  int i = 0;
  for (const auto& entry : *map) {
    ++i;
    text += entry.first;
    text += '=';
    text += entry.second->toStr();
    if (i < count) text += '&';
  }
  return text;
}

// Values are tested through toStr(), the same text getStringForMap() writes, so both must keep
// using the same conversion. One unfit entry refuses the whole map, while a null map passes
// because it adds nothing to the text.
bool isMapSafeForTransfer(KWMap* map) {
  if (!map) return true;
  for (const auto& entry : *map) {
    if (!isSafeText(entry.first.str(), true) || !isSafeText(entry.second->toStr(), false)) return false;
  }
  return true;
}

kKWResponseStatusCode fetchJNI(int requestId, KWRequest* request) {
  return startTransfer(request, [&](const OutgoingTexts& texts) {
    // The arguments must follow the signature: three strings, then id, method, connection time-out
    // and request time-out as integers, then the body flag. An empty params text goes as null,
    // whether it came from an empty map or an empty body.
    return KWJniBridge::callVoid(kHelperClass, "fetch", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;IIIIZ)V",
                                 request->getURL(), texts.params.empty() ? nullptr : &texts.params,
                                 texts.hasHeaders ? &texts.headers : nullptr, requestId,
                                 static_cast<int>(request->getRequestMethod()),
                                 static_cast<int>(request->getTimeoutConnection()),
                                 static_cast<int>(request->getTimeoutRequest()), texts.hasBody);
  });
}

kKWResponseStatusCode downloadJNI(int requestId, KWRequest* request) {
  // The cast relies on the caller: start() comes here only for the download type, which
  // KWRequestDownloader's constructor sets.
  auto* download = static_cast<KWRequestDownloader*>(request);
  return startTransfer(request, [&](const OutgoingTexts& texts) {
    // The id stands between the two groups of strings here, unlike in fetch. Params are sent only
    // when the request has a map, so an empty map travels as an empty string, and a post body is
    // never passed on.
    return KWJniBridge::callVoid(kHelperClass, "download",
                                 "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I"
                                 "Ljava/lang/String;Ljava/lang/String;III)V",
                                 request->getURL(), download->getDirectoryPath(), download->getFileName(), requestId,
                                 texts.hasParams ? &texts.params : nullptr,
                                 texts.hasHeaders ? &texts.headers : nullptr,
                                 static_cast<int>(request->getRequestMethod()),
                                 static_cast<int>(request->getTimeoutConnection()),
                                 static_cast<int>(request->getTimeoutRequest()));
  });
}

void invalidateFetcherWithTagJNI(int requestId) {
  callIntMethod("invalidateFetcherWithTag", requestId);
}

void invalidateDownloaderWithTagJNI(int requestId) {
  callIntMethod("invalidateDownloaderWithTag", requestId);
}

// Each callback copies what Java passed and runs the rest on the engine thread.
extern "C" {

JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchSuccess(
    JNIEnv* env, jclass /*clazz*/, jbyteArray data, jint requestId, jstring serverHash) {
  KWJniCallback::guard("KWJNetworkHelper.onNativeFetchSuccess", [&] {
    // JNI references such as data and serverHash are valid only during this native call, so their
    // contents are copied before the work moves to another thread.
    std::string hash = jni::JniHelper::jstring2string(serverHash);
    std::string body;
    // A null array counts as length 0 and ends as the empty-data failure below.
    jsize length = data ? env->GetArrayLength(data) : 0;
    if (length > 0) {
      // Copied once, straight into the text the engine thread gets.
      body.resize(static_cast<size_t>(length));
      env->GetByteArrayRegion(data, 0, length, reinterpret_cast<jbyte*>(&body[0]));
      // A pending Java exception has to be cleared before most other JNI calls may be made.
      if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return;
      }
    }
    // The lambda is mutable because its captured body is moved out later; in a const lambda
    // std::move would silently copy the bytes.
    KWJniCallback::toEngineThread("KWJNetworkHelper.onNativeFetchSuccess",
                                  [requestId, body = std::move(body), hash = std::move(hash)]() mutable {
                                    if (body.empty()) {
                                      reportFailure(requestId, kKWResponseStatusEmptyData);
                                      return;
                                    }
                                    KWRef<KWNetworkHandler> handler = handlerFor(requestId);
                                    // This test comes before the reply object is created, because
                                    // the handler is what takes ownership of it.
                                    if (!handler) return;
                                    handler->webResponseSucess(new KWJResponse(std::move(body)), hash);
                                  });
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchFailure(
    JNIEnv* /*env*/, jclass /*clazz*/, jint code, jint requestId) {
  KWJniCallback::toEngineThread("KWJNetworkHelper.onNativeFetchFailure", [code, requestId] {
    // Java's number is cast as it stands, so its codes have to match the enum's values.
    reportFailure(requestId, static_cast<kKWResponseStatusCode>(code));
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadProgress(
    JNIEnv* /*env*/, jclass /*clazz*/, jlong first, jlong second, jint value, jint requestId) {
  KWJniCallback::toEngineThread("KWJNetworkHelper.onNativeDownloadProgress", [first, second, value, requestId] {
    KWRef<KWNetworkHandler> handler = handlerFor(requestId);
    // Only the two counts are multiplied, so 12 and 40 arrive as 12000 and 40000, while value
    // passes unchanged.
    if (handler) handler->webResponseProgress(nullptr, timesThousand(first), timesThousand(second), value);
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadFailure(
    JNIEnv* /*env*/, jclass /*clazz*/, jint code, jint requestId) {
  KWJniCallback::toEngineThread("KWJNetworkHelper.onNativeDownloadFailure", [code, requestId] {
    reportFailure(requestId, static_cast<kKWResponseStatusCode>(code));
  });
}

JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadSuccess(
    JNIEnv* /*env*/, jclass /*clazz*/, jint requestId) {
  KWJniCallback::toEngineThread("KWJNetworkHelper.onNativeDownloadSuccess", [requestId] {
    KWRef<KWNetworkHandler> handler = handlerFor(requestId);
    // No data is passed because the handler builds the file path from its own request.
    if (handler) handler->webResponseSucess(nullptr);
  });
}

}  // extern "C"
