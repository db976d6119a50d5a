// The in-process JNIEnv: argument decoding in all three call forms, results, missing classes and
// methods, local reference counting, strings and arrays, unsupported slots and per-thread envs.
#include "platform/jni/JavaClassRegistry.h"
#include "platform/jni/JavaEnvironment.h"
#include "platform/jni/JniHelper.h"
#include "platform/os/os.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <functional>
#include <thread>

namespace {

// Registers C++ lambdas as static Java methods and calls them through ordinary JNI functions, so
// both ends of a call can be observed. The fixture's define stores a method in the shared
// registry, lookup resolves it to a class reference and method id, and the call ends in a lambda
// that keeps its decoded arguments in received_ and counts itself in calls_. Other tests work on
// the env alone: strings, arrays, pending exceptions and threads. Local references and pinned
// buffers a test obtains must be gone by TearDown, including the classID inside a lookup result.
const char* const kProbe = "test/jni/Probe";

// Calls through the V form from a variadic frame of our own.
void callV(jni::JniMethodInfo* info, ...) {
  // The arguments have already been promoted by the ellipsis: a jboolean, jbyte, jchar or jshort
  // arrives as int and a float as double. The V form has to fetch the wider type and narrow it.
  va_list args;
  // The parameter named in va_start must not be a reference, so info comes in as a pointer
  // although the table's callbacks take it by reference.
  va_start(args, info);
  info->env->CallStaticVoidMethodV(info->classID, info->methodID, args);
  va_end(args);
}

class JavaEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    os::testing::captureLog();
    env_ = jni::currentEnv();
    ASSERT_NE(env_, nullptr);
  }
  // Removing the class comes first because its lambdas capture this fixture. The leak checks then
  // run before the pending exception is cleared and the log capture is reset, so neither carries
  // over into the next test.
  void TearDown() override {
    jni::JavaClassRegistry::instance().removeClass(kProbe);
    EXPECT_EQ(scope_.leaked(), 0u);
    EXPECT_EQ(jni::pinnedBufferCount(), 0u);
    jni::clearPendingException();
    os::testing::reset();
  }

  // Registers a method that records its arguments and answers `result`.
  void define(const char* name, const char* sig, jni::Value result = jni::Null{}) {
    // The lambda copies result, so a caller may pass a temporary, but it keeps a raw this and must
    // not outlive the fixture. A failed ASSERT_TRUE leaves only this helper, not the test that
    // called it.
    ASSERT_TRUE(jni::JavaClassRegistry::instance().define(kProbe, name, sig, [this, result](const jni::Args& a) {
      received_ = a;
      ++calls_;
      return result;
    }));
  }

  // The returned classID is a local reference the caller must delete. A failed lookup is recorded
  // but info is still returned, so a caller that depends on methodID has to check it.
  jni::JniMethodInfo lookup(const char* name, const char* sig) {
    jni::JniMethodInfo info;
    EXPECT_TRUE(jni::JniHelper::getStaticMethodInfo(info, kProbe, name, sig));
    return info;
  }

  // Built with the fixture, before SetUp, so its count covers references made anywhere in the
  // test.
  jni::LocalRefScope scope_;
  JNIEnv* env_ = nullptr;
  jni::Args received_;
  int calls_ = 0;
};

struct DecodeCase {
  const char* name;
  const char* signature;
  // Makes the call with the case's arguments in the variadic, V or A form.
  std::function<void(jni::JniMethodInfo&, int form)> call;
  // The type of each literal selects the kind of value expected: int8_t(-5) for a B argument,
  // int16_t(-30000) for an S, int64_t for a J.
  jni::Args expected;
};

