// The game state's load from the connect reply and its local file.
#include "TKGameState.h"

#include "KWClassId.h"
#include "KWFileUtil.h"
#include "KWLog.h"
#include "KWMap.h"
#include "KWSharedSlot.h"
#include "TKFarmManager.h"
#include "TKGiftManager.h"
#include "TKPopUpManager.h"
#include "TKTutorialManager.h"
#include "TKUser.h"
#include "TKUserState.h"

namespace {
KWSharedSlot<TKGameState> sShared;
}  // namespace

TKGameState* TKGameState::sharedGameState() {
  return sShared.get([] { return new TKGameState(); });
}

TKGameState* TKGameState::existingGameState() { return sShared.existing(); }

void TKGameState::purgeSharedInstance() { sShared.purge(); }

TKGameState::TKGameState() : m_userStats(new TKUserState()), m_user(new TKUser()) { initializeManagers(); }

TKGameState::~TKGameState() {
  if (m_tutorialManager) m_tutorialManager->release();
  if (m_popUpManager) m_popUpManager->release();
  if (m_farmManager) m_farmManager->release();
  if (m_giftManager) m_giftManager->release();
  m_user->release();
  m_userStats->release();
  if (m_data) m_data->release();
}

void TKGameState::initializeManagers() {
  if (!m_popUpManager) m_popUpManager = new TKPopUpManager();
  if (!m_tutorialManager) m_tutorialManager = new TKTutorialManager();
  if (!m_farmManager) m_farmManager = new TKFarmManager();
  if (!m_giftManager) m_giftManager = new TKGiftManager();
}

std::string TKGameState::getClientId(bool visiting) {
  TKUser* user = visiting ? nullptr : m_user;
  if (!user) return "";
  const int32_t number = user->getObjectMaxId();
  user->setObjectMaxId(number + 1);
  return user->getUserId() + "_" + std::to_string(number);
}

bool TKGameState::loadGameStateFromServer(KWMap* reply) {
  KWObject* data = reply ? reply->getValueForKey("data") : nullptr;
  if (!data || data->getCID() != kKWClassIdMap) {
    KWLog::log("\n LOG: TKGameState:: the connect reply holds no game state");
    return false;
  }
  data->retain();
  if (m_data) m_data->release();
  m_data = static_cast<KWMap*>(data);
  return true;
}

std::string TKGameState::getLocalFilePath() { return KWFileUtil::getDocumentDirectoryPath() + "gamestate.json"; }

void TKGameState::deleteLocalFile() {
  if (m_fileOperationInProgress) {
    KWLog::log("CostOptimization :::: File deletion currently in progress");
  } else {
    m_fileOperationInProgress = true;
    std::string path = getLocalFilePath();
    if (KWFileUtil::doFileExist(path)) KWFileUtil::deleteFileAtPath(path);
    m_fileOperationInProgress = false;
  }
}
