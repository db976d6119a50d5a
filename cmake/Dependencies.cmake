# Debian packages the build links against (installed by scripts/setup.sh).
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(MINIZIP REQUIRED minizip)
find_path(RAPIDJSON_INCLUDE_DIRS rapidjson/document.h REQUIRED)

# jni.h only: nothing here runs a JVM.
file(GLOB _jdk_includes /usr/lib/jvm/java-17-openjdk-*/include)
find_path(JNI_INCLUDE_DIR jni.h PATHS ${_jdk_includes} NO_DEFAULT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)

find_package(GTest REQUIRED)
find_package(benchmark QUIET)
find_path(HTTPLIB_INCLUDE_DIR httplib.h)
# Debian ships cpp-httplib as a compiled library (tests use it for loopback servers).
pkg_check_modules(CPPHTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
