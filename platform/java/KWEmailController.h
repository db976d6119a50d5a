// "com/vrl/kitewing/modules/KWEmailController": the device's e-mail and SMS composers. The heading
// holds the subject, ";" and the recipient. The desktop opens no composer: it keeps what each
// call would have composed and logs it.
#pragma once

#include "platform/java/HelperClass.h"

#include <string>
#include <vector>

namespace javaside {

extern const char* const kEmailController;

class KWEmailController {
 public:
  struct Message {
    std::string composer;  // "email", "inviteEmail" or "inviteSms"
    std::string subject;   // the heading up to its first ";" (all of it when it has none)
    std::string recipient; // the heading after that ";"
    std::string body;
  };

  static const HelperClass& helperClass();

  // Every message composed since the Java side was installed, oldest first.
  static std::vector<Message> composed();
};

}  // namespace javaside
