// A player's game state in the store, kept so that a post costs what it changes: every record of
// a list section (a top-level array, or an array under "grid_objs") is a row of its own, found by
// its "cid"; the other sections are one JSON text each, a list in them standing as an empty
// array. A post's put and delete records are merged row by row, with the rules of GameStateDelta.
// Works on the connection it is given, inside its caller's transaction.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct sqlite3;

namespace devserver {

// Stored lists as texts, by the name of their rows (a top-level section's name, or
// "grid_objs/<list>" for a list under the grid): each one JSON array of the records as stored,
// so that a reply writes a list as it is, building no tree.
using ListTexts = std::map<std::string, std::string>;

class StateStore {
 public:
  StateStore(sqlite3* db, const std::string& userKey, int64_t now) : db_(db), userKey_(userKey), now_(now) {}

  // Every section of a state (a new player's) and its records.
  bool save(const rapidjson::Value& state, std::string* error);
  // The whole state, lists filled from their records in the order they were first stored; with
  // only, just the sections it names (a route that reads one section skips the farm's records).
  bool load(rapidjson::Document* state, std::string* error, const std::vector<std::string>* only = nullptr);
  // As load, but every list stays empty in the state and comes in texts instead, except those
  // named in parsed (by row name), which are filled as load fills them; the sections named in
  // skipped are not read at all.
  bool loadWithTexts(rapidjson::Document* state, ListTexts* texts, const std::vector<std::string>& parsed,
                     const std::vector<std::string>& skipped, std::string* error);
  // Merges a checked post: "put_data", then "delete_data".
  bool apply(const rapidjson::Value& body, std::string* error);

  // The row name of a list under "grid_objs".
  static std::string gridList(const std::string& name);

  // Moves the records of lists stored inside section texts (by an earlier version of the
  // server) to rows of their own; run when the store opens.
  static bool splitStoredLists(sqlite3* db, std::string* error);

 private:
  // A section's stored value: found, its JSON (lists as empty arrays).
  bool readSection(const std::string& name, rapidjson::Document* value, bool* found, std::string* error);
  bool writeSection(const std::string& name, const rapidjson::Value& value, std::string* error);
  // Stores the section and moves its list records to rows.
  bool saveSection(const std::string& name, const rapidjson::Value& value, std::string* error);
  // Merges the put value into the holder's member: a list by records, an object by members,
  // anything else replaced. The list's row name is listName.
  bool mergeMember(rapidjson::Value* member, const rapidjson::Value& value, const std::string& listName,
                   rapidjson::Document::AllocatorType& allocator, std::string* error);
  bool mergeTopSection(const std::string& name, const rapidjson::Value& value, std::string* error);
  bool mergeGrid(const rapidjson::Value& grid, std::string* error);
  bool putRecords(const std::string& listName, const rapidjson::Value& records, std::string* error);
  bool clearList(const std::string& listName, std::string* error);
  bool deleteRecords(const std::string& listName, const rapidjson::Value& idMaps, std::string* error);
  struct LoadPlan;
  bool loadSections(rapidjson::Document* state, const LoadPlan& plan, std::string* error);

  sqlite3* db_;
  std::string userKey_;
  int64_t now_;
};

}  // namespace devserver
