// The JNIEnv function table over the in-process registry: Java objects, per-thread local
// references, pending exceptions, static calls with arguments decoded from the signature.
#include "platform/jni/JavaEnvironment.h"

#include "platform/jni/JavaClassRegistry.h"
#include "platform/jni/JniEnvSlots.h"
#include "platform/os/os.h"

#include <cstdarg>
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace jni {
namespace {

// Answers JNI calls inside the process. currentEnv attaches the thread and returns an env whose
// table leads to the functions below. Native code then finds a class, gets a method id and makes a
// static call; invoke decodes the arguments, runs the body from JavaClassRegistry and converts its
// result. A handle is the address of a Ref owned by the thread's ThreadState, and the Ref shares
// ownership of a JObject. References and the pending exception belong to one thread, while the
// table of pinned buffers is shared under a mutex.
const char* const kTag = "jni";

// ---- Java objects ----
struct JObject {
  explicit JObject(std::string cls) : className(std::move(cls)) {}
  // A virtual member makes the type polymorphic, which the dynamic casts in resolveAs and valueOf
  // need to tell strings, arrays and classes apart.
  virtual ~JObject() = default;
  std::string className;
};
struct JString : JObject {
  explicit JString(Text t) : JObject("java/lang/String"), text(std::move(t)) {}
  const std::string& utf8() const { return text.str(); }
  Text text;
};
struct JByteArray : JObject {
  explicit JByteArray(size_t n) : JObject("[B"), data(n, 0) {}
  explicit JByteArray(Bytes bytes) : JObject("[B"), data(std::move(bytes)) {}
  Bytes data;
};
struct JObjectArray : JObject {
  // The class name follows the JNI form: element class "java/lang/String" gives
  // "[Ljava/lang/String;". The elements start as null.
  JObjectArray(std::string elementClass, size_t n)
      : JObject("[L" + elementClass + ";"), element(std::move(elementClass)), elements(n) {}
  std::string element;
  std::vector<std::shared_ptr<JObject>> elements;
};
struct JClass : JObject {
  explicit JClass(std::string p) : JObject("java/lang/Class"), path(std::move(p)) {}
  // The class this object stands for; className is "java/lang/Class" for all of them. Method
  // lookup and NewObjectArray read path.
  std::string path;
};
struct JThrowable : JObject {
  JThrowable(std::string cls, std::string msg) : JObject(std::move(cls)), message(std::move(msg)) {}
  std::string message;
};

// ---- per-thread state ----
struct Ref {
  std::shared_ptr<JObject> object;
  // Creation number within the thread. It grows with each reference, so LocalRefScope can tell
  // newer ones from older ones.
  uint64_t seq;
};

struct ThreadState;
// The env must be the first member so that a JNIEnv* leads back to its thread's state.
struct EnvBox {
  JNIEnv env;
  ThreadState* owner;
};

struct ThreadState {
  ThreadState();
  // Its owner field points to this very object, so the state has to stay where it was constructed.
  EnvBox box;
  bool attached = false;
  uint64_t nextSeq = 1;
  // Keyed by the handle's address, so an unknown or deleted handle can be looked up without being
  // dereferenced.
  std::unordered_map<Ref*, std::unique_ptr<Ref>> refs;
  // At most one exception is pending; a later raise replaces it.
  std::shared_ptr<JThrowable> pending;
};

thread_local ThreadState tState;

// A null env means the calling thread. Any other env must sit inside an EnvBox, because the cast
// reads the owner stored right behind it.
ThreadState& stateOf(JNIEnv* env) { return env ? *reinterpret_cast<EnvBox*>(env)->owner : tState; }

// Logs a misuse once per distinct text, so a loop cannot flood the log.
void warnOnce(const std::string& text) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!seen.insert(text).second) return;
  }
  // Logging happens after the lock is released; the insert above has already settled which thread
  // reports this text.
  os::logWrite(os::kLogError, kTag, text.c_str());
}

// Every call makes a new handle, even for an object that already has one, and each is deleted
// separately. A null object gives a null handle and raises nothing.
jobject newRef(ThreadState& st, std::shared_ptr<JObject> object) {
  if (!object) return nullptr;
  auto ref = std::make_unique<Ref>(Ref{std::move(object), st.nextSeq++});
  // Taken before the move below, which leaves ref empty.
  Ref* handle = ref.get();
  st.refs.emplace(handle, std::move(ref));
  return reinterpret_cast<jobject>(handle);
}

