// TKTrainOrdersHandlerDelegate: what the train's own server requests report to their manager.
#pragma once

class KWArray;

class TKTrainOrdersHandlerDelegate {
 public:
  virtual ~TKTrainOrdersHandlerDelegate() = default;
  // The orders reply's list (may be null); false when it held no usable order.
  virtual bool loadArrayFromServerThroughVgRequest(KWArray* orders) = 0;
  virtual void releaseTrainHandler() = 0;
};
