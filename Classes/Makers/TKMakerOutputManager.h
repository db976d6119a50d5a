// TKMakerOutputManager: the finished products waiting at the makers of one farm, by maker client
// id, oldest first.
#pragma once

#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class TKMakerOperationModel;

class TKMakerOutputManager : public KWObject {
 public:
  TKMakerOutputManager();

  // Sorts the server's "maker_outputs" by "order_id" (stable) and files them without recording;
  // false at the first entry that cannot be read (those before it stay).
  bool loadArrayFromServer(KWArray* entries);
  // Appends the record to its maker's list; a new one is recorded in the change set.
  void addOutput(TKMakerOperationModel* model, bool isNew);
  // Records the removal of the oldest output and drops it; nothing for an empty or unknown list.
  void deleteOutput(const std::string& makerId);
  // Drops the maker's whole list without recording anything.
  void deleteMakerOutputs(const std::string& makerId);
  // The maker's live list (lent), or null when it never had one.
  KWArray* getMakerOutputs(const std::string& makerId) const;
  KWMap* getOutputMap() const { return m_outputs.get(); }

 private:
  KWRef<KWMap> m_outputs;
};
