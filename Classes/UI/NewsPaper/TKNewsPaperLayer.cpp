// TKNewsPaperLayer: opening, building and paging, taps and swipes, the sellers' pictures, the
// video offer, the banner and the fly effect of a sale's purchase.
#include "TKNewsPaperLayer.h"

#include <algorithm>
#include <cstdlib>

#include "Classes/Catalogue/Goods/TKVGStorageOperationProduct.h"
#include "Classes/Common/TKUtil.h"
#include "Classes/Constants/TKGameConstants.h"
#include "Classes/Farm/HelloWorld.h"
#include "Classes/GameState/TKGameRestartManager.h"
#include "Classes/GameState/TKGameState.h"
#include "Classes/GameState/TKUser.h"
#include "Classes/Main/TKMainController.h"
#include "Classes/Social/TKNeighborVisitManager.h"
#include "Classes/Social/TKSocialManagerTwo.h"
#include "Classes/Social/TKSocialModelTwo.h"
#include "Classes/Sound/SoundManager.h"
#include "Classes/Storage/TKCentralStorageWrapper.h"
#include "Classes/Storage/TKStorageType.h"
#include "Classes/TKControlLayer/TKBezierEffectControlLayer.h"
#include "Classes/TKControlLayer/TKControlLayer.h"
#include "Classes/TKControlLayer/TKHudIndicator.h"
#include "Classes/UI/Common/TKFreeGemsPopUp.h"
#include "Classes/UI/Common/TKGemsAwardedPopup.h"
#include "Classes/UI/Common/TKNodeText.h"
#include "Classes/UI/Common/TKVideoNotAvailablePopUp.h"
#include "Classes/UI/ItemSale/TKItemSaleModel.h"
#include "Classes/UI/ItemSale/TKItemsSaleManager.h"
#include "Classes/UI/PopUpFramework/TKPopUpManager.h"
#include "Classes/UI/Tutorial/TKTutorialManager.h"
#include "Classes/UI/Tutorial/TKTutorialStep.h"
#include "Classes/UI/VideoAds/TKNewspaperVideoAdsManager.h"
#include "KitewingSuite/DialogUI/KWLayoutBinding.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWArray.h"
#include "KitewingSuite/Kitewing/KitewingCplus/core/KWLog.h"
#include "KitewingSuite/LoadingUI/KWIndicatorView.h"
#include "TKItemSaleConfirmPopUp.h"
#include "TKMailBoxManager.h"
#include "platform/engine/ActionInstant.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Menu.h"
#include "platform/engine/MenuItem.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Touch.h"
#include "services/analytics/TKAnalyticsManager.h"
#include "services/marketing/marketingSdksX.h"
#include "services/social/SLCSocialWrapper.h"
#include "virtual_goods/config/VGGameConfig.h"
#include "virtual_goods/catalogue/VGObject.h"

namespace {

// Where the cells of a page stand on "pageSp", by position.
const engine::Point kCellPoints[TKNewsPaperLayer::kCellsPerPage] = {
    engine::Point(75, 310), engine::Point(495, 310), engine::Point(75, 40), engine::Point(495, 40)};

constexpr float kFlySeconds = 2.0f;

TKNewspaperVideoAdsManager* offers() { return TKNewspaperVideoAdsManager::getSharedInstance(); }

TKMailBoxManager* newspaperManager() { return TKGameState::sharedGameState()->getNewsPaperManager(); }

TKSpecialItemsSaleManager* sales() { return TKGameState::sharedGameState()->getSpecialItemsSaleManager(); }

void logVideoEvent(const char* id) { TKAnalyticsManager::sharedTKAnalyticsManager()->logVideoAdsEvent(id); }

// Accepts none, so the result of a getInstance whose layout could not be read can be passed
// straight in; without a game state nothing is shown either.
void show(TKBasePopUp* popUp) {
  TKGameState* state = TKGameState::existingGameState();
  TKPopUpManager* popUps = state ? state->getPopUpManager() : nullptr;
  if (popUp && popUps) popUps->addAndShowPopUp(popUp);
}

}  // namespace

TKNewsPaperLayer* TKNewsPaperLayer::create() { return engine::createAutoreleased<TKNewsPaperLayer>(); }

TKNewsPaperLayer::TKNewsPaperLayer() : TKLayoutPopUp(kTouchPriority) {}

