// The desktop mail controller: composed messages kept in memory.
#include "platform/java/KWEmailController.h"

#include "platform/os/os.h"

#include <mutex>

namespace javaside {

// Stands in for three composers with one factory: each registered method gets a closure that
// differs only in the kind it stamps on the message. A call splits the heading, logs the result
// and appends it to a list shared under one mutex. composed() reads that list and uninstalling the
// Java side empties it.
const char* const kEmailController = "com/vrl/kitewing/modules/KWEmailController";

namespace {

std::mutex gMutex;
std::vector<KWEmailController::Message> gComposed;

jni::StaticMethod composer(const char* name) {
  const std::string kind = name;
  return [kind](const jni::Args& a) -> jni::Value {
    KWEmailController::Message m;
    m.composer = kind;
    const std::string heading = a[0].asString();
    const size_t split = heading.find(';');
    // "Hi;a;b" gives subject "Hi" and recipient "a;b". With no ";" split is npos, so substr takes
    // the whole heading and the recipient stays empty.
    m.subject = heading.substr(0, split);
    if (split != std::string::npos) m.recipient = heading.substr(split + 1);
    m.body = a[1].asString();
    // Logged before the push below, which moves the strings out of m.
    os::logPrint(os::kLogInfo, "KWEmailController", "%s to '%s': %s (%zu bytes of body)", kind.c_str(),
                 m.recipient.c_str(), m.subject.c_str(), m.body.size());
    std::lock_guard<std::mutex> lock(gMutex);
    gComposed.push_back(std::move(m));
    return jni::Null{};
  };
}

void resetState() {
  std::lock_guard<std::mutex> lock(gMutex);
  gComposed.clear();
}

}  // namespace

const HelperClass& KWEmailController::helperClass() {
  static const char* const kTwoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
  static const HelperClass cls{kEmailController,
                               {
                                   {"openEmailDialog", kTwoTexts, composer("email")},
                                   {"openInviteEmailDialog", kTwoTexts, composer("inviteEmail")},
                                   {"openInviteSmsDialog", kTwoTexts, composer("inviteSms")},
                               },
                               &resetState};
  return cls;
}

std::vector<KWEmailController::Message> KWEmailController::composed() {
  std::lock_guard<std::mutex> lock(gMutex);
  // The copy is made while the lock is still held, so callers may keep it freely.
  return gComposed;
}

}  // namespace javaside
