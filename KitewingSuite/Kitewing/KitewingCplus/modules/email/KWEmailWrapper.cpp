// KWEmailWrapper: the three composer calls.
#include "KWEmailWrapper.h"

#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWJniBridge.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"

namespace {

// Each public call hands openComposer its Java method name and a body builder; openComposer does
// the rest and passes heading and finished body to Java as two strings.
const char* const kEmailController = "com/vrl/kitewing/modules/KWEmailController";
const char* const kSignature = "(Ljava/lang/String;Ljava/lang/String;)V";

void openComposer(const char* method, const std::string& heading, const std::string& extra,
                  std::string (*buildBody)(const std::string&), const std::string& userInfo) {
  // The name must match a static Java method taking two strings and returning nothing, otherwise
  // the call ends here without any sign to the caller.
  if (!KWJniBridge::hasStaticMethod(kEmailController, method, kSignature)) return;
  std::string body = buildBody(userInfo);
  // A body "B" with extra "x" becomes "B, x"; the test keeps an empty extra from leaving a
  // dangling comma.
  if (!extra.empty()) body += ", " + extra;
  KWJniBridge::callVoid(kEmailController, method, kSignature, heading, body);
}

}  // namespace

void KWEmailWrapper::openEmailDialog(const std::string& heading, const std::string& extra,
                                     const std::string& userInfo) {
  openComposer("openEmailDialog", heading, extra, &KWUtil::getFeedbackBody, userInfo);
}

void KWEmailWrapper::openInviteEmailDialog(const std::string& heading, const std::string& extra,
                                           const std::string& userInfo) {
  openComposer("openInviteEmailDialog", heading, extra, &KWUtil::getIviteEmailBody, userInfo);
}

void KWEmailWrapper::openInviteSmsDialog(const std::string& heading, const std::string& extra,
                                         const std::string& userInfo) {
  // Shares its body builder with the e-mail invitation, so changing that builder alters both.
  openComposer("openInviteSmsDialog", heading, extra, &KWUtil::getIviteEmailBody, userInfo);
}
