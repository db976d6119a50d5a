// TKPllowPatchOperation: a seed or the crop cutter dragged over plow patches. The first patch
// that acts takes the icon out of the window into the farm scene; each patch the finger reaches
// plants or harvests; when the finger lifts after any action one analytics event counts them
// all and the window closes.
#pragma once

#include <string>

#include "TKActingOperation.h"
#include "Classes/Farm/TKUIPllowPatch.h"

class TKPllowPatchOperation : public TKActingOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKPllowPatchOperation* spriteWithImage(const std::string& path);

  void setOperationType(tk_kPllowOperationType type) { m_operationType = type; }
  tk_kPllowOperationType getOperaitionType() const { return m_operationType; }

  void handleCollision(engine::Touch* touch) override;

 private:
  void onActedTouchEnd() override;

  tk_kPllowOperationType m_operationType = kPllowOperationPlant;
};
