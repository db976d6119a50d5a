// TKProfileImageManager: registrations, one download per id, the deferred texture step and the
// deliveries to the waiting consumers.
#include "TKProfileImageManager.h"

#include <iterator>
#include <limits>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWSharedSlot.h"
#include "TKProfileImageDelegate.h"
#include "TKProfileImageDelegateInfo.h"
#include "platform/engine/Director.h"
#include "platform/engine/Image.h"
#include "platform/engine/Scheduler.h"
#include "platform/engine/Texture2D.h"
#include "services/social/SLCSocialWrapper.h"

namespace {
// Holds the one shared manager; the destructor tells it to forget the object, so it does not keep
// a dead pointer.
KWSharedSlot<TKProfileImageManager> sShared;
}  // namespace

TKProfileImageManager* TKProfileImageManager::sharedInstance() {
  return sShared.get([] { return new TKProfileImageManager(); });
}

TKProfileImageManager* TKProfileImageManager::existingInstance() { return sShared.existing(); }

void TKProfileImageManager::purgeSharedInstance() {
  // The scheduler's hold goes first, so that the manager is the slot's alone.
  engine::Scheduler* scheduler = engine::Scheduler::existingInstance();
  if (TKProfileImageManager* manager = sShared.existing(); manager && scheduler) scheduler->unscheduleAllForTarget(manager);
  sShared.purge();
}

TKProfileImageManager::~TKProfileImageManager() {
  // The scheduler is looked up without creating one, since it may already be gone when the manager
  // is destroyed.
  if (engine::Scheduler* scheduler = engine::Scheduler::existingInstance()) scheduler->unscheduleAllForTarget(this);
  sShared.forget(this);
}

// Returns the tag to pass to getTextureForId(), or -1 for null. Tags count upwards, so a dropped
// registration's number is not handed to the next consumer.
int TKProfileImageManager::setDelegateAndGetTag(TKProfileImageDelegateInfo* info) {
  if (!info) return -1;
  // Registrations whose consumer went before its picture came are dropped here.
  for (auto it = m_registrations.begin(); it != m_registrations.end();) {
    // erase() returns the following entry, which keeps the loop valid while it removes from the
    // map it walks.
    it = it->second->getDelegate() ? std::next(it) : m_registrations.erase(it);
  }
  m_registrations[++m_lastTag] = KWRef<TKProfileImageDelegateInfo>::retain(info);
  return m_lastTag;
}

// A cached picture is returned at once, lent by the cache. Otherwise the result is null and the
// consumer registered under the tag hears through updateImageTextureForId() once a texture is
// made.
engine::Texture2D* TKProfileImageManager::getTextureForId(const std::string& socialId, int tag) {
  auto cached = m_textures.find(socialId);
  if (cached != m_textures.end()) {
    // The caller gets the picture as the return value, so its registration ends here and no
    // callback follows.
    m_registrations.erase(tag);
    return cached->second.get();
  }
  auto waiting = m_waitingTags.find(socialId);
  if (waiting != m_waitingTags.end()) {
    // A download is on its way; the tag joins it.
    waiting->second.push_back(tag);
    return nullptr;
  }
  // The entry marks the download as started, so later requests for this id join it instead of
  // asking again. It is made before the wrapper is called and also holds the first tag.
  m_waitingTags[socialId] = {tag};
  SLCSocialWrapper::sharedInstance()->getProfilePictureForUser(this, socialId, tag);
  return nullptr;
}

bool TKProfileImageManager::hasRegistration(int tag) const {
  auto found = m_registrations.find(tag);
  return found != m_registrations.end() && found->second->getDelegate() != nullptr;
}

void TKProfileImageManager::resetDelegateForTag(int tag) {
  if (tag < 0) return;
  // The tag may stay in a waiting list; when the picture comes, setTextureForId() finds no
  // registration for it and calls nobody.
  m_registrations.erase(tag);
}

std::vector<int> TKProfileImageManager::waitingTags(const std::string& socialId) const {
  auto found = m_waitingTags.find(socialId);
  return found == m_waitingTags.end() ? std::vector<int>() : found->second;
}

// ---- deliveries ----

void TKProfileImageManager::onSocialProffileImageDownload(const std::string& path, int tag,
                                                          const std::string& socialId) {
  Delivery delivery;
  delivery.socialId = socialId;
  delivery.tag = tag;
  // Only the path is filled in and hasPixels is not set; textureOf() reads the file when both
  // sizes are zero.
  delivery.path = path;
  store(std::move(delivery));
}

void TKProfileImageManager::onSocialProfileImageSuccess(const std::string& socialId, int tag, const uint32_t* pixels,
                                                        int width, int height, int count) {
  KWLog::log("\n LOG: >>>>Social Profile Pic Success Callback: uid: %s -- Tag :%d", socialId.c_str(), tag);
  Delivery delivery;
  delivery.socialId = socialId;
  delivery.tag = tag;
  delivery.width = width;
  delivery.height = height;
  // The pixels are copied because the texture is made in a later step, when the caller's buffer
  // may be gone. A null buffer or a count of zero or less leaves them empty.
  if (pixels && count > 0) delivery.pixels.assign(pixels, pixels + count);
  // Set even when no pixels were copied, so that an empty delivery of size 0 by 0 is refused and
  // not taken for a file.
  delivery.hasPixels = true;
  store(std::move(delivery));
}