// Six signatures in three call forms give 18 rounds, each with a freshly registered method, so a
// failure names one pair of signature and form.
TEST_F(JavaEnvironmentTest, DecodesEveryArgumentKindInEveryCallForm) {
  using namespace std::string_literals;
  const DecodeCase cases[] = {
      {"booleans", "(ZZ)V",
       [](jni::JniMethodInfo& i, int form) {
         jvalue a[2];
         a[0].z = JNI_TRUE;
         a[1].z = JNI_FALSE;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, JNI_TRUE, JNI_FALSE);
         if (form == 1) callV(&i, JNI_TRUE, JNI_FALSE);
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
       },
       {true, false}},
      {"byte char short", "(BCS)V",
       [](jni::JniMethodInfo& i, int form) {
         jvalue a[3];
         // Negative values reveal lost sign extension: the byte -5 read as unsigned would be 251,
         // and the short -30000 would be 35536.
         a[0].b = -5;
         a[1].c = 0x20AC;
         a[2].s = -30000;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, jbyte(-5), jchar(0x20AC), jshort(-30000));
         if (form == 1) callV(&i, jbyte(-5), jchar(0x20AC), jshort(-30000));
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
       },
       {int8_t(-5), uint16_t(0x20AC), int16_t(-30000)}},
      {"int and long", "(IJI)V",
       [](jni::JniMethodInfo& i, int form) {
         jvalue a[3];
         a[0].i = -7;
         // Bit 40 lies above the low 32 bits, so a long cut down to an int would come out as 0.
         // The int after it shows that decoding continues at the right position.
         a[1].j = 1LL << 40;
         a[2].i = 2147483647;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, jint(-7), jlong(1LL << 40), jint(2147483647));
         if (form == 1) callV(&i, jint(-7), jlong(1LL << 40), jint(2147483647));
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
       },
       {int32_t(-7), int64_t(1LL << 40), int32_t(2147483647)}},
      {"floats, boolean and string", "(FFFFZLjava/lang/String;)V",
       [](jni::JniMethodInfo& i, int form) {
         jstring s = i.env->NewStringUTF("label");
         jvalue a[6];
         a[0].f = 0.5f;
         a[1].f = -1.25f;
         a[2].f = 3.0f;
         // A float widened to double for the ellipsis and narrowed again keeps its value, so the
         // comparison can be exact in all three forms.
         a[3].f = 1e10f;
         a[4].z = JNI_TRUE;
         a[5].l = s;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, 0.5f, -1.25f, 3.0f, 1e10f, JNI_TRUE, s);
         if (form == 1) callV(&i, 0.5f, -1.25f, 3.0f, 1e10f, JNI_TRUE, s);
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
         // The reference has to live through the call. It is gone before received_ is compared, so
         // the recorded argument must hold the text itself and not depend on the reference.
         i.env->DeleteLocalRef(s);
       },
       {0.5f, -1.25f, 3.0f, 1e10f, true, "label"s}},
      {"double between ints", "(IDI)V",
       [](jni::JniMethodInfo& i, int form) {
         jvalue a[3];
         a[0].i = 1;
         // Integers and doubles may travel in different registers or with different alignment,
         // depending on the platform. Fetching this one with the wrong type could also spoil the
         // int that follows.
         a[1].d = 2.5;
         a[2].i = 3;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, jint(1), 2.5, jint(3));
         if (form == 1) callV(&i, jint(1), 2.5, jint(3));
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
       },
       {int32_t(1), 2.5, int32_t(3)}},
      {"null string, byte array and String array", "(Ljava/lang/String;[B[Ljava/lang/String;)V",
       [](jni::JniMethodInfo& i, int form) {
         // These two references belong to the callback, which runs once per form and therefore
         // creates and deletes its own pair each time.
         jobject bytes = jni::newLocalObject(jni::Bytes{1, 2, 255});
         jobject strings = jni::newLocalObject(jni::Strings{"a", "", "c"});
         jvalue a[3];
         a[0].l = nullptr;
         a[1].l = bytes;
         a[2].l = strings;
         // Gives the null the static type jstring, so the variadic forms pass it just as they
         // would a real string.
         jstring none = nullptr;
         if (form == 0) i.env->CallStaticVoidMethod(i.classID, i.methodID, none, bytes, strings);
         if (form == 1) callV(&i, none, bytes, strings);
         if (form == 2) i.env->CallStaticVoidMethodA(i.classID, i.methodID, a);
         i.env->DeleteLocalRef(bytes);
         i.env->DeleteLocalRef(strings);
       },
       {jni::Null{}, jni::Bytes{1, 2, 255}, jni::Strings{"a", "", "c"}}},
  };
  const char* const forms[] = {"variadic", "V", "A"};
  for (const auto& c : cases) {
    for (int form = 0; form < 3; ++form) {
      SCOPED_TRACE(std::string(c.name) + " / " + forms[form]);
      define("take", c.signature);
      jni::JniMethodInfo info = lookup("take", c.signature);
      ASSERT_NE(info.methodID, nullptr);
      // Without this, a call that never reached the method would be judged by the arguments of the
      // round before. Every case has at least two arguments, so an empty list fails the size
      // check.
      received_.clear();
      c.call(info, form);
      info.env->DeleteLocalRef(info.classID);
      // Must be fatal: the loop below indexes received_ by the expected size.
      ASSERT_EQ(received_.size(), c.expected.size());
      for (size_t k = 0; k < c.expected.size(); ++k) {
        EXPECT_EQ(received_[k], c.expected[k]) << "argument " << k << ": " << received_[k].describe();
      }
      jni::JavaClassRegistry::instance().removeClass(kProbe);
    }
  }
}

