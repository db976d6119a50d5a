// A player's game state in the store, kept so that a post costs what it changes: every record of
// a list section (a top-level array, or an array under "grid_objs") is a row of its own, found by
// its "cid"; the other sections are one JSON text each, a list in them standing as an empty
// array. A post's put and delete records are merged row by row, with the rules of GameStateDelta.
// Works on the connection it is given, inside its caller's transaction.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace devserver {

// The records of a state's grid lists (the arrays under "grid_objs") as stored, by list name.
using GridRecordTexts = std::map<std::string, std::vector<std::string>>;

class StateStore {
 public:
  StateStore(sqlite3* db, const std::string& userKey, int64_t now) : db_(db), userKey_(userKey), now_(now) {}

  // Every section of a state (a new player's) and its records.
  bool save(const rapidjson::Value& state, std::string* error);
  // The whole state, lists filled from their records in the order they were first stored; with
  // only, just the sections it names (a route that reads one section skips the farm's records).
  bool load(rapidjson::Document* state, std::string* error, const std::vector<std::string>* only = nullptr);
  // As load, but the grid lists stay empty and their records come as the texts stored (each one
  // JSON value, as JsonText::write made it): a reply writes them as they are, building no tree.
  bool loadWithGridTexts(rapidjson::Document* state, GridRecordTexts* texts, std::string* error);
  // Merges a checked post: "put_data", then "delete_data".
  bool apply(const rapidjson::Value& body, std::string* error);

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
  bool fillList(const std::string& listName, rapidjson::Value* list, rapidjson::Document::AllocatorType& allocator,
                std::string* error);
  bool readTexts(const std::string& listName, std::vector<std::string>* texts, std::string* error);
  // Hands each stored record of the list to take, in stored order; a record it refuses fails the read.
  bool eachRecord(const std::string& listName, const std::function<bool(std::string_view)>& take, std::string* error);
  bool loadSections(rapidjson::Document* state, const std::vector<std::string>* only, GridRecordTexts* gridTexts,
                    std::string* error);

  sqlite3* db_;
  std::string userKey_;
  int64_t now_;
};

}  // namespace devserver