void TKProfileImageManager::store(Delivery delivery) {
  // The key is built before the delivery is moved away. Id "42" with tag 7 gives "42_7"; a second
  // delivery under that key before the step replaces the first.
  const std::string key = delivery.socialId + "_" + std::to_string(delivery.tag);
  m_deliveries[key] = std::move(delivery);
  // One scheduled step handles all deliveries collected until it runs, so further ones only join
  // the map.
  if (m_stepPending) return;
  m_stepPending = true;
  engine::Director::getInstance()->getScheduler()->scheduleSelector(
      ENGINE_SCHEDULE_SEL(TKProfileImageManager::createAndSendTexture), this, kTextureStepDelay, 0, 0, false);
}

// The caller owns the returned texture's creation reference and must adopt or release it; null
// means no texture could be made.
engine::Texture2D* TKProfileImageManager::textureOf(const Delivery& delivery) {
  if (delivery.socialId.empty()) return nullptr;
  engine::RefPtr<engine::Image> image = engine::RefPtr<engine::Image>::retain(engine::Image::create());
  if (!image) return nullptr;
  // Only two zero sizes mean a file; 0 by 50 goes to the other branch and is refused there.
  if (delivery.width == 0 && delivery.height == 0) {
    if (delivery.hasPixels || !image->initWithImageFile(delivery.path)) return nullptr;
  } else {
    if (!delivery.hasPixels || delivery.width <= 0 || delivery.height <= 0) return nullptr;
    // Fewer pixels than the sizes say would be read past the buffer.
    const uint64_t needed = static_cast<uint64_t>(delivery.width) * static_cast<uint64_t>(delivery.height);
    // 100 by 100 needs 10000 pixels, so 9999 are refused and extra ones are ignored. The product
    // is taken in 64 bits, and the second test keeps the byte count, four per pixel, within
    // size_t.
    if (needed > delivery.pixels.size() || needed > std::numeric_limits<size_t>::max() / 4) return nullptr;
    if (!image->initWithRawData(reinterpret_cast<const unsigned char*>(delivery.pixels.data()),
                                static_cast<size_t>(needed) * 4, delivery.width, delivery.height))
      return nullptr;
  }
  auto* texture = new engine::Texture2D();
  if (!texture->initWithImage(image.get())) {
    texture->release();
    return nullptr;
  }
  return texture;
}

void TKProfileImageManager::createAndSendTexture(float) {
  // Cleared before any callback runs, so a delivery made during this step schedules a new one.
  m_stepPending = false;
  // Callbacks may register, ask or deliver again; this step handles what was there at its start.
  std::map<std::string, Delivery> deliveries;
  deliveries.swap(m_deliveries);
  // A consumer may purge the shared manager from its callback; this hold keeps the object alive
  // until the loop ends.
  engine::RefPtr<TKProfileImageManager> keep = engine::RefPtr<TKProfileImageManager>::retain(this);
  for (auto& entry : deliveries) {
    const Delivery& delivery = entry.second;
    engine::RefPtr<engine::Texture2D> texture = engine::RefPtr<engine::Texture2D>::adopt(textureOf(delivery));
    if (!texture) {
      KWLog::log("\n LOG: TKProfileImageManager a picture for tag %d made no texture; dropped", delivery.tag);
      continue;
    }
    setTextureForId(delivery.socialId, delivery.tag, texture.get(), true);
  }
}

void TKProfileImageManager::setTextureForId(const std::string& socialId, int tag, engine::Texture2D* texture,
                                            bool serveOthers) {
  if (!texture) return;
  // The cache is filled before any consumer hears, so one that asks for the same id in its
  // callback gets this texture directly.
  m_textures[socialId] = engine::RefPtr<engine::Texture2D>::retain(texture);
  auto found = m_registrations.find(tag);
  if (found != m_registrations.end()) {
    // The registration goes before its consumer hears, so a consumer that asks again at once
    // gets a fresh tag's answer; the info stays alive until the call returns.
    KWRef<TKProfileImageDelegateInfo> info = found->second;
    m_registrations.erase(found);
    if (TKProfileImageDelegate* delegate = info->getDelegate())
      delegate->updateImageTextureForId(socialId, info->getTag(), texture);
  }
  // The others wait also when the first consumer has gone.
  if (serveOthers) setTextureToDelegateForFacebookId(texture, socialId, tag);
}

void TKProfileImageManager::setTextureToDelegateForFacebookId(engine::Texture2D* texture, const std::string& socialId,
                                                              int tag) {
  auto found = m_waitingTags.find(socialId);
  if (found == m_waitingTags.end()) return;
  std::vector<int> tags;
  // The list is taken out and its entry erased before the calls, because a callback may change
  // m_waitingTags while the loop runs.
  tags.swap(found->second);
  m_waitingTags.erase(found);
  for (int waitingTag : tags) {
    // The tag already served is skipped, as is -1, which stands for no registration: with 3, 4 and
    // -1 waiting and tag 3 served, only 4 is told.
    if (waitingTag == -1 || waitingTag == tag) continue;
    // Passing false keeps setTextureForId() from coming back here for every waiting tag.
    setTextureForId(socialId, waitingTag, texture, false);
  }
}