TEST_F(JavaEnvironmentTest, ReturnsEachResultKind) {
  define("b", "()Z", true);
  define("i", "()I", int32_t(-42));
  define("j", "()J", int64_t(1LL << 50));
  define("f", "()F", 2.5f);
  define("d", "()D", -0.125);
  define("s", "()Ljava/lang/String;", "text");
  define("n", "()Ljava/lang/String;", jni::Null{});
  define("bytes", "()[B", jni::Bytes{9, 8});
  // Each lookup yields its own class reference, so the eight calls below leave eight references to
  // delete.
  auto info = [&](const char* name, const char* sig) { return lookup(name, sig); };

  auto b = info("b", "()Z");
  EXPECT_EQ(env_->CallStaticBooleanMethod(b.classID, b.methodID), JNI_TRUE);
  auto i = info("i", "()I");
  EXPECT_EQ(env_->CallStaticIntMethod(i.classID, i.methodID), -42);
  auto j = info("j", "()J");
  EXPECT_EQ(env_->CallStaticLongMethod(j.classID, j.methodID), 1LL << 50);
  auto f = info("f", "()F");
  EXPECT_FLOAT_EQ(env_->CallStaticFloatMethod(f.classID, f.methodID), 2.5f);
  auto d = info("d", "()D");
  EXPECT_DOUBLE_EQ(env_->CallStaticDoubleMethod(d.classID, d.methodID), -0.125);
  auto s = info("s", "()Ljava/lang/String;");
  // An object result is a new local reference. jstring2string only reads it, which is why text can
  // still be measured afterwards and is deleted at the end.
  auto text = static_cast<jstring>(env_->CallStaticObjectMethod(s.classID, s.methodID));
  EXPECT_EQ(jni::JniHelper::jstring2string(text), "text");
  EXPECT_EQ(env_->GetStringUTFLength(text), 4);
  auto n = info("n", "()Ljava/lang/String;");
  // A null result creates no reference, so only the class of this lookup appears in the clean-up
  // list.
  EXPECT_EQ(env_->CallStaticObjectMethod(n.classID, n.methodID), nullptr);
  auto by = info("bytes", "()[B");
  auto array = static_cast<jbyteArray>(env_->CallStaticObjectMethod(by.classID, by.methodID));
  ASSERT_EQ(env_->GetArrayLength(array), 2);

  // Ten references in all: eight classes, the string and the byte array.
  for (jobject o : {static_cast<jobject>(b.classID), static_cast<jobject>(i.classID), static_cast<jobject>(j.classID),
                    static_cast<jobject>(f.classID), static_cast<jobject>(d.classID), static_cast<jobject>(s.classID),
                    static_cast<jobject>(n.classID), static_cast<jobject>(by.classID), static_cast<jobject>(text),
                    static_cast<jobject>(array)}) {
    env_->DeleteLocalRef(o);
  }
}

TEST_F(JavaEnvironmentTest, MissingClassOrMethodIsNotFoundAndNothingRuns) {
  define("present", "(I)V");
  EXPECT_EQ(env_->FindClass("test/jni/Absent"), nullptr);
  EXPECT_TRUE(env_->ExceptionCheck());
  EXPECT_EQ(jni::pendingExceptionClass(), "java/lang/NoClassDefFoundError");
  // A pending exception has to be cleared before the next lookup, since most JNI functions must
  // not be called while one is pending.
  env_->ExceptionClear();
  EXPECT_FALSE(env_->ExceptionCheck());

  jclass cls = env_->FindClass(kProbe);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(env_->GetStaticMethodID(cls, "present", "(J)V"), nullptr) << "a signature is part of the key";
  EXPECT_EQ(jni::pendingExceptionClass(), "java/lang/NoSuchMethodError");
  // Hands out a new local reference and leaves the exception pending, so the reference is deleted
  // separately and the state cleared by the next step.
  jthrowable thrown = env_->ExceptionOccurred();
  EXPECT_NE(thrown, nullptr);
  env_->DeleteLocalRef(thrown);
  env_->ExceptionDescribe();  // logs and clears
  EXPECT_FALSE(env_->ExceptionCheck());
  env_->DeleteLocalRef(cls);

  jni::JniMethodInfo info;
  // Here the class exists and only the method is missing, so the helper has to release the class
  // reference it found; TearDown would count it as a leak. The next lookup fails already at the
  // class.
  EXPECT_FALSE(jni::JniHelper::getStaticMethodInfo(info, kProbe, "absent", "()V"));
  EXPECT_FALSE(jni::JniHelper::getStaticMethodInfo(info, "test/jni/Absent", "present", "(I)V"));
  EXPECT_EQ(info.classID, nullptr);
  EXPECT_FALSE(env_->ExceptionCheck()) << "the helper clears what the lookup raised";
  EXPECT_EQ(calls_, 0);
}