TKNewsPaperLayer::~TKNewsPaperLayer() {
  if (m_indicator) m_indicator->dismiss();
  // The banner is removed only if this newspaper asked for one, as m_bannerLoaded records.
  if (m_bannerLoaded) marketingSdksX::sharedInstance()->removeAmazonAds();
  marketingSdksX* marketing = marketingSdksX::sharedInstance();
  // The shared marketing object has one delegate, and another screen may have taken its place
  // since. It is cleared only while it still points here. The cast gives the address of the
  // delegate part of this object, which can differ from the layer's own.
  if (marketing->getDelegate() == static_cast<marketingSdksXDelegate*>(this)) marketing->invalidateDelegate();
}

TKNewsPaperLayer* TKNewsPaperLayer::getInstance() {
  TKNewsPaperLayer* paper = KWReadLayoutView<TKNewsPaperLayer>(kLayoutFile);
  if (!paper) return nullptr;
  if (paper->newPaperBgSprite) TKUtil::exactFitResolution(paper->newPaperBgSprite.get());
  TKNodeText::setLocalisedText(paper->loadingLabel.get(), "LOADING_NEWSPAPER");
  TKNodeText::setLocalisedText(paper->noRecordLabel.get(), "NO_ADVERTISEMENT_AVAILABLE");
  paper->m_touchEnabled = true;
  paper->setTouchEnabled(true);
  paper->setCurrentDate();
  TKNodeText::setShown(paper->pageNoLabel.get(), false);
  TKNodeText::setShown(paper->loadingLabel.get(), false);
  if (paper->buttonMenu) paper->buttonMenu->setHandlerPriority(kTouchPriority);

  TKMailBoxManager* manager = newspaperManager();
  const int refresh = TKGameConstants::sharedGameConstants()->getNewsPaperRefreshTime();
  if (manager->getIsServerSuccess() == TKMailBoxManager::kFetchSucceeded &&
      TKUtil::serverTime() - manager->getlastGetNewspaperTime() < refresh) {
    paper->showIndicatorDialog();
    paper->scheduleOnce(ENGINE_SCHEDULE_SEL(TKNewsPaperLayer::initViewOnce), 0);
  } else {
    manager->getNewsPaperFromServer(paper, false);
  }
  if (!TKTutorialManager::stepDone(kTutorialStepNewspaperAdIntro)) {
    if (TKTutorialManager* tutorial = TKTutorialManager::current()) tutorial->playTutorial(kTutorialStepNewspaperAdIntro);
  }
  paper->showAmazonAd();
  return paper;
}

// ---- building ----

void TKNewsPaperLayer::checkForSaleItem() {
  // Cleared first, so that a missing manager or a visit to another farm leaves the sale entry out.
  m_saleShown = false;
  TKSpecialItemsSaleManager* manager = sales();
  if (!manager) return;
  if (TKGameState::sharedGameState()->getGameMode() == kGameModeOwnFarm) {
    TKItemSaleModel* sale = manager->checkAndGetActiveSaleItemData(false);
    m_saleShown = sale && sale->isActive();
  }
  // Runs in whichever mode the game is, not just on the player's own farm.
  manager->checkAndStartCurrentOffer();
}

// Builds the first page, and builds it again in an open newspaper when a sale ends or the video
// offer changes. The sale and video flags are read here once and then fix the order of the
// entries, so that paging, filling and tapping agree on what an entry number means until the next
// call.
void TKNewsPaperLayer::initView() {
  checkForSaleItem();
  m_videoShown = offers()->isVideoAdAvailable();
  hideIndicatorDialog();
  KWArray* adverts = newspaperManager()->getNewsArray();
  // With no adverts the empty state shows even if a sale or a video is available.
  if (!adverts) {
    showEmptyState();
    return;
  }
  m_entryCount = adverts->count() + (m_saleShown ? 1 : 0) + (m_videoShown ? 1 : 0);
  // Division rounded up: 9 adverts with a sale and a video make 11 entries, 11 / 4 is 2 with 3
  // left over, so there are 3 pages.
  m_pageCount = m_entryCount / kCellsPerPage + (m_entryCount % kCellsPerPage ? 1 : 0);
  // Pages count from 1 here and in the label, while refreshView takes an index from 0.
  m_currentPage = 1;
  TKNodeText::setShown(pageNoLabel.get(), true);
  updatePageLabel();
  // The cells leave the page before the references go; clearing the vector alone would leave them
  // on the page, which holds its children itself.
  for (const engine::RefPtr<TKNewsCell>& cell : m_cells) cell->removeFromParentAndCleanup(true);
  m_cells.clear();
  // Made once and kept over rebuilds, so a seller's picture is not fetched twice. Until it exists
  // getPicture finds nothing and arriving pictures are not stored.
  if (!m_pictures) m_pictures = std::make_unique<std::map<std::string, std::shared_ptr<const TKNewsPicture>>>();
  createView(m_currentPage);
  m_pagingAllowed = true;
  TKNodeText::setShown(backButton.get(), true);
  TKNodeText::setShown(nextButton.get(), true);
  TKNodeText::setShown(noRecordLabel.get(), false);
}