// Gives null for a null handle silently, and for a handle this thread does not own after a logged
// warning. The shared pointer it returns keeps the object alive even if the handle is deleted
// meanwhile.
std::shared_ptr<JObject> resolve(ThreadState& st, jobject handle) {
  if (!handle) return nullptr;
  auto it = st.refs.find(reinterpret_cast<Ref*>(handle));
  if (it == st.refs.end()) {
    warnOnce("a reference that is not live on this thread was used (deleted, or from another thread)");
    return nullptr;
  }
  return it->second->object;
}

template <typename T>
std::shared_ptr<T> resolveAs(ThreadState& st, jobject handle) {
  // Null here can mean a null handle, a dead one or an object of another type; callers treat the
  // three alike.
  return std::dynamic_pointer_cast<T>(resolve(st, handle));
}

// Only records the exception; no C++ exception is thrown, so the caller must return by itself.
void raise(ThreadState& st, const char* cls, const std::string& message) {
  st.pending = std::make_shared<JThrowable>(cls, message);
}

// ---- pinned buffers (string characters, array elements) ----
// Each handed-out buffer with the number of bytes it holds.
std::mutex gPinnedMutex;
std::map<const void*, size_t> gPinned;

void pin(const void* p, size_t size) {
  std::lock_guard<std::mutex> lock(gPinnedMutex);
  // The address is the key, so a buffer has to be unpinned before its memory is freed and can be
  // handed out again.
  gPinned[p] = size;
}
bool unpin(const void* p) {
  std::lock_guard<std::mutex> lock(gPinnedMutex);
  // Erasing and testing in one step means that, of two releases of the same buffer, just one gets
  // true and frees it.
  return gPinned.erase(p) != 0;
}
// The size of a handed-out buffer; false for one this VM did not hand out.
bool pinnedSize(const void* p, size_t& size) {
  std::lock_guard<std::mutex> lock(gPinnedMutex);
  auto it = gPinned.find(p);
  if (it == gPinned.end()) return false;
  size = it->second;
  return true;
}

// ---- values to and from objects ----
std::shared_ptr<JObject> objectOf(const Value& value) {
  if (value.is<std::string>()) return std::make_shared<JString>(std::get<Text>(value.storage()));
  if (value.is<Bytes>()) return std::make_shared<JByteArray>(value.get<Bytes>());
  if (value.is<Strings>()) {
    const Strings& strings = value.get<Strings>();
    auto array = std::make_shared<JObjectArray>("java/lang/String", strings.size());
    // Each string becomes its own object; the array starts with null elements that are filled
    // here.
    for (size_t i = 0; i < strings.size(); ++i) array->elements[i] = std::make_shared<JString>(Text(strings[i]));
    return array;
  }
  // Null and plain numbers have no object form here, so they become a null reference.
  return nullptr;
}

// The way back from objectOf: strings, byte arrays and string arrays give their contents, and
// other objects, such as classes and throwables, give Null.
Value valueOf(const std::shared_ptr<JObject>& object) {
  if (!object) return Null{};
  if (auto s = std::dynamic_pointer_cast<JString>(object)) return s->text;
  if (auto b = std::dynamic_pointer_cast<JByteArray>(object)) {
    return b->data;
  }
  if (auto a = std::dynamic_pointer_cast<JObjectArray>(object)) {
    Strings out;
    for (auto& e : a->elements) {
      auto s = std::dynamic_pointer_cast<JString>(e);
      // A null element, or one that is not a string, becomes an empty string, so the list keeps
      // its length and positions.
      out.push_back(s ? s->utf8() : std::string());
    }
    return out;
  }
  return Null{};
}

// ---- class and method lookup ----
jclass JNICALL FindClass(JNIEnv* env, const char* name) {
  ThreadState& st = stateOf(env);
  // The null test must come first, because hasClass takes a std::string and one cannot be built
  // from a null pointer.
  if (!name || !JavaClassRegistry::instance().hasClass(name)) {
    raise(st, "java/lang/NoClassDefFoundError", name ? name : "(null)");
    return nullptr;
  }
  return static_cast<jclass>(newRef(st, std::make_shared<JClass>(name)));
}

jmethodID JNICALL GetStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
  ThreadState& st = stateOf(env);
  auto cls = resolveAs<JClass>(st, clazz);
  if (!cls || !name || !sig) {
    raise(st, "java/lang/NullPointerException", "GetStaticMethodID without a class, name or signature");
    return nullptr;
  }
  // Looked up by the stored path, so a class removed after FindClass gives NoSuchMethodError even
  // though its handle is still live.
  const MethodEntry* method = JavaClassRegistry::instance().findMethod(cls->path, name, sig);
  if (!method) {
    raise(st, "java/lang/NoSuchMethodError", cls->path + "." + name + sig);
    return nullptr;
  }
  // The id is the address of the registry's entry. The const is cast away just to fit the JNI
  // type; calls read the entry through a const pointer again.
  return reinterpret_cast<jmethodID>(const_cast<MethodEntry*>(method));
}

