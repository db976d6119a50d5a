// The engine's log lines and assertion lines; both go to the Android log through os.
#pragma once

#include <string>

namespace engine {

constexpr const char* kLogTag = "engine";

// One debug line of the engine log.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// One error line naming the source, the operation and the line of a failed check.
void logAssertion(const char* file, const char* function, int line, const char* message);
// The line 'missing picture "NAME"', the first time a picture no resource holds is asked for;
// later asks for the same name write nothing until the record is reset (the engine's end).
void logMissingPicture(const std::string& name);
void resetMissingPictureLog();

}  // namespace engine

#define ENGINE_ASSERT_LOG(cond, msg)                                         \
  do {                                                                       \
    if (!(cond)) ::engine::logAssertion(__FILE__, __func__, __LINE__, msg);  \
  } while (0)
