// TKAlertLayerDelegate: hears which button of a generic alert was pressed.
#pragma once

class TKAlertLayerDelegate {
 public:
  virtual ~TKAlertLayerDelegate() = default;

  // The OK (close) button.
  virtual void onAlertOkButtonPressed() = 0;
  // The tick button of the form variant.
  virtual void onAlertTickButtonPressed() = 0;
};
