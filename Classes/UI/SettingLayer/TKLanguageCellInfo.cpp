// TKLanguageCellInfo: construction and ordering.
#include "TKLanguageCellInfo.h"

#include <utility>

// Holds one language entry for the popup's list and defines how two entries are ordered.
TKLanguageCellInfo::TKLanguageCellInfo(std::string imagePath, std::string languageName, std::string languageCode,
                                       bool checked, int langOrder)
    : imagePath(std::move(imagePath)),
      languageName(std::move(languageName)),
      languageCode(std::move(languageCode)),
      checkedFlag(checked),
      langOrder(langOrder) {}

// Order 1 sorts before order 2; equal orders, or an object of another type, give false.
bool TKLanguageCellInfo::compare(const KWObject* other, bool, bool) const {
  auto* info = dynamic_cast<const TKLanguageCellInfo*>(other);
  return info != nullptr && langOrder < info->langOrder;
}