TEST_F(JavaEnvironmentTest, MethodRemovedAfterLookupIsNotCalled) {
  define("gone", "()I", int32_t(5));
  jni::JniMethodInfo info = lookup("gone", "()I");
  jni::JavaClassRegistry::instance().remove(kProbe, "gone", "()I");
  // The id from the earlier lookup stays usable as a handle, but the method is gone when the call
  // is made. The answer is the neutral 0 rather than the registered 5.
  EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID), 0);
  EXPECT_EQ(calls_, 0);
  env_->DeleteLocalRef(info.classID);
}

TEST_F(JavaEnvironmentTest, LeakedLocalReferenceIsCaught) {
  define("name", "()Ljava/lang/String;", "x");
  auto leaky = [] {
    jni::JniMethodInfo info;
    jni::JniHelper::getStaticMethodInfo(info, kProbe, "name", "()Ljava/lang/String;");
    // The lookup and this call create one reference each. Deleting only the string leaves exactly
    // one.
    jobject s = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(s);  // the class reference is left behind
  };
  auto tidy = [] {
    jni::JniMethodInfo info;
    jni::JniHelper::getStaticMethodInfo(info, kProbe, "name", "()Ljava/lang/String;");
    jobject s = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(s);
    info.env->DeleteLocalRef(info.classID);
  };
  {
    // Scopes nest: this one counts only what is created after it opens. It frees the forgotten
    // reference when it closes, so the fixture's own scope still ends at zero.
    jni::LocalRefScope scope;
    leaky();
    EXPECT_EQ(scope.leaked(), 1u);
  }  // the scope frees it, as returning to Java would
  // Taken after the first scope has closed, so the leaked reference is not part of the baseline.
  const size_t before = jni::localRefCount();
  {
    jni::LocalRefScope scope;
    tidy();
    EXPECT_EQ(scope.leaked(), 0u);
  }
  EXPECT_EQ(jni::localRefCount(), before);
}

