// Bridge functions of the social login: the static calls into the Java social helper. Its
// results come back through the exported callbacks of SLCSocialBridge.cpp.
#pragma once

class SLCSocialWrapper;

// Points the callbacks at the wrapper and asks the Java side to run its login.
void processLogin(SLCSocialWrapper* wrapper);
bool getIsExistingUserJNI();
