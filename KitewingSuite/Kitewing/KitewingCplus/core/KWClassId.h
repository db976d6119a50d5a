// Class ids reported by getCID: the boxed values and the containers. Every other class reports
// KWObject::kNoClassId (-1); ids 20 to 49 belong to no class.
#pragma once

#include <cstdint>

enum KWClassId : int16_t {
  kKWClassIdNull = 10,
  kKWClassIdBool = 11,
  kKWClassIdShort = 12,
  kKWClassIdInt = 13,
  kKWClassIdIntU = 14,
  kKWClassIdFloat = 15,
  kKWClassIdDouble = 16,
  kKWClassIdLong = 17,
  kKWClassIdLongLong = 18,
  kKWClassIdString = 19,
  kKWClassIdArray = 50,
  kKWClassIdMap = 51,
  kKWClassIdMapI = 52,
};
