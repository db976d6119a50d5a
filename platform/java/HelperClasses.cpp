// The list of the Java side's helper classes.
#include "java/AmazonAdsHelper.h"
#include "java/AmazonHelper.h"
#include "java/ApsalarHelper.h"
#include "java/CentralizedSocialHelper.h"
#include "java/ChartboostHelper.h"
#include "java/GrowMobileHelper.h"
#include "java/HelperClass.h"
#include "java/InAppHelper.h"
#include "java/KWEmailController.h"
#include "java/KWJCoreHelper.h"
#include "java/KWJNetworkHelper.h"
#include "java/LocalNotificationHelper.h"
#include "java/MATHelper.h"
#include "java/PushNotificationsHelper.h"
#include "java/SponsorPayHelper.h"
#include "java/TesseraEventsHelper.h"
#include "java/TesseraFacebookHelper.h"
#include "java/TesseraIdentityHelper.h"
#include "java/TesseraInAppHelper.h"
#include "java/UtilHelper.h"
#include "java/WebViewHelper.h"
#include "java/nGageHelper.h"

namespace javaside {

const std::vector<const HelperClass*>& helperClasses() {
  static const std::vector<const HelperClass*> classes = {
      &KWJCoreHelper::helperClass(),
      &UtilHelper::helperClass(),
      &KWJNetworkHelper::helperClass(),
      &LocalNotificationHelper::helperClass(),
      &PushNotificationsHelper::helperClass(),
      &AmazonHelper::helperClass(),
      &InAppHelper::helperClass(),
      &WebViewHelper::helperClass(),
      &KWEmailController::helperClass(),
      &TesseraInAppHelper::helperClass(),
      &TesseraEventsHelper::helperClass(),
      &TesseraFacebookHelper::helperClass(),
      &TesseraIdentityHelper::helperClass(),
      &CentralizedSocialHelper::helperClass(),
      &MATHelper::helperClass(),
      &ApsalarHelper::helperClass(),
      &nGageHelper::helperClass(),
      &GrowMobileHelper::helperClass(),
      &ChartboostHelper::helperClass(),
      &AmazonAdsHelper::helperClass(),
      &SponsorPayHelper::helperClass(),
  };
  return classes;
}

}  // namespace javaside