void TKNewsPaperLayer::showEmptyState() {
  // Hiding the buttons does not stop swipes; this flag does.
  m_pagingAllowed = false;
  TKNodeText::setShown(backButton.get(), false);
  TKNodeText::setShown(nextButton.get(), false);
  TKNodeText::setText(pageNoLabel.get(), "-1/1-");
  TKNodeText::setShown(noRecordLabel.get(), true);
}

void TKNewsPaperLayer::updatePageLabel() {
  TKNodeText::setText(pageNoLabel.get(), "-" + std::to_string(m_currentPage) + "/" + std::to_string(m_pageCount) + "-");
}

void TKNewsPaperLayer::createView(int) {
  // A single page gets just as many cells as it has entries, several pages get a full set of four.
  // The later pages never need more than that, so refreshView can reuse these cells and makes
  // none.
  const int count = m_pageCount == 1 ? m_entryCount : kCellsPerPage;
  for (int position = 0; position < count; ++position) {
    TKNewsCell* cell = TKNewsCell::getInstance();
    if (!cell) {
      KWLog::log("\n LOG: TKNewsPaperLayer:: no entry cell to show");
      // The cells made so far stay; refreshView and getCellAt limit themselves to the number in
      // m_cells.
      return;
    }
    // On the first page an entry's number equals its position, hence the same value twice.
    fillCell(cell, position, position, true);
    cell->setPosition(kCellPoints[position]);
    if (pageSp) pageSp->addChild(cell);
    m_cells.push_back(engine::RefPtr<TKNewsCell>::retain(cell));
  }
}

// The video takes entry 0 and the sale entry 1, with adverts around them. With both shown, entry 2
// is advert 0. With only the sale, entry 0 is advert 0, entry 1 the sale and entry 2 advert 1.
// advertIndex is written only for an advert.
TKNewsPaperLayer::Entry TKNewsPaperLayer::entryKind(int entry, int* advertIndex) const {
  if (m_videoShown && entry == 0) return Entry::kVideo;
  if (m_saleShown && entry == 1) return Entry::kSale;
  *advertIndex = entry - (m_videoShown ? 1 : 0) - (m_saleShown && entry > 1 ? 1 : 0);
  return Entry::kAdvert;
}

void TKNewsPaperLayer::fillCell(TKNewsCell* cell, int entry, int position, bool newBot) {
  int index = 0;
  switch (entryKind(entry, &index)) {
    case Entry::kVideo:
      // A new character is picked when the page is built; turning back to the first page passes
      // false and keeps the one already offered.
      if (newBot) m_videoEntry = offers()->checkAndGetRendomBot();
      if (!m_videoEntry) return;
      cell->updateCell(m_videoEntry.get());
      cell->setDefaultUserImage(m_videoEntry->getUserId());
      // Must follow updateCell, which switches the play icon off and the price icon on.
      cell->setPlayIcon(true, false);
      return;
    case Entry::kSale:
      cell->updateCell(sales() ? sales()->checkAndGetActiveSaleItemData(false) : nullptr);
      return;
    case Entry::kAdvert: {
      // Adverts may have been dropped from the list since the entries were counted, so none is
      // possible here; the cell then keeps its earlier texts.
      TKNewsModel* advert = newspaperManager()->getNewsAtIndex(index);
      cell->updateCell(advert);
      if (!advert) return;
      if (!advert->getfbUserId().empty())
        checkForDownloadAndUpdateIcon(advert->getfbUserId(), position);
      else
        cell->setDefaultUserImage(advert->getUserId());
      return;
    }
  }
}

