// KWEmailWrapper: opens the device's e-mail composer for feedback and the e-mail or SMS composer
// for invitations, through the Java class "com/vrl/kitewing/modules/KWEmailController". The
// heading is the subject, ";" and the recipient; the body is built from the user-info text, with
// ", " and `extra` after it when `extra` is not empty. Nothing happens (and no body is built)
// when the Java method is missing.
#pragma once

#include <string>

class KWEmailWrapper {
 public:
  KWEmailWrapper() = delete;

  static void openEmailDialog(const std::string& heading, const std::string& extra, const std::string& userInfo);
  static void openInviteEmailDialog(const std::string& heading, const std::string& extra,
                                    const std::string& userInfo);
  static void openInviteSmsDialog(const std::string& heading, const std::string& extra,
                                  const std::string& userInfo);
};