// ---- static calls ----
Args decodeArgs(ThreadState& st, const MethodEntry& method, const jvalue* args) {
  Args out;
  const auto& params = method.signature.params();
  out.reserve(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    // args must hold one jvalue for each parameter in the signature; nothing in the array itself
    // tells its length.
    const jvalue& a = args[i];
    switch (params[i].code) {
      case 'Z': out.emplace_back(a.z != JNI_FALSE); break;
      case 'B': out.emplace_back(static_cast<int8_t>(a.b)); break;
      case 'C': out.emplace_back(static_cast<uint16_t>(a.c)); break;
      case 'S': out.emplace_back(static_cast<int16_t>(a.s)); break;
      case 'I': out.emplace_back(static_cast<int32_t>(a.i)); break;
      case 'J': out.emplace_back(static_cast<int64_t>(a.j)); break;
      case 'F': out.emplace_back(static_cast<float>(a.f)); break;
      case 'D': out.emplace_back(static_cast<double>(a.d)); break;
      // Object and array parameters arrive as handles. They are resolved on this thread and passed
      // on as values, and a null or dead handle becomes Null.
      default: out.push_back(valueOf(resolve(st, a.l))); break;
    }
  }
  return out;
}

// Varargs follow C's promotions: boolean, byte, char and short arrive as int, float as double.
std::vector<jvalue> readVaList(const MethodEntry& method, va_list args) {
  // The signature is the sole guide to how many arguments there are and how wide each is, so the
  // caller must have passed exactly those types. For "(ZF)V" this reads an int and then a double.
  const auto& params = method.signature.params();
  std::vector<jvalue> out(params.size());
  for (size_t i = 0; i < params.size(); ++i) {
    jvalue& v = out[i];
    // Clears the whole union, since a narrow member such as the boolean fills just part of it.
    std::memset(&v, 0, sizeof v);
    switch (params[i].code) {
      case 'Z': v.z = static_cast<jboolean>(va_arg(args, int) != 0); break;
      case 'B': v.b = static_cast<jbyte>(va_arg(args, int)); break;
      case 'C': v.c = static_cast<jchar>(va_arg(args, int)); break;
      case 'S': v.s = static_cast<jshort>(va_arg(args, int)); break;
      case 'I': v.i = va_arg(args, jint); break;
      case 'J': v.j = va_arg(args, jlong); break;
      case 'F': v.f = static_cast<jfloat>(va_arg(args, double)); break;
      case 'D': v.d = va_arg(args, double); break;
      default: v.l = va_arg(args, jobject); break;
    }
  }
  return out;
}

bool resultKindMatches(char asked, char declared) {
  // JNI has one call kind for every reference result, so 'L' also fits a method that returns an
  // array.
  if (asked == 'L') return declared == 'L' || declared == '[';
  return asked == declared;
}

// Runs the method and converts its result to what the caller's CallStatic<kind>Method returns.
jvalue invoke(JNIEnv* env, jmethodID methodID, const jvalue* args, char asked) {
  ThreadState& st = stateOf(env);
  jvalue result;
  // The early returns below hand this back, so an ignored call yields 0, false or null.
  std::memset(&result, 0, sizeof result);
  const auto* method = reinterpret_cast<const MethodEntry*>(methodID);
  if (!method) {
    warnOnce("a static call without a method id was ignored");
    return result;
  }
  // Holding a share keeps the body alive while it runs, even if another thread removes or replaces
  // the method. The registry's lock is already free, so the body may use the registry itself.
  auto body = JavaClassRegistry::instance().bodyOf(method);
  if (!body) {
    warnOnce("a call to the removed method " + method->classPath + "." + method->name + method->signature.text() +
             " was ignored");
    return result;
  }
  const char declared = method->signature.result().code;
  if (!resultKindMatches(asked, declared)) {
    // A mismatch is logged but the call still goes ahead, and the result is converted to the kind
    // asked for.
    warnOnce(std::string("CallStatic kind '") + asked + "' used for " + method->classPath + "." + method->name +
             method->signature.text());
  }
  // A null array is fine for a method without parameters. Otherwise decodeArgs would read through
  // it, so the call stops here with an exception pending.
  if (!args && !method->signature.params().empty()) {
    raise(st, "java/lang/NullPointerException", "a static call without its arguments");
    return result;
  }
  Value value = (*body)(decodeArgs(st, *method, args));
  switch (asked) {
    case 'V': break;
    case 'Z': result.z = value.asBool() ? JNI_TRUE : JNI_FALSE; break;
    case 'I': result.i = value.asInt(); break;
    case 'J': result.j = value.asLong(); break;
    case 'F': result.f = static_cast<jfloat>(value.asDouble()); break;
    case 'D': result.d = value.asDouble(); break;
    // An object result gets a new local reference owned by the caller. If the method is declared
    // to return a primitive or nothing, the caller gets null.
    case 'L': result.l = declared == 'L' || declared == '[' ? newRef(st, objectOf(value)) : nullptr; break;
    default: break;
  }
  return result;
}