void TKNewsPaperLayer::refreshView(int pageIndex) {
  const int shown = std::min<int>(m_entryCount, static_cast<int>(m_cells.size()));
  // All cells are hidden first, because the last page may fill fewer of them than the page before.
  for (int position = 0; position < shown; ++position) m_cells[position]->setVisible(false);
  const bool last = pageIndex == m_pageCount - 1;
  // With 11 entries, page index 2 shows 11 - 4 * 2 = 3 cells and the fourth stays hidden.
  const int onPage = std::min<int>(last ? m_entryCount - kCellsPerPage * pageIndex : kCellsPerPage,
                                   static_cast<int>(m_cells.size()));
  for (int position = 0; position < onPage; ++position) {
    // Position 1 of page index 2 is entry 4 * 2 + 1 = 9.
    fillCell(m_cells[position].get(), kCellsPerPage * pageIndex + position, position, false);
    m_cells[position]->setVisible(true);
  }
}

TKNewsCell* TKNewsPaperLayer::getCellAt(int position) const {
  if (position < 0 || position >= static_cast<int>(m_cells.size())) return nullptr;
  return m_cells[position].get();
}

// ---- paging and buttons ----

void TKNewsPaperLayer::nextButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Before the first build there are neither cells nor a page count to turn through.
  if (m_cells.empty()) return;
  // Wraps around: from page 3 of 3 the next is page 1.
  m_currentPage = m_currentPage + 1 > m_pageCount ? 1 : m_currentPage + 1;
  updatePageLabel();
  refreshView(m_currentPage - 1);
}

void TKNewsPaperLayer::backButtonPressed(engine::Ref*) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  if (m_cells.empty()) return;
  // Wraps the other way: from page 1 back to the last page.
  m_currentPage = m_currentPage - 1 < 1 ? m_pageCount : m_currentPage - 1;
  updatePageLabel();
  refreshView(m_currentPage - 1);
}

void TKNewsPaperLayer::closeButtonPressed(engine::Ref* sender) { closeButtonPressed(sender, false); }

void TKNewsPaperLayer::closeButtonPressed(engine::Ref* sender, bool flag) {
  // Removing the popup may drop its last reference while this method still runs.
  engine::RefPtr<TKNewsPaperLayer> self = engine::RefPtr<TKNewsPaperLayer>::retain(this);
  // The close button passes a sender and gets the cancel sound; a tapped advert closes with
  // neither sender nor flag and gets the tap sound.
  if (sender || flag)
    SoundManager::sharedSoundManager()->playCancelEffect();
  else
    SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKGameState::sharedGameState()->getPopUpManager()->removeCurrentPopUp();
}

void TKNewsPaperLayer::removePopUp() {
  if (TKControlLayer* hud = TKControlLayer::existingControlLayer()) hud->showTopHud();
  // Set before the layer leaves its parent, as others may still hold it; the mailbox manager keeps
  // a waiting popup until its fetch ends.
  m_removed = true;
  // An indicator still up would stay on the HUD after the newspaper.
  hideIndicatorDialog();
  // Profile pictures may still be on their way with this layer named to receive them, so the
  // social wrapper is told that it goes.
  SLCSocialWrapper::delegateDestroyed(this);
  removeFromParentAndCleanup(true);
}

void TKNewsPaperLayer::showIndicatorDialog() {
  // The popup is marked as not removable while it loads, so each call needs a later
  // hideIndicatorDialog; initNewsView, initView and removePopUp make it.
  setIsRemovable(false);
  TKHudIndicator::show(m_indicator);
  TKNodeText::setShown(loadingLabel.get(), true);
  TKNodeText::setShown(noRecordLabel.get(), false);
}

void TKNewsPaperLayer::hideIndicatorDialog() {
  setIsRemovable(true);
  TKNodeText::setShown(loadingLabel.get(), false);
  TKHudIndicator::dismiss(m_indicator);
}

void TKNewsPaperLayer::setCurrentDate() {
  TKNodeText::setText(dateLabel.get(), TKUtil::getFormatedDate(static_cast<int32_t>(TKUtil::serverTime())));
}

// ---- touches ----

