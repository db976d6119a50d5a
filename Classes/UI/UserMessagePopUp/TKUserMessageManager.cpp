// TKUserMessageManager: the messages, their pictures and the choice of the start-up message.
#include "TKUserMessageManager.h"

#include <cerrno>
#include <cstdlib>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "KitewingSuite/Kitewing/KitewingCplus/modules/util/KWUtil.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/GameState/TKUserState.h"
#include "Classes/Loader/TKResourceInfo.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "TKUserMessageMeta.h"
#include "TKUserMessagePopUp.h"
#include "virtual_goods/VGLoadUtil.h"
#include "virtual_goods/VGUtil.h"
#include "virtual_goods/loader/VGConfigObject.h"
#include "virtual_goods/loader/VGGameLoader.h"

namespace {

// Turns the server's message list into TKUserMessageMeta objects and picks which of them to show.
// loadMetaFromServerJson must come first, as it fills both the messages and the picture downloads;
// updateMessagesWithImagePath then points messages at the saved files. checkConditionsToShowPopUp
// asks getCurrentActiveMessage for a message and queues its popup. The choice rests on the id and
// count in TKUserState: the count is reset here for a new message, and a popup that counts as
// shown raises it and stores the id.
TKUserMessageManager* sShared = nullptr;  // engine thread only

// The stored id as a number; 0 when it is none.
int64_t numberOf(const std::string& text) {
  if (text.empty()) return 0;
  // strtoll leaves errno alone on success, so it is cleared first and an overflow then shows as
  // nonzero. Text left over after the digits is refused: "120" gives 120, "120a" gives 0.
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  return (errno != 0 || *end != '\0') ? 0 : value;
}

bool isHiddenFromNewsButton(int32_t action) {
  return action == kUserMessageActionStorePage || action == kUserMessageActionQuit ||
         action == kUserMessageActionClaimGems || action == kUserMessageActionAwardDecoration;
}

}  // namespace

TKUserMessageManager* TKUserMessageManager::sharedInstance() {
  if (sShared == nullptr) {
    sShared = new TKUserMessageManager();
    sShared->init();
  }
  return sShared;
}

void TKUserMessageManager::purgeSharedInstance() {
  TKUserMessageManager* manager = sShared;
  // Cleared before the release, so a call to sharedInstance during destruction makes a new manager
  // instead of returning the dying one.
  sShared = nullptr;
  if (manager) manager->release();
}

bool TKUserMessageManager::loadMetaFromServerJson(KWArray* messages) {
  if (messages == nullptr) return false;
  // A null list has returned by now and leaves the earlier messages in place, while an empty list
  // replaces them with none.
  m_messages = KWMakeRef<KWArray>();
  for (int i = 0; i < messages->count(); ++i) {
    KWMap* entry = asKWMap(messages->getValueAtIndex(i));
    if (!entry) {
      KWLog::log("\n LOG: TKUserMessageManager:: message %d is no map; skipped", i);
      continue;
    }
    KWRef<TKUserMessageMeta> message = KWMakeRef<TKUserMessageMeta>();
    message->populate(entry);
    m_messages->addValue(message.get());
    addResourceToDownload(message->getImageName());
  }
  return true;
}

void TKUserMessageManager::addResourceToDownload(const std::string& imageName) {
  if (imageName.empty()) return;
  // Splits at the last slash and keeps it with the folder, so the parts join without a separator:
  // "news/a.png" gives "news/" and "a.png", while "a.png" gives an empty folder.
  const size_t slash = imageName.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : imageName.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? imageName : imageName.substr(slash + 1);
  VGConfigObject* config = VGLoadUtil::getConfigObj();
  const std::string storage = config ? config->getStoragePath() : std::string();
  if (!m_resources) m_resources = KWMakeRef<KWArray>();
  KWRef<TKResourceInfo> resource =
      KWRef<TKResourceInfo>::adopt(new TKResourceInfo(VGUtil::getResourcesPath() + folder, file, storage + folder + file, folder));
  m_resources->addValue(resource.get());
}

