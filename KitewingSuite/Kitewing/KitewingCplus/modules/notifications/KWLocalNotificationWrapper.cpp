// KWLocalNotificationWrapper: one Java call per operation; ids pass as decimal text.
#include "KWLocalNotificationWrapper.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {
// Forwards each local notification operation to one method of the Java helper class and keeps no
// state on this side. Scheduling and cancelling turn the id into text with the same conversion, so
// both send the same text for the same id.
const char* const kHelper = "com/vrl/kitewing/modules/LocalNotificationHelper";
}

void KWLocalNotificationWrapper::setLocalNotification(const std::string& fireTime, int id,
                                                      const std::string& message) {
  // The signature takes three strings, so the order fire time, id, message is the only thing that
  // tells them apart; a swap would still match the signature.
  KWJniBridge::callVoid(kHelper, "setNotification", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                        fireTime, KWUtil::intToString(id), message);
}

void KWLocalNotificationWrapper::cancelLocalNotification(int id) {
  KWJniBridge::callVoid(kHelper, "cancelNotification", "(Ljava/lang/String;)V", KWUtil::intToString(id));
}

void KWLocalNotificationWrapper::cancelAllLocalNotifications() {
  KWJniBridge::callVoid(kHelper, "cancelAllNotifications", "()V");
}
