// The partner services SDK calls through the Java side.
#include "TesseraX.h"

#include "KWJniBridge.h"

TesseraX* TesseraX::sharedInstance() {
  static TesseraX* instance = new TesseraX();
  return instance;
}

void TesseraX::initializeTesseraMembership(const std::string& inviteCode, bool flag) {
  KWJniBridge::callVoid("com/larkspurplay/tessera/TesseraIdentityHelper", "initializeMemberIfExistWithCode",
                        "(Ljava/lang/String;Z)V", inviteCode, flag);
}
