// TKItemKey: the catalogue item keys the game itself names.
#pragma once

namespace TKItemKey {
// The collect icon of the operation bar; no catalogue row.
constexpr const char* kCollect = "0_0_0";
constexpr const char* kGems = "2_1_1";
constexpr const char* kCoins = "2_2_1";
// Vouchers have no catalogue row; the key only names them in shortage lists.
constexpr const char* kVouchers = "99_99_99";
constexpr const char* kDynamite = "3_5_1";
constexpr const char* kAxe = "3_5_2";
// The first maker, the one the tutorial builds.
constexpr const char* kBreadMaker = "1_6_1";
constexpr const char* kTruck = "1_3_2";
constexpr const char* kGiftShop = "1_3_4";
constexpr const char* kNoticeBoard = "1_3_5";
// The pen whose ambient sound plays.
constexpr const char* kAmbientPen = "1_2_2";
constexpr const char* kMoleMine = "1_5_1";
constexpr const char* kLevelTable = "2_4_1";
// The train orders' coin table ("coinsInfo.json").
constexpr const char* kTrainCoinTable = "2_4_7";
constexpr const char* kGameConstants = "2_5_1";
constexpr const char* kNewspaperAdvert = "3_2_1";
}  // namespace TKItemKey