jvalue invokeV(JNIEnv* env, jmethodID methodID, va_list args, char asked) {
  const auto* method = reinterpret_cast<const MethodEntry*>(methodID);
  // Without a method there is no signature to read the arguments by, so invoke is left to log the
  // call and return zero.
  if (!method) return invoke(env, methodID, nullptr, asked);
  std::vector<jvalue> decoded = readVaList(*method, args);
  // For a method without parameters the vector is empty and data() may be null, which invoke
  // accepts.
  return invoke(env, methodID, decoded.data(), asked);
}

// Makes the three JNI forms of one call kind: arguments as an array, as a va_list, or as C
// varargs. Kind Int with field i and code 'I' gives CallStaticIntMethodA, which returns
// invoke(env, m, args, 'I').i. The class argument is ignored because the method id already leads
// to its class. The generated names must equal the slot names that makeTable assigns.
#define FARM_STATIC_CALLS(Kind, Type, Field, Code)                                                     \
  Type JNICALL CallStatic##Kind##MethodA(JNIEnv* env, jclass, jmethodID m, const jvalue* args) {     \
    return invoke(env, m, args, Code).Field;                                                          \
  }                                                                                                   \
  Type JNICALL CallStatic##Kind##MethodV(JNIEnv* env, jclass, jmethodID m, va_list args) {           \
    return invokeV(env, m, args, Code).Field;                                                         \
  }                                                                                                   \
  Type JNICALL CallStatic##Kind##Method(JNIEnv* env, jclass, jmethodID m, ...) {                     \
    va_list args;                                                                                     \
    va_start(args, m);                                                                                \
    jvalue r = invokeV(env, m, args, Code);                                                           \
    va_end(args);                                                                                     \
    return r.Field;                                                                                   \
  }

FARM_STATIC_CALLS(Object, jobject, l, 'L')
FARM_STATIC_CALLS(Boolean, jboolean, z, 'Z')
FARM_STATIC_CALLS(Int, jint, i, 'I')
FARM_STATIC_CALLS(Long, jlong, j, 'J')
FARM_STATIC_CALLS(Float, jfloat, f, 'F')
FARM_STATIC_CALLS(Double, jdouble, d, 'D')
#undef FARM_STATIC_CALLS

void JNICALL CallStaticVoidMethodA(JNIEnv* env, jclass, jmethodID m, const jvalue* args) { invoke(env, m, args, 'V'); }
// The void forms are written out by hand because the macro returns a field of the result, and here
// there is none.
void JNICALL CallStaticVoidMethodV(JNIEnv* env, jclass, jmethodID m, va_list args) { invokeV(env, m, args, 'V'); }
void JNICALL CallStaticVoidMethod(JNIEnv* env, jclass, jmethodID m, ...) {
  va_list args;
  va_start(args, m);
  invokeV(env, m, args, 'V');
  va_end(args);
}

// ---- strings ----
jstring JNICALL NewStringUTF(JNIEnv* env, const char* utf) {
  ThreadState& st = stateOf(env);
  // Null text gives a null reference and leaves no exception pending.
  if (!utf) return nullptr;
  return static_cast<jstring>(newRef(st, std::make_shared<JString>(Text(utf))));
}

const char* JNICALL GetStringUTFChars(JNIEnv* env, jstring str, jboolean* isCopy) {
  ThreadState& st = stateOf(env);
  auto s = resolveAs<JString>(st, str);
  if (!s) {
    raise(st, "java/lang/NullPointerException", "GetStringUTFChars of a null or non-string reference");
    return nullptr;
  }
  const std::string& utf8 = s->utf8();
  // A separate copy with room for the terminator, so the characters outlive the string's
  // reference. "abc" takes 4 bytes. The buffer stays allocated until ReleaseStringUTFChars gets it
  // back.
  char* chars = new char[utf8.size() + 1];
  std::memcpy(chars, utf8.c_str(), utf8.size() + 1);
  pin(chars, utf8.size() + 1);
  if (isCopy) *isCopy = JNI_TRUE;
  return chars;
}