void TKNewsPaperLayer::ccTouchEnded(engine::Touch* touch, engine::Event*) {
  // Touches are ignored while the video offer is being handled; see videoEntryTapped.
  if (!m_touchEnabled || !touch) return;
  const engine::Point start = touch->getStartLocation();
  const engine::Point end = touch->getLocation();
  // Start minus end, so a drag to the left is positive: from x 600 to x 300 gives 300 and turns to
  // the next page. A drag to the right is negative and turns back.
  const int dx = static_cast<int>(start.x - end.x);
  const int dy = static_cast<int>(start.y - end.y);
  if (dx > kSwipeMinSlide && std::abs(dy) < kSwipeMaxRise) {
    if (m_pagingAllowed) nextButtonPressed(nullptr);
    return;
  }
  if (dx < -kSwipeMinSlide && std::abs(dy) < kSwipeMaxRise) {
    if (m_pagingAllowed) backButtonPressed(nullptr);
    return;
  }
  // A slide too long for a tap that did not pass as a swipe above does nothing.
  if (std::abs(dx) > kTapMaxSlide || !newPaperBgSprite) return;
  const engine::Point at = newPaperBgSprite->convertToNodeSpace(end);
  for (size_t position = 0; position < m_cells.size(); ++position) {
    if (m_cells[position]->boundingBox().containsPoint(at)) {
      // The third cell (position 2) on page 3 is entry 2 + 4 * 2 = 10.
      entryTapped(static_cast<int>(position) + kCellsPerPage * (m_currentPage - 1));
      return;
    }
  }
}

void TKNewsPaperLayer::entryTapped(int entry) {
  int index = 0;
  switch (entryKind(entry, &index)) {
    case Entry::kVideo:
      videoEntryTapped();
      return;
    case Entry::kSale:
      saleEntryTapped();
      return;
    case Entry::kAdvert:
      break;
  }
  // Closing comes first and takes the newspaper off the screen; this reference keeps the layer
  // alive for the rest of the method.
  engine::RefPtr<TKNewsPaperLayer> self = engine::RefPtr<TKNewsPaperLayer>::retain(this);
  closeButtonPressed(nullptr, false);
  TKGameState* state = TKGameState::sharedGameState();
  state->setNeighborVisitFrom(kVisitFromNewspaper);
  // Held by a reference of its own, since the visit may drop adverts from the list while the
  // advert's seller is still being read.
  KWRef<TKNewsModel> advert = KWRef<TKNewsModel>::retain(newspaperManager()->getNewsAtIndex(index));
  if (!advert) return;
  TKAnalyticsManager::sharedTKAnalyticsManager()->logNewsPaperClick(
      "NEWSPAPERCLICK", advert->getUserId(), advert->getMetaId(), advert->getQuantity(),
      static_cast<int32_t>(advert->getPrice()));
  int friendIndex = -1;
  KWArray* friends = TKSocialManagerTwo::getSharedInstance()->getFriends();
  for (int row = 0; friends && row < friends->count(); ++row) {
    auto* person = dynamic_cast<TKSocialModelTwo*>(friends->getValueAtIndex(row));
    if (!person || person->isFBIcon()) continue;
    if (person->getUserId() == advert->getUserId()) {
      // The index is one less than the row: a seller found in row 3 gives 2. A seller who is no
      // friend leaves -1.
      friendIndex = row - 1;
      break;
    }
  }
  // The origin and the index of the visit are set before visitNeighbor starts it.
  state->setFriendNeighborIndex(friendIndex);
  TKNeighborVisitManager* visits = state->getNeighborManager();
  visits->setIsFBFriend(false);
  visits->visitNeighbor(advert->getUserId());
}

void TKNewsPaperLayer::saleEntryTapped() {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  show(TKItemSaleConfirmPopUp::getInstance(this));
}

// ---- pictures ----

std::shared_ptr<const TKNewsPicture> TKNewsPaperLayer::getPicture(const std::string& facebookId) const {
  if (!m_pictures) return nullptr;
  auto found = m_pictures->find(facebookId);
  return found == m_pictures->end() ? nullptr : found->second;
}

void TKNewsPaperLayer::checkForDownloadAndUpdateIcon(const std::string& facebookId, int cellIndex) {
  if (getPicture(facebookId)) {
    deliverPicture(facebookId, cellIndex);
    return;
  }
  if (facebookId.empty()) return;
  // The action runs after the current fill, once createView has put the cell into m_cells, where
  // the answer will look for it. It belongs to this layer and is stopped by the cleanup in
  // removePopUp, so the captured pointer does not outlive the layer.
  runAction(engine::CallFunc::create([this, cellIndex, facebookId] { download(cellIndex, facebookId); }));
}

void TKNewsPaperLayer::download(int cellIndex, const std::string& facebookId) {
  // The cell's position travels as the tag and comes back with the picture.
  SLCSocialWrapper::sharedInstance()->getProfilePictureForUser(this, facebookId, cellIndex);
}

