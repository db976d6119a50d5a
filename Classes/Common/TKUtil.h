// TKUtil: the game's static utilities: catalogue lookups and resource paths, product lists by
// level and display order, level bands of data files, screen scaling and label fitting, language
// codes and the switch of the game language, text and number helpers, time and date texts, and
// random draws with weighted picks.
#pragma once

#include <cstdint>
#include <string>

#include "Classes/Farm/GridPoint.h"
#include "platform/engine/Forward.h"
#include "platform/engine/Types.h"

class KWArray;
class KWMap;
class VGObject;
class VGProduct;

class TKUtil {
 public:
  TKUtil() = delete;

  // ---- catalogue and resources ----
  // Currency id of the last buy (sell) bucket in ascending currency order; 0 without one.
  static int getBuyCurrencyType(VGProduct* product);
  static int getSellCurrencyType(VGProduct* product);
  // The price in the buy currency; 0 without a product or a price in that currency.
  static int32_t getBuyPrice(VGProduct* product);
  // Item key of an animal kind 1 to 4 ("1_4_1" ...); empty for any other kind.
  static std::string getAnimalKeyForAnimalType(int animalType);
  // The object's downloaded resource folder, with its check path for kind 2; "base.png" for none.
  static std::string getResourceFolderPath(VGObject* object, int resourceType);
  static std::string getResourceFolderPath(const std::string& itemKey, int resourceType);
  // The kind-2 folder above, lent: the object keeps it while it lives.
  static const std::string& getPackFolderPath(VGObject* object);
  // The downloaded copy of a file of the object, else the packaged copy, else "base.png".
  static std::string getResource(VGObject* object, const std::string& fileName);
  // The thumbnail of the object of the key; empty when the key names none.
  static std::string getThumnailImagePath(const std::string& itemKey);
  // The downloaded file under the folder, then (with searchPackage) the packaged file, then the
  // packaged fall-back path, which is not checked.
  static std::string getResourcePath(const std::string& folder, const std::string& fileName,
                                     const std::string& fallBack, bool searchPackage,
                                     const std::string& packageFolder);
  // The part after the last "/".
  static std::string getFileNameFromPath(const std::string& path);
  // The game-constants row "2_5_1", or null.
  static VGObject* getGameConstants();

  // The key's text in the current language.
  static std::string localisedText(const std::string& key);
  // The picture file's texture from the texture cache; null for an empty path or a missing file.
  static engine::Texture2D* textureFromFile(const std::string& path);
  // Shows the whole picture file on the sprite; false (the sprite unchanged) without a sprite
  // or a picture.
  static bool setSpriteTexture(engine::Sprite* sprite, const std::string& path);
  // Products with a visible-from level above 0, by ascending level, input order within a level;
  // null for no array or an empty result.
  static KWArray* getSortedVgProductsByLevelR(KWArray* products);
  // The products inserted one by one by display order (active ones only; inactive ones last).
  static KWArray* reorderArrayAccordingToDisplayOrderR(KWArray* products);
  static void addAccordingToDisplayOrder(KWArray* ordered, VGProduct* product);
  // The products of the categories listed in the JSON array ("store_key", "category_key") that
  // are visible up to the level and exist in the app's version; null for text that is no array.
  static KWArray* getUnlockedProductsTillLevelR(int level, const std::string& json);
  // maximum -1: version >= minimum; otherwise minimum <= version <= maximum.
  static bool doVersionExistsBetween(float version, float minimum, float maximum);
  // The key of the in-app item whose points equal the amount; "non_spender" otherwise.
  static std::string getUserSpendingBehaviour(int amount);
  // Appends every element of source to target.
  static void mergeKWArrays(KWArray* target, KWArray* source);
  // A new map sharing the values of map under the same keys; null for null.
  static KWMap* cloneMap(KWMap* map);
  // The name text of an object kind; empty for kinds without one.
  static std::string getTKUIObjectType(int objectType);
  // Data-file suffix of the order templates and of the visitor items for a player level.
  static std::string getJsonSuffixByLevel(int level);
  static std::string getNPCJsonSuffixByLevel(int level);
  // The analytics event id of a tutorial step; "NONE" for a step without one.
  static std::string getEventIdForTutorial(int step);

  // ---- screen and device ----
  // Design size of every layout.
  static constexpr float kDesignWidth = 960;
  static constexpr float kDesignHeight = 640;
  // The shader cache key of the grey picture program.
  static constexpr const char* kGreyScaleShader = "ShaderPositionGreyScale";

  // Horizontal := window width / 960, vertical := window height / 640, uniform := the smaller.
  // Run once at launch; until then all three are 1.
  static void calculateScalingFactors();
  static float getScaleFactor();
  static float getScaleFactorX();
  static float getScaleFactorY();
  // Scales the node by the horizontal and vertical factors, so it fills the screen.
  static void fullScreenResolution(engine::Node* node);
  // Scales the node by the uniform factor, so it fits the screen undistorted.
  static void exactFitResolution(engine::Node* node);
  // An Android screen whose diagonal, rounded up, is more than 6 inches.
  static bool isTablet();
  // The largest font size from maxSize down, above minSize, at which the label's text fits its
  // current width in the fitting font; the label keeps its size when none fits.
  static void adjustLabelFontSize(engine::LabelTTF* label, float minSize, float maxSize);
  // Draws the sprite in grey through the cached grey program; nothing without one.
  static void applyGrayScaleEffectOnSprite(engine::Sprite* sprite);
  // Puts the grey program in the engine's shader cache: the standard position and texture
  // stage, each texel drawn as its grey (0.212 red + 0.715 green + 0.072 blue) with its alpha.
  static void registerGreyScaleProgram();

