// KWAmazonWrapper: one Java call per operation.
#include "KWAmazonWrapper.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {
// Hands each operation to one Java helper class through KWJniBridge::callVoid, with the method's
// name, its JNI signature and text arguments. Nothing is returned, so a caller learns no outcome
// here.
const char* const kHelper = "com/vrl/kitewing/modules/AmazonHelper";
const char* const kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
}  // namespace

void KWAmazonWrapper::loadFromAmazon(const std::string& key) {
  KWJniBridge::callVoid(kHelper, "loadFromAmazon", "(Ljava/lang/String;)V", key);
}

void KWAmazonWrapper::posttoAmazon(const std::string& first, const std::string& second) {
  KWJniBridge::callVoid(kHelper, "postToAmazon", kTwoTexts, first, second);
}

void KWAmazonWrapper::showAchivement() { KWJniBridge::callVoid(kHelper, "showAchivement", "()V"); }

// The signature declares two strings, so percent must become text before the call; passing the
// float itself would not fit kTwoTexts.
void KWAmazonWrapper::incrementAchievement(const std::string& achievementId, float percent) {
  KWJniBridge::callVoid(kHelper, "incrementAchievement", kTwoTexts, achievementId, KWUtil::floatToString(percent));
}
