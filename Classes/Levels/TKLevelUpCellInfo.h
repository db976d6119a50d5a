// TKLevelUpCellInfo: one entry of the level-up list: what a level unlocked or paid, its text and
// icon, and whether it is new.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class TKLevelUpCellInfo : public KWObject {
 public:
  TKLevelUpCellInfo(int count, const std::string& desc, const std::string& imgPath, bool isNew,
                    const std::string& metaId)
      : m_count(count), m_desc(desc), m_imgPath(imgPath), m_isNew(isNew), m_metaId(metaId) {}

  int getCount() const { return m_count; }
  void setCount(int count) { m_count = count; }
  const std::string& getDesc() const { return m_desc; }
  void setDesc(const std::string& desc) { m_desc = desc; }
  const std::string& getImgPath() const { return m_imgPath; }
  void setImgPath(const std::string& path) { m_imgPath = path; }
  bool isNew() const { return m_isNew; }
  void setNew(bool isNew) { m_isNew = isNew; }
  const std::string& getMetaId() const { return m_metaId; }

 private:
  int m_count;
  std::string m_desc;
  std::string m_imgPath;
  bool m_isNew;
  std::string m_metaId;
};
