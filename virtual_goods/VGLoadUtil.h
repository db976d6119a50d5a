// Static helpers that build names: server URLs, store files and archive names, resource paths
// and the resource update test, URL encoding, request headers, and forwarders to the start-up
// loader's shared state (the social user and the language).
#pragma once

#include <cstdint>
#include <string>

class KWMap;
class SLCUser;
class VGConfigObject;
class VGConnectObject;
class VGObject;

class VGLoadUtil {
 public:
  // The logged-in user, or null before the login.
  static SLCUser* getSocialUser();
  // The loader's configuration reply object, or null before the loader is configured.
  static VGConfigObject* getConfigObj();
  // The loader's connect reply object, or null before the loader is configured.
  static VGConnectObject* getConnectObj();
  // The current language suffix ("_fr"), empty for English.
  static std::string getCurrLanguageCode();
  static int getLangugeCodeNum();
  // The name followed by the current language suffix: "_name" becomes "_name_fr" in French.
  static std::string getLocalName(const std::string& name);
  // False only for Arabic.
  static bool isUILeftAligned();

  // The configured server URL followed by the path; paths start without "/".
  static std::string getSrvUrl(const std::string& path);
  static std::string getLogSrvUrl(const std::string& path);

  // The stores folder, the store id and ".sqlite".
  static std::string getStorePathForId(int storeId);
  // "<store id>_<version>_<user type>"; the store download appends ".zip".
  static std::string getStoreFileName(int storeId, int version);

  // The folder a catalogue object's resources are unpacked into.
  static std::string getResourceSavePath(VGObject* object);
  // The downloaded copy of the file, else the app package's copy, else the package's "base.png".
  // A copy found is remembered until a row's resources may change (see forgetResourcePaths).
  static std::string getResourcePath(VGObject* object, const std::string& fileName);
  // The same; found tells whether a copy was found (false: the fallback picture).
  static std::string getResourcePath(VGObject* object, const std::string& fileName, bool* found);
  // Drops the copies getResourcePath remembers: a resource was fetched, refused or unpacked.
  static void forgetResourcePaths();
  // Moves on whenever forgetResourcePaths runs, so a holder of a found path knows when to look again.
  static uint64_t getResourcePathGeneration();
  // Whether the object's resource of that type must be downloaded; seeds a pack that comes
  // with the app into the resources folder on the way.
  static bool shouldUpdateResource(VGObject* object, short type, const std::string& fileName);
  // Records the object's resource version as downloaded and persists the user defaults.
  static void updateResourceVersion(VGObject* object, short type);

  // Percent-encodes every byte but ASCII letters, digits and ~ ! * ( ) ' = / ? & _ (a whole path).
  static std::string encodeURL(const std::string& text);
  // Percent-encodes one value for a path segment or a query: the separators = / ? & are encoded
  // too, so a value can add no segment or parameter.
  static std::string encodeURLComponent(const std::string& text);
  // Two lower-case hex digits of the byte, high nibble first.
  static std::string char2hex(char c);

  // A new map with the entries whose value is not a null; the caller releases it.
  static KWMap* getFinalParamsN(KWMap* params);
  // A new map of the game-server request headers for that body; the caller releases it.
  static KWMap* getHeaderParamsN(const std::string& body);
};