void JNICALL ReleaseStringUTFChars(JNIEnv*, jstring, const char* chars) {
  if (!chars) return;
  // A pointer that was never handed out, or was already released, is logged and left alone instead
  // of being freed.
  if (!unpin(chars)) {
    warnOnce("ReleaseStringUTFChars of characters this VM did not hand out");
    return;
  }
  delete[] chars;
}

jsize JNICALL GetStringUTFLength(JNIEnv* env, jstring str) {
  ThreadState& st = stateOf(env);
  auto s = resolveAs<JString>(st, str);
  if (!s) {
    raise(st, "java/lang/NullPointerException", "GetStringUTFLength of a null or non-string reference");
    return 0;
  }
  // Counts UTF-8 bytes without the terminator, not characters: a two-byte letter counts as 2.
  return static_cast<jsize>(s->utf8().size());
}

// ---- arrays ----
jsize JNICALL GetArrayLength(JNIEnv* env, jarray array) {
  ThreadState& st = stateOf(env);
  auto object = resolve(st, array);
  // Both array kinds are tried on one resolved object. A null handle fails both casts and ends at
  // the exception below.
  if (auto b = std::dynamic_pointer_cast<JByteArray>(object)) return static_cast<jsize>(b->data.size());
  if (auto a = std::dynamic_pointer_cast<JObjectArray>(object)) return static_cast<jsize>(a->elements.size());
  raise(st, "java/lang/NullPointerException", "GetArrayLength of a null or non-array reference");
  return 0;
}

jbyteArray JNICALL NewByteArray(JNIEnv* env, jsize length) {
  ThreadState& st = stateOf(env);
  // Checked before the cast to size_t, where -1 would turn into a huge length.
  if (length < 0) {
    raise(st, "java/lang/NegativeArraySizeException", std::to_string(length));
    return nullptr;
  }
  return static_cast<jbyteArray>(newRef(st, std::make_shared<JByteArray>(static_cast<size_t>(length))));
}

bool regionInside(ThreadState& st, size_t size, jsize start, jsize len) {
  // The sum is made in size_t, so two large jsize values cannot overflow. For 10 elements, start 8
  // with length 2 gives 10 and passes, while length 3 gives 11 and raises "8+3 of 10". Start 10
  // with length 0 also passes.
  if (start < 0 || len < 0 || static_cast<size_t>(start) + static_cast<size_t>(len) > size) {
    raise(st, "java/lang/ArrayIndexOutOfBoundsException",
          std::to_string(start) + "+" + std::to_string(len) + " of " + std::to_string(size));
    return false;
  }
  return true;
}

void JNICALL GetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, jbyte* buf) {
  ThreadState& st = stateOf(env);
  auto b = resolveAs<JByteArray>(st, array);
  if (!b) return raise(st, "java/lang/NullPointerException", "GetByteArrayRegion of a null array");
  // The range is checked first, so a bad start raises even when the length is 0. A valid empty
  // region returns before buf is touched.
  if (!regionInside(st, b->data.size(), start, len) || len == 0) return;
  std::memcpy(buf, b->data.data() + start, static_cast<size_t>(len));
}

void JNICALL SetByteArrayRegion(JNIEnv* env, jbyteArray array, jsize start, jsize len, const jbyte* buf) {
  ThreadState& st = stateOf(env);
  auto b = resolveAs<JByteArray>(st, array);
  if (!b) return raise(st, "java/lang/NullPointerException", "SetByteArrayRegion of a null array");
  if (!regionInside(st, b->data.size(), start, len) || len == 0) return;
  // Writes into the object itself, so every reference to the same array sees the change.
  std::memcpy(b->data.data() + start, buf, static_cast<size_t>(len));
}

jbyte* JNICALL GetByteArrayElements(JNIEnv* env, jbyteArray array, jboolean* isCopy) {
  ThreadState& st = stateOf(env);
  auto b = resolveAs<JByteArray>(st, array);
  if (!b) {
    raise(st, "java/lang/NullPointerException", "GetByteArrayElements of a null array");
    return nullptr;
  }
  jbyte* elements = new jbyte[b->data.size() + 1];
  if (!b->data.empty()) std::memcpy(elements, b->data.data(), b->data.size());
  // The spare byte allocated above is left out of the recorded size, so a release never copies it
  // back into the array.
  pin(elements, b->data.size());
  if (isCopy) *isCopy = JNI_TRUE;
  return elements;
}