void TKNewsPaperLayer::onSocialProfileImageSuccess(const std::string& userId, int tag, const uint32_t* pixels,
                                                   int width, int height, int count) {
  const bool sized = width >= 1 && width <= kMaxPictureSide && height >= 1 && height <= kMaxPictureSide;
  // The sides are checked before they are multiplied, and the product is taken in 64 bits. It must
  // equal the count, since that many words are copied and later read as width x height: 100 x 100
  // with 10000 passes, with 9999 is refused.
  if (!pixels || !sized || static_cast<int64_t>(width) * height != count) {
    KWLog::log("\n LOG: TKNewsPaperLayer:: picture of %d x %d with %d pixels refused", width, height, count);
    return;
  }
  // The first picture stored for a seller stays. A second answer for the same id, as when a seller
  // has two adverts on the page, is not stored but still reaches its own cell below.
  if (m_pictures && !getPicture(userId)) {
    auto picture = std::make_shared<TKNewsPicture>();
    picture->raw.assign(pixels, pixels + count);
    picture->width = width;
    picture->height = height;
    (*m_pictures)[userId] = std::move(picture);
  }
  deliverPicture(userId, tag);
}

void TKNewsPaperLayer::onSocialProffileImageDownload(const std::string& path, int tag, const std::string& userId) {
  // An empty path stores nothing, so the delivery below then finds a picture only if one was kept
  // earlier.
  if (m_pictures && !getPicture(userId) && !path.empty()) {
    auto picture = std::make_shared<TKNewsPicture>();
    picture->path = path;
    (*m_pictures)[userId] = std::move(picture);
  }
  deliverPicture(userId, tag);
}

void TKNewsPaperLayer::deliverPicture(const std::string& facebookId, int cellIndex) {
  TKNewsCell* cell = getCellAt(cellIndex);
  std::shared_ptr<const TKNewsPicture> picture = getPicture(facebookId);
  // After a page turn another seller may stand at that position.
  if (!cell || !picture || cell->getShownFacebookId() != facebookId) return;
  cell->setRawDataTexture(std::move(picture));
  // The texture is made on the next frame instead of inside the caller. If the cell is filled with
  // another advert before that, updateCell cancels this call.
  cell->scheduleOnce(ENGINE_SCHEDULE_SEL(TKNewsCell::updateNewsIconSel), 0);
}

void TKNewsPaperLayer::socialProcessEnded() { scheduleOnce(ENGINE_SCHEDULE_SEL(TKNewsPaperLayer::onSocialProcessEnded), 0); }

// ---- the video offer ----

void TKNewsPaperLayer::videoEntryTapped() {
  if (!m_touchEnabled || !m_videoShown) return;
  logVideoEvent("VIDEOADSNEWSPAPERTAPPED");
  // Blocks taps and swipes until the offer ends in one of four ways: remove, onComplete,
  // onFailedToShow or onIncomplete switches them on again.
  m_touchEnabled = false;
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  TKNewspaperVideoAdsManager* offer = offers();
  show(TKFreeGemsPopUp::getInstance(this, offer->getItemType(), offer->getItemQuantity(),
                                    TKUtil::localisedText("FREE_ITEMS_TITLE"), offer->getText()));
}

void TKNewsPaperLayer::remove() {
  // The time is renewed before initView, which asks again whether a video is available.
  offers()->updateLastSpawnTime();
  m_touchEnabled = true;
  initView();
}