  // ---- farm map ----
  // The grid cell under a point of the farm layer, by the main controller's background tile
  // layer; (-1, -1) while there is none.
  static GridPoint convertLayerPointToGridPoint(const engine::Point& point);

  // ---- language ----
  // Languages are kVGLangugaeCode numbers.
  // The game language of a device language text ("en", "zh_CN", "ja", ...); English otherwise.
  static int getLanguageCode(const std::string& deviceLanguage);
  // Switches the game language and reads the catalogue for it; on failure the previous
  // language is restored and false returned.
  static bool changeCurrentLanguageWith(int code);
  // The "flagImage" of the build's supported language matching the current one, or empty.
  static std::string getLanguageFlagPath();

  // ---- text and numbers ----
  static std::string makeLower(const std::string& text);
  // Every occurrence of search replaced, scanning on after each replacement.
  static std::string replaceCharacters(const std::string& text, const std::string& search,
                                       const std::string& replacement);
  // Single quotes doubled, for a value inside a single-quoted SQL literal. New code binds its
  // values instead.
  static std::string handleSQLInjection(const std::string& text);
  static std::string base64_encode(const unsigned char* bytes, unsigned int length);
  // Stops at the first "=" or character outside the alphabet.
  static std::string base64_decode(const std::string& text);
  // A user id or Facebook id as one path segment: every byte but the unreserved ones
  // percent-encoded, and the dots of "." or ".." too, so the id never changes the path.
  static std::string encodePathSegment(const std::string& id);
  // "user/<id><tail>", the id as one encoded segment; tail starts with "/".
  static std::string userPath(const std::string& userId, const std::string& tail);
  // The bot users "50", "55", "60" and "65".
  static bool isBotUser(const std::string& userId);
  // The signed-in social user has neither a Facebook id nor an e-mail address.
  static bool isGuestLogin();
  // Percent of a timer gone on the server clock, truncated; capped at 100, a duration below 1
  // counting as 1.
  static float getPercentComplete(int startTime, int duration);
  // Rounded to two decimals, halves upward.
  static float roundUp(float value);
  static float getSalePrice(float price, int percent);
  // The ceiling of amount plus percent of it; a percent below 0 gives no bonus, not less.
  static float getInAppBonusAmount(float amount, int percent);
  // The value held within 32 bits: past either end it stays at that end.
  static int32_t clampToInt32(int64_t value);
  // A number from data as a whole number toward zero, held within 32 bits; NaN gives 0.
  static int32_t wholeNumber(double value);

  // ---- time and date texts (server clock; calendar fields in local time) ----
  // The server's clock in seconds, and the same as a 32-bit long.
  static int64_t serverTime();
  static int32_t serverTime32();
  // Start plus duration minus the server time.
  static int getRemainingTime(int startTime, int duration);
  // "1 DAY 2 HOUR " style, with localised unit words.
  static std::string getFormattedTime(int seconds);
  // "1D 2H " style.
  static std::string getSingleLetterFormattedTime(int seconds);
  // Clock style countdown "1:00:07", "04:05", "42<second word>".
  static std::string getDigitalFormattedTime(int seconds);
  // "01h:02m:05s".
  static std::string strictformatTime(long long seconds);
  // Localised weekday and date, ending with a line break.
  static std::string getFormatedDate(int32_t time);
  // "Jan" ... "Dec"; "N/A" outside 1 to 12.
  static std::string getMonthName(int month);
  // "March 5, 2014 21:07".
  static std::string getTimeFromUTC(int32_t time);
  // Local date-time text "Y-M-D[ h:m:s]" to seconds since 1970; 0 for the empty text. Fields
  // missing from the date or a present time keep the current local value; no time gives midnight.
  // A time outside the 32-bit range gives the range's nearer end.
  static int32_t getTimestampFromTimeString(const std::string& text);
  // The time's local year, month and day are each at least those of the server time.
  static bool isSameDay(int32_t time);

  // ---- random draws (the os layer's seeded generator) ----
  // Uniform over minimum to maximum, both included; minimum itself when minimum >= maximum.
  // The salt is kept for callers and not used.
  static int getRandomNumberInRange(int minimum, int maximum, int salt);
  // The generator mixed with the server time, as the daily card game shuffles its deck: with m the
  // server time modulo the salt and r a fresh draw, minimum + (int(r / m + m) modulo the span),
  // in single precision; a quotient past 32 bits (m = 0) counts as 2147483647. Minimum itself
  // when minimum >= maximum.
  static int getServerMixedNumberInRange(int minimum, int maximum, int salt);
  // From minimum up to maximum; minimum itself when minimum >= maximum.
  static float getRandomNumberInRange(float minimum, float maximum);
  // Reorders the array in place; nothing for null.
  static void shuffleArray(KWArray* array);
  // A key chosen with the chance of its weight among the sum of the weights; "0" for no map,
  // no key or no positive sum.
  static std::string getByProbability(KWMap* weights);
  // A key chosen by a draw in [0, range) against the running sum of the weights; "0" when
  // range <= 0 or the map is empty or null; the first key tried when the weights end first.
  static std::string getByProbability(KWMap* weights, double range);
};
