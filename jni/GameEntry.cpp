// The library's entry: the Java VM handed to the JNI bridge at load, and the renderer's native
// initialisation, which starts the application on the first GL surface and restores the GL
// state on every later one.
#include <jni.h>

#include "Classes/Loader/TKApplication.h"
#include "platform/engine/Director.h"
#include "platform/engine/GLView.h"
#include "platform/engine/NotificationCenter.h"
#include "platform/engine/ShaderCache.h"
#include "platform/engine/TextureCache.h"
#include "platform/jni/JniHelper.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
  jni::JniHelper::setJavaVM(vm);
  return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_org_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
  engine::Director* director = engine::Director::getInstance();
  if (!director->getOpenGLView()) {
    engine::GLView::getInstance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    // The one application object of the process; the engine holds it until the process ends.
    static TKApplication* application = new TKApplication();
    application->run();
    return;
  }
  engine::ShaderCache::getInstance()->reloadDefaultShaders();
  engine::TextureCache::getInstance()->reloadAllTextures();
  engine::NotificationCenter::getInstance()->postNotification("event_come_to_foreground", nullptr);
  director->setGLDefaultValues();
}

}  // extern "C"
