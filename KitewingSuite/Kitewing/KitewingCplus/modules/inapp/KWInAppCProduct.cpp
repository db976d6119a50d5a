// KWInAppCProduct: an empty product record.
#include "KWInAppCProduct.h"

KWInAppCProduct::KWInAppCProduct(void*) {}
