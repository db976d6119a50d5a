// TKFarmStatsHandlerDelegate: told how a farm statistics fetch ended.
#pragma once

class TKFarmStatsHandlerDelegate {
 public:
  virtual ~TKFarmStatsHandlerDelegate() = default;
  // The statistics arrived and are in the manager's record.
  virtual void tkStatsHandleRequestSucess() = 0;
  virtual void tkStatsHandleRequestFailure() = 0;
};
