// Forwarders to VGGameLoader.
#include "VGLoadUtil.h"

#include "VGGameLoader.h"
#include "VGUtil.h"

SLCUser* VGLoadUtil::getSocialUser() { return VGGameLoader::sharedInstance()->getSocialUser(); }

std::string VGLoadUtil::getCurrLanguageCode() { return VGGameLoader::sharedInstance()->getCurrentLanguageCode(); }

int VGLoadUtil::getLangugeCodeNum() { return VGGameLoader::sharedInstance()->getLangugeCodeNum(); }

std::string VGLoadUtil::getLocalName(const std::string& name) { return name + getCurrLanguageCode(); }

bool VGLoadUtil::isUILeftAligned() { return VGUtil::isLanguageLeftAligned(getCurrLanguageCode()); }
