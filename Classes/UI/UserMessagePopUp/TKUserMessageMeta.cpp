// TKUserMessageMeta: the server form, the localised texts and the picture name check.
#include "TKUserMessageMeta.h"

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWMap.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"

// Holds one message and answers when it applies and what it says. It is filled either by this
// constructor, which leaves the live window at 0 so that isLiveAt fails, or by populate from the
// server map, where isSafeImageName decides if the picture name may be used for a download. The
// text getters go through localised, which prefers a language dictionary to the plain text.
TKUserMessageMeta::TKUserMessageMeta(const std::string& title, const std::string& message, const std::string& imagePath,
                                     const std::string& confirmButtonText, int32_t action)
    : m_title(title),
      m_message(message),
      m_imagePath(imagePath),
      m_confirmButtonText(confirmButtonText),
      m_showCrossButton(action == kUserMessageActionStorePage),
      m_action(action) {}

bool TKUserMessageMeta::isSafeImageName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  // Runs with start equal to the size too, so a name ending in a slash gives an empty last segment
  // and is refused. "a/b.png" passes; "a/../b.png" fails at its second segment.
  while (start <= name.size()) {
    size_t slash = name.find('/', start);
    const std::string segment = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return true;
}

void TKUserMessageMeta::populate(KWMap* map) {
  if (!map) return;
  m_title = map->getStringValueForKey("title", "");
  m_message = map->getStringValueForKey("message", "");
  m_newItemId = map->getStringValueForKey("new_item_id", "");
  const std::string imageUrl = map->getStringValueForKey("image_url", "");
  // The image name is set for an accepted name alone, and the manager downloads nothing for an
  // empty one. The path starts as the bare name until updateMessagesWithImagePath replaces it;
  // with no picture given both stay as they were.
  if (isSafeImageName(imageUrl)) {
    m_imageName = imageUrl;
    m_imagePath = imageUrl;
  } else if (!imageUrl.empty()) {
    KWLog::log("\n LOG: TKUserMessageMeta:: picture name %s refused", imageUrl.c_str());
    m_imagePath = kSamplePicture;
  }
  m_messageId = map->getStringValueForKey("message_id", "");
  m_rewardDecorationId = map->getStringValueForKey("decoration_award_id", "");
  m_confirmButtonText = map->getStringValueForKey("button_text", "");
  m_titleDict = KWRef<KWMap>::retain(asKWMap(map->getValueForKey("title_dict")));
  m_messageDict = KWRef<KWMap>::retain(asKWMap(map->getValueForKey("message_dict")));
  m_buttonDict = KWRef<KWMap>::retain(asKWMap(map->getValueForKey("button_text_dict")));
  m_startTime = map->getLongLongValueForKey("start_time", 0);
  m_endTime = map->getLongLongValueForKey("end_time", 0);
  m_minLevel = map->getIntValueForKey("min_level", 0);
  m_awardedGems = map->getIntValueForKey("gems_awarded", 0);
  m_appearanceCount = map->getIntValueForKey("appearance_count", 0);
  m_minVersion = map->getFloatValueForKey("min_target_version", 0);
  m_maxVersion = map->getFloatValueForKey("max_target_version", 0);
  m_showCrossButton = map->getBoolValueForKey("show_cross_button", false);
  m_action = map->getIntValueForKey("action_button_event", 0);
}

std::string TKUserMessageMeta::localised(KWMap* dictionary, const std::string& plain) {
  if (!dictionary) return plain;
  TKUser* user = TKGameState::sharedGameState()->getUser();
  // The language is read at each call, so the texts follow a change of the player's language code.
  return dictionary->getStringValueForKey(user ? user->getLanguageCode() : std::string(), "");
}

std::string TKUserMessageMeta::getTitle() const { return localised(m_titleDict.get(), m_title); }
std::string TKUserMessageMeta::getMessage() const { return localised(m_messageDict.get(), m_message); }
std::string TKUserMessageMeta::getConfirmButtonText() const { return localised(m_buttonDict.get(), m_confirmButtonText); }

// With start 100 and end 200 it holds at 100 and 199 but not at 200; equal start and end times
// give no live moment.
bool TKUserMessageMeta::isLiveAt(int64_t now) const {
  // Compared as the 32-bit values the server sends.
  const int32_t at = static_cast<int32_t>(now);
  return static_cast<int32_t>(m_startTime) <= at && at < static_cast<int32_t>(m_endTime);
}