// Mode 0 copies back and frees, JNI_COMMIT copies back only, JNI_ABORT frees only.
void JNICALL ReleaseByteArrayElements(JNIEnv* env, jbyteArray array, jbyte* elements, jint mode) {
  if (!elements) return;
  size_t size = 0;
  if (!pinnedSize(elements, size)) {
    warnOnce("ReleaseByteArrayElements of elements this VM did not hand out");
    return;
  }
  ThreadState& st = stateOf(env);
  if (mode != JNI_ABORT) {
    // If the array's reference is no longer live, the changes are dropped, but the buffer below is
    // still freed as the mode asks.
    if (auto b = resolveAs<JByteArray>(st, array)) {
      // The array passed in need not be the one the buffer came from, so the copy stops at the
      // shorter of the two.
      const size_t n = std::min(size, b->data.size());
      if (n != 0) std::memcpy(b->data.data(), elements, n);
    }
  }
  // After a commit the buffer stays pinned and usable, and needs one more release to be freed.
  if (mode == JNI_COMMIT) return;
  // Must come before the delete. Once freed, the address could be handed to another thread and
  // pinned there, and a late unpin would remove that thread's entry.
  unpin(elements);
  delete[] elements;
}

jobjectArray JNICALL NewObjectArray(JNIEnv* env, jsize length, jclass elementClass, jobject initial) {
  ThreadState& st = stateOf(env);
  auto cls = resolveAs<JClass>(st, elementClass);
  if (!cls) {
    raise(st, "java/lang/NullPointerException", "NewObjectArray without an element class");
    return nullptr;
  }
  if (length < 0) {
    raise(st, "java/lang/NegativeArraySizeException", std::to_string(length));
    return nullptr;
  }
  auto array = std::make_shared<JObjectArray>(cls->path, static_cast<size_t>(length));
  auto init = resolve(st, initial);
  // Every element shares the one initial object; no copies are made. A null initial leaves them
  // all null.
  for (auto& e : array->elements) e = init;
  return static_cast<jobjectArray>(newRef(st, array));
}

jobject JNICALL GetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
  ThreadState& st = stateOf(env);
  auto a = resolveAs<JObjectArray>(st, array);
  if (!a) {
    raise(st, "java/lang/NullPointerException", "GetObjectArrayElement of a null array");
    return nullptr;
  }
  // A single index is checked as a region of length 1: index 3 of 3 elements gives 4 and raises.
  if (!regionInside(st, a->elements.size(), index, 1)) return nullptr;
  // Each read makes a new local reference, so a loop over a long array should delete them as it
  // goes or run inside a LocalRefScope. A null element returns null with no exception.
  return newRef(st, a->elements[static_cast<size_t>(index)]);
}

void JNICALL SetObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
  ThreadState& st = stateOf(env);
  auto a = resolveAs<JObjectArray>(st, array);
  if (!a) return raise(st, "java/lang/NullPointerException", "SetObjectArrayElement of a null array");
  if (!regionInside(st, a->elements.size(), index, 1)) return;
  auto object = resolve(st, value);
  // String arrays refuse other objects, which valueOf would later read as empty strings. Null may
  // be stored.
  if (object && a->element == "java/lang/String" && !std::dynamic_pointer_cast<JString>(object)) {
    return raise(st, "java/lang/ArrayStoreException", object->className);
  }
  a->elements[static_cast<size_t>(index)] = object;
}

// ---- references and exceptions ----
void JNICALL DeleteLocalRef(JNIEnv* env, jobject object) {
  if (!object) return;
  ThreadState& st = stateOf(env);
  // Frees the handle only. The object lives on while another reference, an array or the pending
  // exception shares it.
  if (st.refs.erase(reinterpret_cast<Ref*>(object)) == 0) {
    warnOnce("DeleteLocalRef of a reference that is not live on this thread");
  }
}

jboolean JNICALL ExceptionCheck(JNIEnv* env) { return stateOf(env).pending ? JNI_TRUE : JNI_FALSE; }
void JNICALL ExceptionClear(JNIEnv* env) { stateOf(env).pending.reset(); }

jthrowable JNICALL ExceptionOccurred(JNIEnv* env) {
  ThreadState& st = stateOf(env);
  // The exception stays pending, and the caller gets an ordinary local reference to it that has to
  // be deleted like any other.
  return st.pending ? static_cast<jthrowable>(newRef(st, st.pending)) : nullptr;
}

void JNICALL ExceptionDescribe(JNIEnv* env) {
  ThreadState& st = stateOf(env);
  if (!st.pending) return;
  os::logPrint(os::kLogError, kTag, "Exception %s: %s", st.pending->className.c_str(), st.pending->message.c_str());
  // Describing also clears the exception, so code that wants the object must call
  // ExceptionOccurred first.
  st.pending.reset();
}

jint JNICALL GetVersion(JNIEnv*) { return JNI_VERSION_1_6; }

