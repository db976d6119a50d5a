// KWLocaleManager: the table of visible texts of the current language, read from a JSON file, and
// the lookup of a text by its localisation key. Texts may come from downloads, so they are never
// used as printf formats: formatText fills their placeholders instead.
#pragma once

#include <string>
#include <vector>

#include "KitewingSuite/Kitewing/KitewingCplus/core/KWObject.h"

class KWMap;

class KWLocaleManager : public KWObject {
 public:
  static KWLocaleManager* sharedInstance();
  // Frees the manager; the next sharedInstance() starts with no table (game restart).
  static void purgeSharedInstance();

  // Replaces the table with the file's texts; a missing file keeps the table in use, an empty
  // or unparsable one leaves no table.
  void configure(const std::string& path);
  // The text for key, or key itself when there is none; the first time in a run a loaded table
  // has no text for a key, the line 'no text for "KEY"' goes to the log.
  std::string getValueForKey(const std::string& key) const;

  // Fills a localised text's printf-style placeholders with texts: each conversion ("%s", "%d",
  // "%3d", "%.2f", "%@", ...) takes the next text of args, "%2$s" the second, with no width or
  // precision applied; "%%" gives "%".
  // A conversion without a text, and a "%" that starts none, stay as written, so no text can
  // read past the arguments.
  static std::string formatText(const std::string& format, const std::vector<std::string>& args);

 private:
  KWLocaleManager() = default;
  ~KWLocaleManager() override;

  KWMap* table_ = nullptr;
};
