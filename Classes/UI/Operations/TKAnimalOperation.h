// TKAnimalOperation: the feed sack or the collect basket of an animal pen. The icon stays in the
// window; while the finger rests on a pen of the selected pen's type it feeds or collects from
// every animal it touches, stops at the first shortage or full storage, and when the finger
// lifts sends one analytics event and refreshes the window (or closes it after a shortage).
#pragma once

#include <string>

#include "TKOperation.h"

class TKUIAnimal;

// What the last successful contact did.
enum tk_kAnimalOperationType {
  kAnimalOperationNone = 0,
  kAnimalOperationFeed = 1,
  kAnimalOperationCollect = 2,
};

class TKAnimalOperation : public TKOperation {
 public:
  // A new icon with one reference owned by the caller.
  static TKAnimalOperation* spriteWithImage(const std::string& path);
  TKAnimalOperation();

  void setOperationType(tk_kAnimalOperationType type) { m_operationType = type; }
  tk_kAnimalOperationType getOperaitionType() const { return m_operationType; }
  bool isFed() const { return m_fed; }

  void handleMultiCollision(engine::Touch* touch) override;
  void handleTouchEnd(engine::Touch* touch) override;

 private:
  engine::WeakPtr<TKUIAnimal> m_lastAnimal;
  tk_kAnimalOperationType m_operationType = kAnimalOperationNone;
  bool m_fed = false;
};