// ---- the table: every slot a logging stub first, then the supported ones ----
enum SlotIndex {
// The slot list is expanded once for these indexes and once for the names below, so both keep the
// same order and an index finds its own name.
#define FARM_SLOT_INDEX(name) kSlot_##name,
  FARM_JNI_ENV_SLOTS(FARM_SLOT_INDEX)
#undef FARM_SLOT_INDEX
      kSlotCount
};

const char* const kSlotNames[] = {
#define FARM_SLOT_NAME(name) #name,
    FARM_JNI_ENV_SLOTS(FARM_SLOT_NAME)
#undef FARM_SLOT_NAME
};

void reportUnsupported(int slot) { warnOnce(std::string("JNI function ") + kSlotNames[slot] + " is not supported"); }

// Left undefined on purpose: the two specializations below take a slot's function pointer type
// apart, so each stub has exactly the result and parameters of its slot.
template <int Slot, typename F>
struct Stub;
template <int Slot, typename R, typename... A>
struct Stub<Slot, R (*)(A...)> {
  static R JNICALL call(A...) {
    reportUnsupported(Slot);
    // Gives zero, false or null, and is also valid when R is void.
    return R();
  }
};
// Functions with C varargs have a type of their own that the first form does not match, so they
// need this one.
template <int Slot, typename R, typename... A>
struct Stub<Slot, R (*)(A..., ...)> {
  static R JNICALL call(A..., ...) {
    reportUnsupported(Slot);
    return R();
  }
};

JNINativeInterface_ makeTable() {
  JNINativeInterface_ t;
  // Slots outside the list, such as the reserved ones, stay null.
  std::memset(&t, 0, sizeof t);
// Stubs go in first and the supported functions overwrite theirs afterwards. A new function
// therefore needs its own line below, or calls keep reaching the stub.
#define FARM_SLOT_STUB(name) t.name = &Stub<kSlot_##name, decltype(t.name)>::call;
  FARM_JNI_ENV_SLOTS(FARM_SLOT_STUB)
#undef FARM_SLOT_STUB
#define FARM_SLOT_REAL(name) t.name = &name;
  FARM_SLOT_REAL(GetVersion)
  FARM_SLOT_REAL(FindClass)
  FARM_SLOT_REAL(GetStaticMethodID)
  FARM_SLOT_REAL(CallStaticObjectMethod)
  FARM_SLOT_REAL(CallStaticObjectMethodV)
  FARM_SLOT_REAL(CallStaticObjectMethodA)
  FARM_SLOT_REAL(CallStaticBooleanMethod)
  FARM_SLOT_REAL(CallStaticBooleanMethodV)
  FARM_SLOT_REAL(CallStaticBooleanMethodA)
  FARM_SLOT_REAL(CallStaticIntMethod)
  FARM_SLOT_REAL(CallStaticIntMethodV)
  FARM_SLOT_REAL(CallStaticIntMethodA)
  FARM_SLOT_REAL(CallStaticLongMethod)
  FARM_SLOT_REAL(CallStaticLongMethodV)
  FARM_SLOT_REAL(CallStaticLongMethodA)
  FARM_SLOT_REAL(CallStaticFloatMethod)
  FARM_SLOT_REAL(CallStaticFloatMethodV)
  FARM_SLOT_REAL(CallStaticFloatMethodA)
  FARM_SLOT_REAL(CallStaticDoubleMethod)
  FARM_SLOT_REAL(CallStaticDoubleMethodV)
  FARM_SLOT_REAL(CallStaticDoubleMethodA)
  FARM_SLOT_REAL(CallStaticVoidMethod)
  FARM_SLOT_REAL(CallStaticVoidMethodV)
  FARM_SLOT_REAL(CallStaticVoidMethodA)
  FARM_SLOT_REAL(NewStringUTF)
  FARM_SLOT_REAL(GetStringUTFChars)
  FARM_SLOT_REAL(ReleaseStringUTFChars)
  FARM_SLOT_REAL(GetStringUTFLength)
  FARM_SLOT_REAL(GetArrayLength)
  FARM_SLOT_REAL(NewByteArray)
  FARM_SLOT_REAL(GetByteArrayRegion)
  FARM_SLOT_REAL(SetByteArrayRegion)
  FARM_SLOT_REAL(GetByteArrayElements)
  FARM_SLOT_REAL(ReleaseByteArrayElements)
  FARM_SLOT_REAL(NewObjectArray)
  FARM_SLOT_REAL(GetObjectArrayElement)
  FARM_SLOT_REAL(SetObjectArrayElement)
  FARM_SLOT_REAL(DeleteLocalRef)
  FARM_SLOT_REAL(ExceptionCheck)
  FARM_SLOT_REAL(ExceptionClear)
  FARM_SLOT_REAL(ExceptionOccurred)
  FARM_SLOT_REAL(ExceptionDescribe)
#undef FARM_SLOT_REAL
  return t;
}

