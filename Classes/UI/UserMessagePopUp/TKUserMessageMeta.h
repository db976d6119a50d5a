// TKUserMessageMeta: one message the game server puts in front of the player at start-up (or one
// the game loader builds for its update and maintenance prompts): texts, optionally by language,
// a live window, a lowest level, a range of app versions, a picture and the confirm action.
#pragma once

#include <cstdint>
#include <string>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"

class KWMap;

// What the confirm button of a message does; any other value closes.
enum kUserMessageActionEvent : int32_t {
  kUserMessageActionStorePage = 1,
  kUserMessageActionQuit = 2,
  kUserMessageActionClose = 3,
  kUserMessageActionBuyGems = 4,
  kUserMessageActionBuyCoins = 5,
  kUserMessageActionOpenShop = 6,
  kUserMessageActionClaimGems = 7,
  kUserMessageActionAwardDecoration = 8,
  kUserMessageActionOpenLink = 9,
};

class TKUserMessageMeta : public KWObject {
 public:
  // The picture shown in place of one that is missing or that the server named unsafely.
  static constexpr const char* kSamplePicture = "userMessageImageSample.png";

  TKUserMessageMeta() = default;
  // A message of the loader's own: no dictionaries, numbers 0, the close cross with action 1.
  TKUserMessageMeta(const std::string& title, const std::string& message, const std::string& imagePath,
                    const std::string& confirmButtonText, int32_t action);

  // Reads the server form; absent or mistyped keys keep the defaults. An "image_url" with an
  // empty, "." or ".." segment, a "\" or a leading "/" names no picture to fetch: the message
  // shows the sample picture.
  void populate(KWMap* map);

  // The texts in the player's language where the message has a dictionary (empty when the
  // dictionary lacks the language), else the plain texts.
  std::string getTitle() const;
  std::string getMessage() const;
  std::string getConfirmButtonText() const;

  // Live from the start time (inclusive) to the end time (exclusive) of the server clock.
  bool isLiveAt(int64_t now) const;
  bool matchesVersion(float version) const { return m_minVersion <= version && version <= m_maxVersion; }

  const std::string& getNewItemId() const { return m_newItemId; }
  const std::string& getImagePath() const { return m_imagePath; }
  void setImagePath(const std::string& path) { m_imagePath = path; }
  const std::string& getImageName() const { return m_imageName; }
  const std::string& getUserMessageId() const { return m_messageId; }
  const std::string& getRewardDecorationId() const { return m_rewardDecorationId; }
  int64_t getStartTime() const { return m_startTime; }
  int64_t getEndTime() const { return m_endTime; }
  int32_t getMinLevel() const { return m_minLevel; }
  int32_t getAwardedGems() const { return m_awardedGems; }
  int32_t getAppearanceCount() const { return m_appearanceCount; }
  bool getShowCrossButton() const { return m_showCrossButton; }
  int32_t getAction() const { return m_action; }

  // True when the picture name can become a path below the resources folder.
  static bool isSafeImageName(const std::string& name);

 private:
  static std::string localised(KWMap* dictionary, const std::string& plain);

  std::string m_title;
  std::string m_message;
  std::string m_newItemId;
  std::string m_imagePath;
  std::string m_imageName;
  std::string m_messageId;
  std::string m_rewardDecorationId;
  std::string m_confirmButtonText;
  KWRef<KWMap> m_titleDict;
  KWRef<KWMap> m_messageDict;
  KWRef<KWMap> m_buttonDict;
  int64_t m_startTime = 0;
  int64_t m_endTime = 0;
  int32_t m_minLevel = 0;
  int32_t m_awardedGems = 0;
  int32_t m_appearanceCount = 0;
  float m_minVersion = 0;
  float m_maxVersion = 0;
  bool m_showCrossButton = false;
  int32_t m_action = 0;
};