void TKNewsPaperLayer::showVideoAds() {
  TKNewspaperVideoAdsManager* offer = offers();
  offer->updateLastSpawnTime();
  // The reward is copied before initView, because rebuilding the page may pick another character
  // and with it another offer. onComplete pays from these copies, so the player gets what was
  // promised.
  m_rewardItemType = offer->getItemType();
  m_rewardItemKey = offer->getMetaID();
  m_rewardQuantity = offer->getItemQuantity();
  initView();
  // The delegate is in place before the video is asked for, so its reports have somewhere to go.
  // Touches stay off until one of them arrives.
  setJNIDeleget(this);
  displayInterstitialAds();
  // Showing the video can send the game to the background; coming back from it must not restart
  // the game.
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

// The goods come with the report itself, so closing the newspaper within the second loses only
// the reward popup.
void TKNewsPaperLayer::onComplete() {
  m_touchEnabled = true;
  logVideoEvent("VIDEOADSNEWSPAPERVIDEOCOMPLETED");
  TKCentralStorageWrapper::sharedStorageWrapper()->addItem(m_rewardItemKey, m_rewardQuantity);
  scheduleOnce(ENGINE_SCHEDULE_SEL(TKNewsPaperLayer::awardItemPopup), kRewardDelay);
}

void TKNewsPaperLayer::awardItemPopup(float) {
  SoundManager::sharedSoundManager()->playButtonTapMusic();
  // Uses the amount and type copied in showVideoAds, not the current offer, which may have changed
  // since.
  show(TKGemsAwardedPopup::getInstance(m_rewardQuantity, m_rewardItemType));
}

void TKNewsPaperLayer::onFailedToShow() {
  logVideoEvent("VIDEOADSNOTAVAILABLE");
  m_touchEnabled = true;
  show(TKVideoNotAvailablePopUp::getInstance());
}

// A video closed before its end pays nothing; the newspaper takes taps again.
void TKNewsPaperLayer::onIncomplete() { m_touchEnabled = true; }

void TKNewsPaperLayer::onMarketingSDKsProcessStarted() {
  KWLog::log("\n LOG: TKNewsPaperLayer:: marketing SDK process started");
  TKGameRestartManager::getSharedInstance()->gameShouldNotRestartOnResume();
}

// ---- banner and reward effect ----

bool TKNewsPaperLayer::adsAllowed() const {
  TKUser* user = TKGameState::sharedGameState()->getUser();
  VGGameConfig* config = VGGameConfig::sharedInstance();
  // Without a user there are no adverts; otherwise the player's paying state and level, the game's
  // configuration and the kind of build must all agree.
  return user && TKGameConstants::sharedGameConstants()->getIsAmazonSimpleAdsEnable(user->getIsPayingUser(), user->getLevel()) &&
         config->shouldShowAds() && !config->isPublisherBuild();
}

void TKNewsPaperLayer::showAmazonAd() {
  if (!adsAllowed()) return;
  marketingSdksX::sharedInstance()->loadAmazonAds(this);
  // Remembered so that the destructor removes the banner.
  m_bannerLoaded = true;
}

void TKNewsPaperLayer::playAnimationEffect(const std::string& itemKey, int count) {
  auto* row = dynamic_cast<TKVGStorageOperationProduct*>(VGObject::getObjectForKey(itemKey));
  // Goods without a storage row, like those not kept in the silo, fly to the barn.
  const kBezierEffectType kind =
      row && row->getStorageType() == kGStorageTypeSilo ? kBezierEffectTypeSilo : kBezierEffectTypeBarn;
  SoundManager::sharedSoundManager()->playTruckCollectEffect();
  TKMainController* controller = TKMainController::getMainController();
  HelloWorld* farm = controller ? controller->getMainLayer() : nullptr;
  TKNewsCell* first = getCellAt(0);
  // The sound has already played; without a farm or a first cell on the page only the flight is
  // left out.
  if (!farm || !first || !first->getParent()) return;
  const engine::Rect box = first->boundingBox();
  // The box is in the coordinates of the cell's parent, so the centre goes from there to world
  // space and then into the farm's. A box at (75, 310) of 400 x 250 has its centre at (275, 435).
  const engine::Point centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
  const engine::Point start = farm->convertToNodeSpace(first->getParent()->convertToWorldSpace(centre));
  auto* effect = new TKBezierEffectControlLayer();
  effect->createBezierStars(start, count, kind, TKUtil::getThumnailImagePath(itemKey), kFlySeconds);
}

// ---- layout ----

engine::SEL_MenuHandler TKNewsPaperLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target, const char* selectorName) {
  if (target != this) return nullptr;
  // closeButtonPressed has two versions, so its entry needs the cast to pick the one with a single
  // argument that a menu can call.
  static const KWMenuSelector kSelectors[] = {
      {"nextButtonPressed:", ENGINE_MENU_SEL(TKNewsPaperLayer::nextButtonPressed)},
      {"backButtonPressed:", ENGINE_MENU_SEL(TKNewsPaperLayer::backButtonPressed)},
      {"closeButtonPressed:", static_cast<engine::SEL_MenuHandler>(
                                  static_cast<void (TKNewsPaperLayer::*)(engine::Ref*)>(&TKNewsPaperLayer::closeButtonPressed))},
  };
  return KWFindMenuSelector(kSelectors, selectorName);
}