TEST_F(JavaEnvironmentTest, StringsAndByteArrays) {
  jstring s = env_->NewStringUTF("h\xC3\xA9llo");
  // The length counts UTF-8 bytes, not characters: the two bytes C3 A9 encode one letter, so five
  // letters take six bytes.
  EXPECT_EQ(env_->GetStringUTFLength(s), 6);
  const char* chars = env_->GetStringUTFChars(s, nullptr);
  EXPECT_STREQ(chars, "h\xC3\xA9llo");
  EXPECT_EQ(jni::pinnedBufferCount(), 1u);
  env_->ReleaseStringUTFChars(s, chars);

  jbyteArray a = env_->NewByteArray(4);
  const jbyte in[] = {1, 2, 3};
  // Writes three bytes from index 1 into an array that starts out zeroed, giving {0, 1, 2, 3}. The
  // nines in out prove that the read below replaces them.
  env_->SetByteArrayRegion(a, 1, 3, in);
  jbyte out[4] = {9, 9, 9, 9};
  env_->GetByteArrayRegion(a, 0, 4, out);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[3], 3);
  // Starting at 2 with length 3 would end at 5, past the four elements, so the whole request is
  // refused.
  env_->GetByteArrayRegion(a, 2, 3, out);
  EXPECT_EQ(jni::pendingExceptionClass(), "java/lang/ArrayIndexOutOfBoundsException");
  env_->ExceptionClear();

  jbyte* elements = env_->GetByteArrayElements(a, nullptr);
  elements[0] = 42;
  env_->ReleaseByteArrayElements(a, elements, JNI_ABORT);  // dropped
  EXPECT_EQ(jni::readObject(a), jni::Value(jni::Bytes{0, 1, 2, 3}));
  elements = env_->GetByteArrayElements(a, nullptr);
  elements[0] = 42;
  env_->ReleaseByteArrayElements(a, elements, 0);  // copied back
  EXPECT_EQ(jni::readObject(a), jni::Value(jni::Bytes{42, 1, 2, 3}));

  jclass stringClass = env_->FindClass("java/lang/String");
  // Both slots start as null, the initial element passed here, so slot 0 reads back as null until
  // something is stored.
  jobjectArray strings = env_->NewObjectArray(2, stringClass, nullptr);
  env_->SetObjectArrayElement(strings, 1, s);
  EXPECT_EQ(env_->GetArrayLength(strings), 2);
  jobject first = env_->GetObjectArrayElement(strings, 0);
  EXPECT_EQ(first, nullptr);
  // Reading an element creates a further local reference to it, which must be deleted in addition
  // to s.
  jobject second = env_->GetObjectArrayElement(strings, 1);
  EXPECT_EQ(jni::JniHelper::jstring2string(static_cast<jstring>(second)), "h\xC3\xA9llo");
  // A byte array is not a String, and the element class given at creation decides what may be
  // stored.
  env_->SetObjectArrayElement(strings, 0, a);
  EXPECT_EQ(jni::pendingExceptionClass(), "java/lang/ArrayStoreException");
  env_->ExceptionClear();
  EXPECT_EQ(env_->GetObjectArrayElement(strings, 2), nullptr);
  EXPECT_TRUE(env_->ExceptionCheck());
  env_->ExceptionClear();

  for (jobject o : {static_cast<jobject>(s), static_cast<jobject>(a), static_cast<jobject>(stringClass),
                    static_cast<jobject>(strings), second}) {
    env_->DeleteLocalRef(o);
  }
  EXPECT_EQ(jni::JniHelper::jstring2string(nullptr), "");
}

