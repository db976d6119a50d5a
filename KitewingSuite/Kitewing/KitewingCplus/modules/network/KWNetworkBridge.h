// The bridge to the app's Java network class: four outgoing calls (fetch, download and their
// cancellations) and five exported callbacks that report results by request id.
#pragma once

#include <jni.h>

#include <string>

#include "KWResponse.h"

class KWMap;
class KWRequest;

// The parameter and header text: key=value pairs in the map's key order joined by "&", with no
// "&" after the count-th pair.
std::string getStringForMap(KWMap* map, int count);
// True when every key and value can travel in that text without changing its shape: no "&" or
// control character anywhere, and no "=" or empty text in a key.
bool isMapSafeForTransfer(KWMap* map);

// Each returns 1 when the Java side took the request, 8 when its class or method is missing and
// 5 when the headers or parameters could not be sent safely (nothing is sent then).
kKWResponseStatusCode fetchJNI(int requestId, KWRequest* request);
kKWResponseStatusCode downloadJNI(int requestId, KWRequest* request);
void invalidateFetcherWithTagJNI(int requestId);
void invalidateDownloaderWithTagJNI(int requestId);
// A failure for a request that never reached the Java side or came back empty. It reaches the
// handler on the next frame, and only when the handler is still in the request table then.
void postNetworkFailureForNextFrame(int requestId, kKWResponseStatusCode code);

extern "C" {
JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchSuccess(
    JNIEnv* env, jclass clazz, jbyteArray data, jint requestId, jstring serverHash);
JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeFetchFailure(
    JNIEnv* env, jclass clazz, jint code, jint requestId);
JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadProgress(
    JNIEnv* env, jclass clazz, jlong first, jlong second, jint value, jint requestId);
JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadFailure(
    JNIEnv* env, jclass clazz, jint code, jint requestId);
JNIEXPORT void JNICALL Java_com_vrl_kitewing_network_KWJNetworkHelper_onNativeDownloadSuccess(
    JNIEnv* env, jclass clazz, jint requestId);
}
