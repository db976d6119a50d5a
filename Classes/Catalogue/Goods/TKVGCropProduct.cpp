// Growth states of a crop.
#include "TKVGCropProduct.h"

void TKVGCropProduct::populate(KWSqliteDbManager* manager, sqlite3_stmt* statement, KWSqliteStatus& status,
                               void* context, void* secondContext) {
  TKVGOperationProduct::populate(manager, statement, status, context, secondContext);
  m_totalStates = static_cast<uint16_t>(getIntVal(statement, TKVGOperationProduct::getQueryColCount(), 0));
}

std::string TKVGCropProduct::getQueryCols() { return TKVGOperationProduct::getQueryCols() + ",total_states"; }
