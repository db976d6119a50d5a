// The guided tutorial's end, as the scripts that start past it store it: the tutorial's fields of
// a user record as a player who played it through leaves them.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>

namespace e2e {

// Every guided step done (bits 0 to 31 of the first flag word; the guest note has no bit).
constexpr int32_t kGuidedTutorialDone = -1;

// Sets the user record's done flags, saved step (the daily-login note, which no step follows, so
// nothing resumes) and step counter to the tutorial's end. The second flag word (the features'
// one-shot intros) is left as it is.
void finishGuidedTutorial(rapidjson::Value* user, rapidjson::Document::AllocatorType& allocator);

}  // namespace e2e
