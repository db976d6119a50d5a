// TKProfileImageManager: the players' profile pictures by social id. Consumers register and ask
// for an id's picture; one download per id goes to the social wrapper, each delivery becomes a
// texture in a deferred step, is cached for the process and handed to every consumer waiting.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWRef.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Ref.h"
#include "services/social/SLCSocialWrapperDelegate.h"

class TKProfileImageDelegateInfo;

class TKProfileImageManager : public engine::Ref, public SLCSocialWrapperDelegate {
 public:
  using TextureMap = std::map<std::string, engine::RefPtr<engine::Texture2D>>;
  // The delay of the step that turns deliveries into textures.
  static constexpr float kTextureStepDelay = 0.001f;

  static TKProfileImageManager* sharedInstance();
  // The shared instance or null; never builds it.
  static TKProfileImageManager* existingInstance();
  static void purgeSharedInstance();
  ~TKProfileImageManager() override;

  // Retains the registration under the next tag (1, 2, ...) and answers the tag.
  int setDelegateAndGetTag(TKProfileImageDelegateInfo* info);
  // The cached picture of the id (dropping the registration), or none while it is fetched: the
  // consumer hears updateImageTextureForId later.
  engine::Texture2D* getTextureForId(const std::string& socialId, int tag);
  // Drops the registration under the tag, if any.
  void resetDelegateForTag(int tag);
  // True while the tag is registered and its consumer is still there.
  bool hasRegistration(int tag) const;
  // Every texture made so far, by social id.
  const TextureMap& getTexturesMap() const { return m_textures; }

  // Caches the texture and tells the consumer of the tag (and, with serveOthers, every other
  // consumer waiting for the id).
  void setTextureForId(const std::string& socialId, int tag, engine::Texture2D* texture, bool serveOthers);
  void setTextureToDelegateForFacebookId(engine::Texture2D* texture, const std::string& socialId, int tag);
  // The deferred step: each waiting delivery becomes a texture, or is dropped.
  void createAndSendTexture(float dt = 0);

  // ---- the social wrapper's deliveries ----
  void socialProcessEnded() override {}
  void socialProcessStarted() override {}
  void onSocialProfileImageSuccess(const std::string& socialId, int tag, const uint32_t* pixels, int width, int height,
                                   int count) override;
  void onSocialProffileImageDownload(const std::string& path, int tag, const std::string& socialId) override;

  // For tests: deliveries not yet turned into textures, and the tags waiting for an id.
  size_t pendingDeliveries() const { return m_deliveries.size(); }
  std::vector<int> waitingTags(const std::string& socialId) const;

 private:
  struct Delivery {
    std::string socialId;
    int tag = -1;
    std::string path;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    bool hasPixels = false;
  };

  TKProfileImageManager() = default;

  void store(Delivery delivery);
  static engine::Texture2D* textureOf(const Delivery& delivery);

  std::map<int, KWRef<TKProfileImageDelegateInfo>> m_registrations;
  int m_lastTag = 0;
  TextureMap m_textures;
  std::map<std::string, Delivery> m_deliveries;
  std::map<std::string, std::vector<int>> m_waitingTags;
  bool m_stepPending = false;
};