// One table serves the envs of all threads. Its address also lets newLocalString recognise an env
// made here.
const JNINativeInterface_ kTable = makeTable();

ThreadState::ThreadState() {
  // The env works only in place inside this box; a copied JNIEnv would have no owner behind it for
  // stateOf to read.
  box.env.functions = &kTable;
  box.owner = this;
}

// ---- the VM ----
jint JNICALL DestroyJavaVM(JavaVM*) { return JNI_ERR; }

// Attaching again changes nothing and returns the same env, with the thread's references still
// live.
jint JNICALL AttachCurrentThread(JavaVM*, void** penv, void*) {
  tState.attached = true;
  if (penv) *penv = &tState.box.env;
  return JNI_OK;
}

jint JNICALL DetachCurrentThread(JavaVM*) {
  // Every handle of the thread dies here, though objects shared elsewhere survive. Pinned buffers
  // are not per thread, so they still await their release.
  tState.refs.clear();
  tState.pending.reset();
  tState.attached = false;
  return JNI_OK;
}

jint JNICALL GetEnv(JavaVM*, void** penv, jint version) {
  if (!penv) return JNI_ERR;
  *penv = nullptr;
  // Versions from 1.1 upwards are accepted. The version is judged before attachment, so a detached
  // thread asking for an older one gets JNI_EVERSION.
  if (version < JNI_VERSION_1_1) return JNI_EVERSION;
  if (!tState.attached) return JNI_EDETACHED;
  *penv = &tState.box.env;
  return JNI_OK;
}

// The order is fixed by JNI: three reserved entries come first, and the last is the daemon form of
// attaching, which here is the same function.
const JNIInvokeInterface_ kInvokeTable = {nullptr, nullptr, nullptr, &DestroyJavaVM, &AttachCurrentThread,
                                          &DetachCurrentThread, &GetEnv, &AttachCurrentThread};
JavaVM gVM{&kInvokeTable};

}  // namespace

JavaVM* javaVM() { return &gVM; }

JNIEnv* currentEnv() {
  void* env = nullptr;
  // A thread that was never attached is attached on first use, so callers need no setup. Later
  // calls on that thread return the same address.
  if (gVM.GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) gVM.AttachCurrentThread(&env, nullptr);
  return static_cast<JNIEnv*>(env);
}

bool isCurrentThreadAttached() { return tState.attached; }

size_t localRefCount() { return tState.refs.size(); }

size_t pinnedBufferCount() {
  // Counts the buffers of all threads, unlike localRefCount, which sees just the calling one.
  std::lock_guard<std::mutex> lock(gPinnedMutex);
  return gPinned.size();
}

// Remembers the number the next reference will get. With a mark of 5, references 5 and 6 made
// later are dropped at the end and number 4 stays. The scope must end on the thread that began it,
// and a handle made inside it must not be used afterwards.
LocalRefScope::LocalRefScope() : mark_(tState.nextSeq) {}

LocalRefScope::~LocalRefScope() {
  for (auto it = tState.refs.begin(); it != tState.refs.end();) {
    // erase returns the following element, so the walk goes on without touching the removed one.
    it = it->second->seq >= mark_ ? tState.refs.erase(it) : std::next(it);
  }
}

size_t LocalRefScope::leaked() const {
  size_t n = 0;
  // Counts what the destructor would drop now; references already deleted are gone from the map
  // and do not count.
  for (const auto& [handle, ref] : tState.refs) n += ref->seq >= mark_ ? 1 : 0;
  return n;
}

bool exceptionPending() { return tState.pending != nullptr; }
std::string pendingExceptionClass() { return tState.pending ? tState.pending->className : std::string(); }
void clearPendingException() { tState.pending.reset(); }

jobject newLocalObject(const Value& value) { return newRef(tState, objectOf(value)); }

// Takes over the caller's buffer instead of going through objectOf, so large data is not copied.
jobject newLocalObject(Bytes&& bytes) { return newRef(tState, std::make_shared<JByteArray>(std::move(bytes))); }

jstring newLocalString(JNIEnv* env, std::string&& text) {
  // An env with another table has no EnvBox around it, so stateOf cannot be used on it and its own
  // function makes the string. A null env goes on to the calling thread's state.
  if (env && env->functions != &kTable) return env->NewStringUTF(text.c_str());
  return static_cast<jstring>(newRef(stateOf(env), std::make_shared<JString>(Text(std::move(text)))));
}

// The handle stays live after reading, and it must belong to the calling thread; otherwise the
// result is Null.
Value readObject(jobject object) { return valueOf(resolve(tState, object)); }

}  // namespace jni
