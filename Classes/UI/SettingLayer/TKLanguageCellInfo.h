// TKLanguageCellInfo: one language of the language popup's list: its flag image, the name shown
// under it, its code, whether it is checked, and its configured order.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKLanguageCellInfo : public KWObject {
 public:
  TKLanguageCellInfo() = default;
  TKLanguageCellInfo(std::string imagePath, std::string languageName, std::string languageCode, bool checked,
                     int langOrder);

  const std::string& getImagePath() const { return imagePath; }
  const std::string& getLanguageName() const { return languageName; }
  const std::string& getLanguageCode() const { return languageCode; }
  bool isChecked() const { return checkedFlag; }
  int getLangOrder() const { return langOrder; }

  void setImagePath(const std::string& path) { imagePath = path; }
  void setLanguageName(const std::string& name) { languageName = name; }
  void setLanguageCode(const std::string& code) { languageCode = code; }
  void checked(bool on) { checkedFlag = on; }

  // Orders infos by ascending langOrder; the two flags are not used.
  bool compare(const KWObject* other, bool caseSensitive, bool descending) const override;

 private:
  std::string imagePath;
  std::string languageName;
  std::string languageCode;
  bool checkedFlag = false;
  int langOrder = -1;
};
