/*
 * Writes the end-of-tutorial values into a user record in place, overwriting fields that exist and
 * adding those that don't.
 */
#include "tests/e2e/PastTutorial.h"

#include "Classes/UI/Tutorial/TKTutorialStep.h"

namespace e2e {
namespace {

void setNumber(rapidjson::Value* user, const char* key, int32_t value, rapidjson::Document::AllocatorType& allocator) {
  auto it = user->FindMember(key);
  // AddMember doesn't check for duplicates, hence the search; StringRef keeps only the pointer, so
  // key must outlive the record.
  if (it != user->MemberEnd()) it->value.SetInt(value);
  else user->AddMember(rapidjson::StringRef(key), value, allocator);
}

}  // namespace

void finishGuidedTutorial(rapidjson::Value* user, rapidjson::Document::AllocatorType& allocator) {
  setNumber(user, "tutorial_completion_flag", kGuidedTutorialDone, allocator);
  setNumber(user, "tutorial_step", kTutorialStepDailyLoginNote, allocator);
  setNumber(user, "tutorial_substep", 0, allocator);
}

}  // namespace e2e
