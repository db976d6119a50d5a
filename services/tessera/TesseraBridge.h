// The JNI bridge (made in jni/TesseraBridge.cpp) to the partner SDK's purchase class "com/larkspurplay/tessera/TesseraInAppHelper"
// and its identity class: one function per static method (nothing happens when it is missing).
// The purchase class's exported callbacks, in jni/TesseraBridge.cpp, go straight to the purchase bridge.
#pragma once

#include <string>

void tesseraBuyProduct(const std::string& productId);
void tesseraRemovePending();
void tesseraConsumePendingPurchases();
// "initializeMemberIfExistWithCode" of the identity class "com/larkspurplay/tessera/TesseraIdentityHelper".
void initializeTesseraMembershipJNI(const std::string& inviteCode, bool flag);
