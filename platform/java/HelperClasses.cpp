// The list of the Java side's helper classes.
#include "java/HelperClass.h"
#include "java/KWJCoreHelper.h"
#include "java/KWJNetworkHelper.h"
#include "java/UtilHelper.h"

namespace javaside {

const std::vector<const HelperClass*>& helperClasses() {
  static const std::vector<const HelperClass*> classes = {
      &KWJCoreHelper::helperClass(),
      &UtilHelper::helperClass(),
      &KWJNetworkHelper::helperClass(),
  };
  return classes;
}

}  // namespace javaside
