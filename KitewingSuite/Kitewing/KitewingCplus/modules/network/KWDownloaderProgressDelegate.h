// A requester that also hears the progress of a running download.
#pragma once

#include "KWNetworkHandlerDelegate.h"

class KWDownloaderProgressDelegate : public KWNetworkHandlerDelegate {
 public:
  // The two counts and the integer the Java side reports for a running download.
  virtual void webResponseProgress(KWResponse* response, long long first, long long second,
                                   int value) = 0;

 protected:
  ~KWDownloaderProgressDelegate() = default;
};
