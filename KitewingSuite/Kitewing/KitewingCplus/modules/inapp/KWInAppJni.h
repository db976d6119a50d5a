// Bridge functions of the Java purchase class "com/vrl/kitewing/modules/InAppHelper", one per
// static method; a missing method makes each do nothing (the queries answer "" or false). The
// class's exported result callbacks live in KWInAppJni.cpp.
#pragma once

#include <string>

class KWArray;

// The ids as a Java String array (a non-text element as ""); nothing for a null array.
void configureInAppProducts(KWArray* productIds);
void buyProduct(const std::string& productId);
void removePending();
void consumePendingPurchases();
void checkAndAwardNextPendingTransactionJNI();
std::string isBuyAnyPending();  // the Java side's pending buy item
bool isCheckPoint();
