// KWDialogDelegate: told which button of a KWDialogView was pressed.
#pragma once

class KWDialogView;

class KWDialogDelegate {
 public:
  virtual ~KWDialogDelegate() = default;
  // index is the pressed button's tag: 0 for a lone or left button, 1 for the right one.
  virtual void clickButtonAtIndex(int index, KWDialogView* dialog) = 0;
};