void TKUserMessageManager::updateMessagesWithImagePath() {
  for (int i = 0; m_messages && m_resources && i < m_messages->count(); ++i) {
    auto* message = static_cast<TKUserMessageMeta*>(m_messages->getValueAtIndex(i));
    for (int r = 0; r < m_resources->count(); ++r) {
      auto* resource = static_cast<TKResourceInfo*>(m_resources->getValueAtIndex(r));
      // Folder and file joined again must equal the picture name; the first match is taken. A
      // message with an empty name has no download and keeps the path it has.
      if (resource->getSubDirectoryPath() + resource->getResourceName() != message->getImageName()) continue;
      message->setImagePath(resource->getDirectoryToSave() + resource->getResourceName());
      break;
    }
  }
}

TKUserMessageMeta* TKUserMessageManager::getMetaModel(const std::string& messageId) const {
  for (int i = 0; m_messages && i < m_messages->count(); ++i) {
    auto* message = static_cast<TKUserMessageMeta*>(m_messages->getValueAtIndex(i));
    if (message->getUserMessageId() == messageId) return message;
  }
  return nullptr;
}

TKUserMessageMeta* TKUserMessageManager::getAvailableMessage() {
  TKGameState* state = TKGameState::sharedGameState();
  const int32_t level = state->getUser() ? state->getUser()->getLevel() : 0;
  const float version = KWUtil::getBundledVersion();
  const int64_t now = VGGameLoader::sharedInstance()->getServerTime();
  const int64_t lastShown = numberOf(state->getUserStats() ? state->getUserStats()->getUserMessageId() : "");
  TKUserMessageMeta* chosen = nullptr;
  for (int i = 0; m_messages && i < m_messages->count(); ++i) {
    auto* message = static_cast<TKUserMessageMeta*>(m_messages->getValueAtIndex(i));
    if (!message->isLiveAt(now) || level < message->getMinLevel() || !message->matchesVersion(version)) continue;
    // The last shown id, read as a number, is compared with start times: with 200 stored, starts
    // 150 and 200 are skipped, and of 250 and 300 the earlier, 250, is chosen. An id that is no
    // number counts as 0.
    if (message->getStartTime() <= lastShown) continue;
    if (!chosen || message->getStartTime() < chosen->getStartTime()) chosen = message;
  }
  return chosen;
}

TKUserMessageMeta* TKUserMessageManager::getCurrentActiveMessage(bool fromNewsButton) {
  if (!m_messages) return nullptr;
  TKUserState* counters = TKGameState::sharedGameState()->getUserStats();
  if (!counters) return nullptr;
  TKUserMessageMeta* last = getMetaModel(counters->getUserMessageId());
  if (last && last->isLiveAt(VGGameLoader::sharedInstance()->getServerTime())) {
    // The last shown message stays while it is live and its count is below its appearance count:
    // with an appearance count of 3 it returns at stored counts 0, 1 and 2, not at 3. The news
    // button ignores the count.
    if (fromNewsButton || counters->getUserMessageCount() < last->getAppearanceCount()) return last;
  }
  TKUserMessageMeta* next = getAvailableMessage();
  // A new message starts from 0, to which countShowing adds 1. The news button leaves the counter
  // alone because its popups are not counted.
  if (next && !fromNewsButton) counters->updateUserMessageCount(0);
  return next;
}

bool TKUserMessageManager::isUserMessageAvailable(bool fromNewsButton) {
  TKUserMessageMeta* message = getCurrentActiveMessage(fromNewsButton);
  if (!message) return false;
  return !fromNewsButton || !isHiddenFromNewsButton(message->getAction());
}

void TKUserMessageManager::checkConditionsToShowPopUp(bool fromNewsButton) {
  if (TKUserMessageMeta* message = getCurrentActiveMessage(fromNewsButton)) addToPopUpManager(message, fromNewsButton);
}

void TKUserMessageManager::addToPopUpManager(TKUserMessageMeta* message, bool fromNewsButton) {
  TKUserMessagePopUp* popUp = TKUserMessagePopUp::getInstance(message, !fromNewsButton);
  if (popUp) TKGameState::sharedGameState()->getPopUpManager()->addStartUpPopUp(popUp, kStartUpPopPriorityUserMessage);
}
