// A catalogue row under a category: filed in its category's items map and in the access map
// under "<store>_<category>_<id>".
#pragma once

#include "VGObject.h"

class VGCategory;

class VGItem : public VGObject {
 public:
  VGItem() = default;
  ~VGItem() override;

  // The base columns, then files the row under its parent category (the context).
  void populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status, void* context,
                void* secondContext) override;
  void populate(const rapidjson::Value& node) override;
  std::string toJson() override;
  std::string getPath() const override;
  std::string getKey() const override;

  int32_t getCatId() const;
  VGCategory* getParentCategory() const { return m_parentCategory; }

 private:
  VGCategory* m_parentCategory = nullptr;  // retained
};
