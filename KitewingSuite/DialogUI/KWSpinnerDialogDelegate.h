// KWSpinnerDialogDelegate: told which closing button of a KWSpinnerDialogView was pressed, with
// the count chosen.
#pragma once

class KWSpinnerDialogView;

class KWSpinnerDialogDelegate {
 public:
  virtual ~KWSpinnerDialogDelegate() = default;
  // index 0 for the left button, 1 for the right one.
  virtual void clickButtonAtIndex(int index, int count, KWSpinnerDialogView* dialog) = 0;
};
