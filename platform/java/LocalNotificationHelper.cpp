// The desktop local notification helper: an in-memory list of what is scheduled.
#include "platform/java/LocalNotificationHelper.h"

#include "platform/os/os.h"

#include <algorithm>
#include <mutex>

namespace javaside {

// Keeps scheduled notifications in a vector, with at most one entry per id. Scheduling, cancelling
// and clearing arrive as JNI calls, are logged, and then change the list under one mutex. Nothing
// here waits for a fire time or removes an entry when it passes; scheduled() shows what the calls
// have left.
const char* const kLocalNotificationHelper = "com/vrl/kitewing/modules/LocalNotificationHelper";

namespace {

const char* const kTag = "LocalNotificationHelper";
std::mutex gMutex;
std::vector<LocalNotificationHelper::Notification> gScheduled;

// The caller must hold gMutex. Taking it here as well would deadlock, because std::mutex is not
// recursive.
void dropId(const std::string& id) {
  // remove_if keeps the order of the remaining entries, which scheduled() relies on.
  gScheduled.erase(std::remove_if(gScheduled.begin(), gScheduled.end(),
                                  [&id](const LocalNotificationHelper::Notification& n) { return n.id == id; }),
                   gScheduled.end());
}

// Scheduling an id again replaces its earlier notification, as the device's alarm service does.
jni::Value setNotification(const jni::Args& a) {
  // The Java call passes fire time, id and message, while the struct begins with the id, hence
  // a[1] before a[0].
  LocalNotificationHelper::Notification n{a[1].asString(), a[0].asString(), a[2].asString()};
  os::logPrint(os::kLogInfo, kTag, "setNotification id %s at %s", n.id.c_str(), n.fireTime.c_str());
  std::lock_guard<std::mutex> lock(gMutex);
  // Drop and append share one lock, so a reader sees either the old entry or the new one. A
  // rescheduled id moves to the end of the list.
  dropId(n.id);
  gScheduled.push_back(std::move(n));
  return jni::Null{};
}

jni::Value cancelNotification(const jni::Args& a) {
  const std::string id = a[0].asString();
  os::logPrint(os::kLogInfo, kTag, "cancelNotification id %s", id.c_str());
  std::lock_guard<std::mutex> lock(gMutex);
  // An id that is not scheduled leaves the list unchanged.
  dropId(id);
  return jni::Null{};
}

jni::Value cancelAllNotifications(const jni::Args&) {
  os::logPrint(os::kLogInfo, kTag, "cancelAllNotifications");
  std::lock_guard<std::mutex> lock(gMutex);
  gScheduled.clear();
  return jni::Null{};
}

void resetState() {
  std::lock_guard<std::mutex> lock(gMutex);
  gScheduled.clear();
}

}  // namespace

const HelperClass& LocalNotificationHelper::helperClass() {
  static const HelperClass cls{kLocalNotificationHelper,
                               {
                                   {"setNotification", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    &setNotification},
                                   {"cancelNotification", "(Ljava/lang/String;)V", &cancelNotification},
                                   {"cancelAllNotifications", "()V", &cancelAllNotifications},
                               },
                               &resetState};
  return cls;
}

std::vector<LocalNotificationHelper::Notification> LocalNotificationHelper::scheduled() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gScheduled;
}

}  // namespace javaside
