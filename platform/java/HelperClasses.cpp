// The list of the Java side's helper classes.
#include "platform/java/AmazonAdsHelper.h"
#include "platform/java/AmazonHelper.h"
#include "platform/java/ApsalarHelper.h"
#include "platform/java/CentralizedSocialHelper.h"
#include "platform/java/ChartboostHelper.h"
#include "platform/java/GrowMobileHelper.h"
#include "platform/java/HayzapAds.h"
#include "platform/java/HelperClass.h"
#include "platform/java/InAppHelper.h"
#include "platform/java/KWEmailController.h"
#include "platform/java/KWJCoreHelper.h"
#include "platform/java/KWJNetworkHelper.h"
#include "platform/java/LocalNotificationHelper.h"
#include "platform/java/MATHelper.h"
#include "platform/java/PushNotificationsHelper.h"
#include "platform/java/SponsorPayHelper.h"
#include "platform/java/TesseraEventsHelper.h"
#include "platform/java/TesseraFacebookHelper.h"
#include "platform/java/TesseraIdentityHelper.h"
#include "platform/java/TesseraInAppHelper.h"
#include "platform/java/UtilHelper.h"
#include "platform/java/WebViewHelper.h"
#include "platform/java/nGageHelper.h"

namespace javaside {

// Gathers the descriptions of the helper classes into one list, from which their class paths,
// methods and reset functions can be reached. The first call builds the list by calling each
// class's helperClass(), and later calls return the same vector. A helper class that is not
// entered here does not appear in the list, even if its own source is complete.
const std::vector<const HelperClass*>& helperClasses() {
  // Holds addresses, not copies, so each helperClass() has to return a reference to an object that
  // lives as long as the list, as the function-local statics in InAppHelper and HayzapAds do.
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
      &HayzapAds::helperClass(),
  };
  return classes;
}

}  // namespace javaside