// A text handed over becomes the Java string itself: the method reads those very characters,
// bytes past a NUL included. NewStringUTF still copies and stops at the NUL.
TEST_F(JavaEnvironmentTest, AHandedOverTextReachesTheMethodWholeAndUncopied) {
  const char* seen = nullptr;
  std::string received;
  // The lambda refers to locals of this test but stays registered until TearDown, so the method
  // may only be called from within this body.
  ASSERT_TRUE(jni::JavaClassRegistry::instance().define(kProbe, "take", "(Ljava/lang/String;)V",
                                                        [&](const jni::Args& a) {
                                                          seen = a[0].text().data();
                                                          received = a[0].text();
                                                          return jni::Value(jni::Null{});
                                                        }));
  jni::JniMethodInfo info = lookup("take", "(Ljava/lang/String;)V");
  // The explicit length 5 keeps the NUL, for 5 + 65536 + 2 = 65543 bytes in total. A text this
  // long lives on the heap, so moving the string passes its buffer on; a short one stored inside
  // the object would change address.
  const std::string whole = std::string("salt\0", 5) + std::string(1 << 16, 'r') + "\xC3\xA9";
  struct Case {
    const char* name;
    bool handedOver;
    std::string expected;
  } cases[] = {
      {"handed over", true, whole},
      {"as characters", false, "salt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = whole;
    // Taken before the move, because text no longer owns this buffer afterwards.
    const char* characters = text.data();
    jstring java = c.handedOver ? jni::JniHelper::newString(env_, std::move(text)) : env_->NewStringUTF(text.c_str());
    ASSERT_NE(java, nullptr);
    env_->CallStaticVoidMethod(info.classID, info.methodID, java);
    EXPECT_EQ(received, c.expected);
    // In the copying case text is still alive, so its buffer cannot have been reused and a
    // different address really means a copy.
    EXPECT_EQ(seen == characters, c.handedOver);
    EXPECT_EQ(env_->GetStringUTFLength(java), static_cast<jsize>(c.expected.size()));
    EXPECT_EQ(jni::readObject(java), jni::Value(c.expected));
    env_->DeleteLocalRef(java);
  }
  env_->DeleteLocalRef(info.classID);
}

TEST_F(JavaEnvironmentTest, ElementsAreCopiedBackOnlyAsFarAsTheyReach) {
  jbyteArray small = env_->NewByteArray(2);
  jbyteArray big = env_->NewByteArray(8);
  jbyte* elements = env_->GetByteArrayElements(small, nullptr);
  elements[0] = 5;
  elements[1] = 6;
  // The number of bytes copied follows the buffer that was handed out, two here, not the length of
  // the target array. The other six bytes of big stay zero.
  env_->ReleaseByteArrayElements(big, elements, 0);  // released into the wrong, larger array
  EXPECT_EQ(jni::readObject(big), jni::Value(jni::Bytes{5, 6, 0, 0, 0, 0, 0, 0}));

  jbyte foreign[8] = {7, 7, 7, 7, 7, 7, 7, 7};
  // JNI_COMMIT copies and keeps the buffer, while 0 copies and frees it. Both must ignore a stack
  // array, which can be neither measured nor freed.
  env_->ReleaseByteArrayElements(big, foreign, JNI_COMMIT);
  env_->ReleaseByteArrayElements(big, foreign, 0);
  EXPECT_EQ(jni::readObject(big), jni::Value(jni::Bytes{5, 6, 0, 0, 0, 0, 0, 0}))
      << "elements this VM did not hand out are not copied";
  env_->DeleteLocalRef(small);
  env_->DeleteLocalRef(big);
}

TEST_F(JavaEnvironmentTest, ArrayFormWithoutArgumentsIsRefused) {
  define("two", "(II)V");
  define("none", "()V");
  jni::JniMethodInfo two = lookup("two", "(II)V");
  jni::JniMethodInfo none = lookup("none", "()V");
  // With two int parameters there is nothing to read them from, so the call is refused before the
  // method runs.
  env_->CallStaticVoidMethodA(two.classID, two.methodID, nullptr);
  EXPECT_EQ(calls_, 0);
  EXPECT_EQ(jni::pendingExceptionClass(), "java/lang/NullPointerException");
  env_->ExceptionClear();
  env_->CallStaticVoidMethodA(none.classID, none.methodID, nullptr);
  EXPECT_EQ(calls_, 1) << "a method without parameters needs no argument array";
  env_->DeleteLocalRef(two.classID);
  env_->DeleteLocalRef(none.classID);
}

TEST_F(JavaEnvironmentTest, UnsupportedFunctionLogsOnceAndReturnsNeutral) {
  os::testing::clearLog();
  // Object results are null and numeric ones 0. The second identical call must stay silent, while
  // a different function still logs its own line.
  EXPECT_EQ(env_->GetSuperclass(nullptr), nullptr);
  EXPECT_EQ(env_->GetSuperclass(nullptr), nullptr);
  EXPECT_EQ(env_->CallStaticShortMethod(nullptr, nullptr), 0);
  int lines = 0;
  for (const auto& line : os::testing::logLines()) lines += line.text.find("GetSuperclass") != std::string::npos;
  EXPECT_EQ(lines, 1);
  EXPECT_TRUE(os::testing::logContains("CallStaticShortMethod"));
}

TEST_F(JavaEnvironmentTest, EachThreadHasItsOwnEnvAndReferences) {
  JavaVM* vm = jni::JniHelper::getJavaVM();
  JNIEnv* mine = jni::JniHelper::getEnv();
  JNIEnv* theirs = nullptr;
  jint detachedStatus = 0;
  // A value the worker cannot plausibly produce, so the check fails if the assignment never
  // happens.
  size_t theirRefs = 99;
  std::thread worker([&] {
    void* env = nullptr;
    // Has to come before getEnv, which attaches the thread. Afterwards the status would no longer
    // be JNI_EDETACHED.
    detachedStatus = vm->GetEnv(&env, JNI_VERSION_1_6);
    theirs = jni::JniHelper::getEnv();
    jstring s = theirs->NewStringUTF("worker");
    // Counts only this thread's references, so the result is 1 whatever the main thread holds.
    theirRefs = jni::localRefCount();
    theirs->DeleteLocalRef(s);
    vm->DetachCurrentThread();
  });
  // The join makes the worker's writes to the captured locals visible here and keeps those locals
  // alive for as long as it runs.
  worker.join();
  EXPECT_EQ(detachedStatus, JNI_EDETACHED);
  EXPECT_NE(theirs, nullptr);
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(theirRefs, 1u);
  void* env = nullptr;
  EXPECT_EQ(vm->GetEnv(&env, JNI_VERSION_1_6), JNI_OK);
  EXPECT_EQ(env, mine);
}

}  // namespace
