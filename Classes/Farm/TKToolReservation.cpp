#include "TKToolReservation.h"

#include "Classes/GameState/TKGameState.h"
#include "TKUIObstacle.h"

TKToolReservation::~TKToolReservation() {
  if (TKGameState::existingGameState()) giveBack();
}

void TKToolReservation::reserve(const std::string& toolKey) {
  giveBack();
  m_toolKey = toolKey;
  TKUIObstacle::updateConsumedToolCountForKey(m_toolKey, +1);
}

void TKToolReservation::giveBack() {
  if (m_toolKey.empty()) return;
  TKUIObstacle::updateConsumedToolCountForKey(m_toolKey, -1);
  m_toolKey.clear();
}
