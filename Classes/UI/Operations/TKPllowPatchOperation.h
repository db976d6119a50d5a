// TKPllowPatchOperation: a seed or the crop cutter dragged over plow patches. The first patch
// that acts takes the icon out of the window into the farm scene; each patch the finger reaches
// plants or harvests; when the finger lifts after any action one analytics event counts them
// all and the window closes.
#pragma once

#include <string>

#include "TKOperation.h"
#include "Classes/Farm/TKUIPllowPatch.h"

class TKPllowPatchOperation : public TKOperation {
 public:

  // A new icon with one reference owned by the caller.
  static TKPllowPatchOperation* spriteWithImage(const std::string& path);

  void setOperationType(tk_kPllowOperationType type) { m_operationType = type; }
  tk_kPllowOperationType getOperaitionType() const { return m_operationType; }
  bool hasActed() const { return m_acted; }

  void handleCollision(engine::Touch* touch) override;
  void handleTouchEnd(engine::Touch* touch) override;

 private:
  bool m_acted = false;
  tk_kPllowOperationType m_operationType = kPllowOperationPlant;
};
