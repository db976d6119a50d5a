// TKAsset: the font and pictures that the panels of many features draw with.
#pragma once

namespace TKAsset {
// The font of labels the game makes itself.
constexpr const char* kGameFont = "Arial Rounded MT Bold.ttf";
constexpr const char* kCoinIcon = "coin_icon.png";
constexpr const char* kGemIcon = "gem_icon.png";
// A player's picture until the player's own has come, or when there is none.
constexpr const char* kDefaultProfilePicture = "userDefaultDP.png";
// The blinking badge over a farm object that has something new.
constexpr const char* kBlinkingBadge = "blinking_sp.png";
// The confetti burst of a level-up or an upgrade.
constexpr const char* kConfetti = "ExplodingRing.plist";
}  // namespace TKAsset
