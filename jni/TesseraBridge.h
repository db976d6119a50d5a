// The JNI bridge to the partner SDK's purchase class "com/larkspurplay/tessera/TesseraInAppHelper":
// one function per static method (nothing happens when it is missing). The class's exported
// purchase callbacks, in TesseraBridge.cpp, hand their results straight to the purchase bridge.
#pragma once

#include <string>

void tesseraBuyProduct(const std::string& productId);
void tesseraRemovePending();
void tesseraConsumePendingPurchases();
