// KWUtil: the library's static helpers: number and text conversions, text builders and validators,
// and the device facts and actions that only the app's Java part supplies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KWCollection;
class KWMap;

// Appends the pieces of `text` between occurrences of `delimiter` to `pieces` and returns it.
// Two delimiters in a row give an empty piece; a delimiter at the very end gives no last piece.
std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& pieces);

// Calls each(piece) for the pieces split would give, in order, without building the list; each
// piece (a std::string_view) is valid only during its call.
template <class Each>
void forEachPiece(const std::string& text, char delimiter, Each&& each) {
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find(delimiter, start);
    if (end == std::string::npos) {
      each(std::string_view(text).substr(start));
      return;
    }
    each(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
}

class KWUtil {
 public:
  // ---- number and text conversions ----
  static std::string boolToString(bool value);  // "1" or "0"
  static std::string intToString(int32_t value);
  static std::string intUToString(uint32_t value);
  static std::string longToString(int32_t value);  // the target's long is 32 bits
  static std::string longlongToString(int64_t value);
  static std::string unsignedlongToString(uint32_t value);
  static std::string floatToString(float value);  // "%g": 100, 0.5, 1e+07
  static std::string doubleToString(double value);
  // Read a number from the front of the text (leading blanks, optional sign); 0 when none.
  // Values beyond the type's range saturate.
  static int32_t stringToInt(const std::string& text);
  static float stringToFloat(const std::string& text);
  static int32_t stringToLong(const std::string& text);

  // ---- text helpers ----
  static int getCountOfCollection(KWCollection* collection);  // 0 for null
  // New zero-terminated copies the caller frees with delete[]; a null text counts as empty.
  static char* constCharPtrToCharPtrN(const char* text);
  static char* strcatN(const char* first, const char* second);
  // "key=value&..." in the map's key order, values by toStr, nothing escaped.
  static std::string getQueryStringFromKWMap(KWMap* map);
  // Digits grouped in threes with ",", "-" in front of a negative amount.
  static std::string getCurrencyString(int64_t amount);
  // UTF-8 bytes of one code point into out (five bytes), zero-terminated; the byte count, or 0
  // for a code point above U+1FFFFF.
  static int w2utf8(uint32_t codePoint, char* out);
  // UTF-8 of a wide string up to its first zero; U+FEFF is dropped; `flag` has no effect.
  static std::string wstringToString(const std::wstring& wide, bool flag);
  // Wide string of a byte string up to its first zero byte, decoding UTF-8 sequences when asked.
  static std::wstring stringToWString(const std::string& text, bool decode);
  static bool validateEmail(const std::string& text);
  static bool validatePassword(const std::string& text);
  static bool isSimulator();
  static void getFBProfilePictureForUser();

  // ---- mail bodies from a ","-separated user-info text ----
  // Fields: player level, name, id, then three extra values. The device facts follow a marked
  // block that starts with two line breaks, so the player writes above it.
  static std::string getFeedbackBody(const std::string& userInfo);
  // Fields: download link, invite code.
  static std::string getIviteEmailBody(const std::string& userInfo);

  // ---- device facts from the Java side (neutral values when a method is missing) ----
  static std::string getUDID();
  static std::string getOSVersion();
  static std::string getDeviceName();
  static std::string getAndroidID();
  static std::string getMacAddress();
  static std::string getNetworkType();
  static float getBundledVersion();
  static std::string getAppVersionName();
  static std::string getBuildNumber();
  static std::string getGameConfigurations();
  static std::string getformatedDateFromSeconds(int32_t seconds);
  static std::string getSHA256(const std::string& text);
  // The same for a text handed over: it reaches the Java side uncopied.
  static std::string getSHA256(std::string&& text);
  static int getDevicePlatform();
  static float getScreenSizeInches();
  static std::string getAppStoreLink();
  static bool isLoadingDialogShowing();

  // ---- device actions through the Java side (nothing happens when a method is missing) ----
  static void showAlertDialog(const std::string& first, const std::string& second);
  static void showExitDialog();
  static void showProgressDialog(const std::string& first, const std::string& second);
  static void hideProgressDialog();
  static void openURL(const std::string& url);
  static void openAppStore();
  static void openFanPage(const std::string& link);
  static void quitGame();
  static void saveUserLanguage(const std::string& code);
  static void tapjoyPPEActionComplete(const std::string& value);
  static void smsShare(const std::string& text);
  static void emailShare(const std::string& subject, const std::string& body);
};
