// Bridge functions of the social login: the static calls into the Java social helper, made in
// jni/SLCSocialBridge.cpp. Its results come back through the exported callbacks there.
#pragma once

class SLCSocialWrapper;

// Points the callbacks at the wrapper and asks the Java side to run its login.
void processLogin(SLCSocialWrapper* wrapper);
bool getIsExistingUserJNI();
