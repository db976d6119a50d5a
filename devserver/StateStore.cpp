// The player's sections and list records in SQLite; every value reaches SQL as a bound parameter.
#include "StateStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "GameStateDelta.h"
#include "JsonText.h"
#include "SqlStatement.h"

namespace devserver {
namespace {

// Keeps one player's state in two SQLite tables: sections holds each section's JSON with its lists
// emptied, and records holds one row per list element. The empty array left in a section's text
// tells a load to fetch that list's rows, so the two tables must be changed together. Saving and
// merging split a value this way; loading joins it again, or hands lists over as JSON texts. A
// client's changes are merged first and its deletions made after. Methods stop at the first
// failure and start no transaction themselves, so undoing the writes made before it is up to the
// caller.
const char kGrid[] = "grid_objs";

// A copy of the value with every list emptied, as a section text holds it.
void copyWithoutRecords(const rapidjson::Value& value, bool isGrid, rapidjson::Document* out) {
  // A top-level list becomes [] whatever its section is called.
  if (value.IsArray()) {
    out->SetArray();
    return;
  }
  out->CopyFrom(value, out->GetAllocator());
  // Only the grid is emptied one level down: {"trees":[{"cid":"7"}],"w":5} is kept as
  // {"trees":[],"w":5}. Lists inside other object sections stay in the section's text and get no
  // rows.
  if (!isGrid || !out->IsObject()) return;
  for (auto& member : out->GetObject())
    if (member.value.IsArray()) member.value.SetArray();
}

}  // namespace

bool StateStore::readSection(const std::string& name, rapidjson::Document* value, bool* found, std::string* error) {
  Statement select(db_, "SELECT body FROM sections WHERE user_key = ?1 AND name = ?2");
  if (prepareFailed(select, db_, error)) return false;
  select.bind(1, userKey_).bind(2, name);
  const int code = select.step(error);
  *found = code == SQLITE_ROW;
  // No stored row is a success with found false and value untouched, so a caller must look at
  // found before using value.
  if (code == SQLITE_DONE) return true;
  if (code != SQLITE_ROW) return false;
  if (JsonText::parse(select.text(0), value)) return true;
  *error = "the stored section " + name + " is not JSON";
  return false;
}

bool StateStore::writeSection(const std::string& name, const rapidjson::Value& value, std::string* error) {
  // The conflict branch updates the row in place, so a rewritten section keeps its rowid and with
  // it its place in the load order.
  Statement upsert(db_,
                   "INSERT INTO sections (user_key, name, body, updated) VALUES (?1, ?2, ?3, ?4)"
                   " ON CONFLICT (user_key, name) DO UPDATE SET body = excluded.body, updated = excluded.updated");
  if (prepareFailed(upsert, db_, error)) return false;
  return upsert.bind(1, userKey_).bind(2, name).bind(3, JsonText::write(value)).bind(4, now_).run(error);
}

// Writes the emptied text first, then the rows of its lists. Nothing is cleared before: rows
// already stored for a list stay unless a record with the same cid replaces them, and records
// without a cid are appended again on a second save.
bool StateStore::saveSection(const std::string& name, const rapidjson::Value& value, std::string* error) {
  const bool isGrid = name == kGrid;
  rapidjson::Document stored;
  copyWithoutRecords(value, isGrid, &stored);
  if (!writeSection(name, stored, error)) return false;
  if (value.IsArray()) return putRecords(name, value, error);
  if (!isGrid || !value.IsObject()) return true;
  for (const auto& member : value.GetObject())
    if (member.value.IsArray() && !putRecords(gridList(JsonText::textOf(member.name)), member.value, error))
      return false;
  return true;
}

bool StateStore::save(const rapidjson::Value& state, std::string* error) {
  for (const auto& section : state.GetObject())
    if (!saveSection(JsonText::textOf(section.name), section.value, error)) return false;
  return true;
}

namespace {

// A null list names nothing. For skipped that means nothing is left out, but for only null means
// no limit, so the load tests that pointer itself before asking here.
bool named(const std::vector<std::string>* names, const std::string& name) {
  return names && std::find(names->begin(), names->end(), name) != names->end();
}

// The stored records of one list after another, with one prepared statement.
class RecordReader {
 public:
  // The key is held by reference, so the string must outlive the reader. A failed prepare shows
  // only at the first read.
  RecordReader(sqlite3* db, const std::string& userKey)
      : db_(db), userKey_(userKey), select_(db, "SELECT body FROM records WHERE user_key = ?1 AND list = ?2 ORDER BY id") {}

  // Each record is read straight into the state's allocator and moved in, not copied.
  bool fill(const std::string& listName, rapidjson::Value* list, rapidjson::Document::AllocatorType& allocator,
            std::string* error) {
    // One document serves the whole list: PushBack leaves it null for the next parse, and the
    // moved value stays valid because its memory belongs to the state's allocator.
    rapidjson::Document record(&allocator);
    return each(listName, [&](std::string_view body) {
      if (!JsonText::parseStored(body.data(), body.size(), &record)) return false;
      list->PushBack(record.Move(), allocator);
      return true;
    }, error);
  }

  // The list as one JSON array of its stored texts.
  bool readText(const std::string& listName, std::string* text, std::string* error) {
    text->assign(1, '[');
    const bool read = each(listName, [text](std::string_view body) {
      // A text that is not one JSON value would break the array it is written into.
      if (!JsonText::isOneValue(body)) return false;
      // A size above 1 means a record already follows the bracket. Two records give
      // [{"a":1},{"b":2}], and a list without rows gives [].
      if (text->size() > 1) text->push_back(',');
      text->append(body);
      return true;
    }, error);
    // The bracket is closed after a failure too, so a partial text still looks like a whole array;
    // only the returned false tells them apart.
    text->push_back(']');
    return read;
  }

 private:
  // Hands each stored record of the list to take, in stored order; a record it refuses fails the read.
  template <typename Take>
  bool each(const std::string& listName, const Take& take, std::string* error) {
    if (prepareFailed(select_, db_, error)) return false;
    // The previous list leaves the statement finished, or halfway if a record was refused, and
    // SQLite takes new bindings only after a reset.
    select_.reset();
    select_.bind(1, userKey_).bind(2, listName);
    int code;
    while ((code = select_.step(error)) == SQLITE_ROW) {
      // The view points into SQLite's row and ends with the next step, so take must parse or copy
      // it before returning.
      if (take(select_.textView(0))) continue;
      *error = "a stored record of " + listName + " is not JSON";
      return false;
    }
    return code == SQLITE_DONE;
  }

  sqlite3* db_;
  const std::string& userKey_;
  Statement select_;
};

}  // namespace

// What a load reads and how.
struct StateStore::LoadPlan {
  // An empty list is not the same as null: it reads no section at all.
  const std::vector<std::string>* only = nullptr;     // the sections read; every one when null
  const std::vector<std::string>* skipped = nullptr;  // sections not read
  ListTexts* texts = nullptr;                         // when set, the lists come here as texts
  // Matters only when texts is set. Grid lists are named here in their stored form, such as
  // "grid_objs/trees", while only and skipped hold plain section names.
  const std::vector<std::string>* parsed = nullptr;   // lists filled in the state even so
};

// The prefix keeps a grid list's rows apart from those of a top-level section with the same name.
std::string StateStore::gridList(const std::string& name) { return std::string(kGrid) + "/" + name; }

bool StateStore::load(rapidjson::Document* state, std::string* error, const std::vector<std::string>* only) {
  LoadPlan plan;
  plan.only = only;
  return loadSections(state, plan, error);
}

bool StateStore::loadWithTexts(rapidjson::Document* state, ListTexts* texts, const std::vector<std::string>& parsed,
                               const std::vector<std::string>& skipped, std::string* error) {
  LoadPlan plan;
  plan.skipped = &skipped;
  plan.texts = texts;
  plan.parsed = &parsed;
  return loadSections(state, plan, error);
}

bool StateStore::loadSections(rapidjson::Document* state, const LoadPlan& plan, std::string* error) {
  Statement select(db_, "SELECT name, body FROM sections WHERE user_key = ?1 ORDER BY rowid");
  if (prepareFailed(select, db_, error)) return false;
  select.bind(1, userKey_);
  RecordReader records(db_, userKey_);
  state->SetObject();
  auto& allocator = state->GetAllocator();
  auto readList = [&](const std::string& listName, rapidjson::Value* list) {
    // A list handed over as text stays an empty array in the state.
    if (plan.texts && !named(plan.parsed, listName)) return records.readText(listName, &(*plan.texts)[listName], error);
    return records.fill(listName, list, allocator, error);
  };
  int code;
  while ((code = select.step(error)) == SQLITE_ROW) {
    const std::string name = select.text(0);
    // Checked before parsing, so a section left out can neither fail the load nor cost a read of
    // its records. A name in both lists is left out.
    if ((plan.only && !named(plan.only, name)) || named(plan.skipped, name)) continue;
    // Sharing the state's allocator lets the parsed section be moved into the state without a
    // copy.
    rapidjson::Document parsed(&allocator);
    if (!JsonText::parse(select.text(1), &parsed)) {
      *error = "the stored section " + name + " is not JSON";
      return false;
    }
    rapidjson::Value section;
    section = parsed.Move();
    // The stored array is expected to be empty, since fill appends to what is there;
    // splitStoredLists moves out records still held inside a section's text.
    if (section.IsArray() && !readList(name, &section)) return false;
    if (name == kGrid && section.IsObject()) {
      for (auto& member : section.GetObject())
        if (member.value.IsArray() && !readList(gridList(JsonText::textOf(member.name)), &member.value)) return false;
    }
    state->AddMember(rapidjson::Value(name.c_str(), allocator), section, allocator);
  }
  return code == SQLITE_DONE;
}

bool StateStore::putRecords(const std::string& listName, const rapidjson::Value& records, std::string* error) {
  // One row per record: a record with a "cid" replaces the one stored under it (keeping its
  // place), any other is appended.
  Statement upsert(db_,
                   "INSERT INTO records (user_key, list, cid, body) VALUES (?1, ?2, ?3, ?4)"
                   " ON CONFLICT (user_key, list, cid) DO UPDATE SET body = excluded.body");
  if (prepareFailed(upsert, db_, error)) return false;
  for (const rapidjson::Value& record : records.GetArray()) {
    const std::string cid = GameStateDelta::cidOf(record);
    // Needed before each new set of bindings. When two records of one call share a cid, the later
    // body wins in the earlier one's place.
    upsert.reset();
    upsert.bind(1, userKey_).bind(2, listName).bind(4, JsonText::write(record));
    // SQLite counts nulls as distinct in a unique key, so records without a cid never conflict.
    // Bound as empty text they would replace one another.
    if (cid.empty())
      upsert.bindNull(3);
    else
      upsert.bind(3, cid);
    if (!upsert.run(error)) return false;
  }
  return true;
}

bool StateStore::clearList(const std::string& listName, std::string* error) {
  Statement remove(db_, "DELETE FROM records WHERE user_key = ?1 AND list = ?2");
  if (prepareFailed(remove, db_, error)) return false;
  return remove.bind(1, userKey_).bind(2, listName).run(error);
}

bool StateStore::mergeMember(rapidjson::Value* member, const rapidjson::Value& value, const std::string& listName,
                             rapidjson::Document::AllocatorType& allocator, std::string* error) {
  // A put list adds or replaces single records; stored ones it does not mention remain. The member
  // itself only has to become an empty array.
  if (value.IsArray()) {
    if (!member->IsArray()) member->SetArray();
    return putRecords(listName, value, error);
  }
  // A list replaced by something else takes its records with it.
  if (member->IsArray() && !clearList(listName, error)) return false;
  if (!value.IsObject()) {
    member->CopyFrom(value, allocator);
    return true;
  }
  // Objects merge one level deep: {"coins":480} put over {"coins":500,"xp":0} gives
  // {"coins":480,"xp":0}. A nested object is replaced whole.
  if (!member->IsObject()) member->SetObject();
  for (const auto& put : value.GetObject()) {
    auto stored = member->FindMember(put.name);
    if (stored != member->MemberEnd())
      stored->value.CopyFrom(put.value, allocator);
    else
      member->AddMember(rapidjson::Value(put.name, allocator), rapidjson::Value(put.value, allocator), allocator);
  }
  return true;
}

bool StateStore::mergeTopSection(const std::string& name, const rapidjson::Value& value, std::string* error) {
  rapidjson::Document stored;
  bool found = false;
  if (!readSection(name, &stored, &found, error)) return false;
  // A section put for the first time starts as null, and mergeMember gives it the type of the put
  // value.
  if (!found) stored.SetNull();
  if (!mergeMember(&stored, value, name, stored.GetAllocator(), error)) return false;
  return writeSection(name, stored, error);
}

bool StateStore::mergeGrid(const rapidjson::Value& grid, std::string* error) {
  rapidjson::Document stored;
  bool found = false;
  if (!readSection(kGrid, &stored, &found, error)) return false;
  if (!found || !stored.IsObject()) {
    // A grid once stored as a list has its rows under the bare grid name; they go before the text
    // turns into an object.
    if (found && stored.IsArray() && !clearList(kGrid, error)) return false;
    stored.SetObject();
  }
  auto& allocator = stored.GetAllocator();
  for (const auto& section : grid.GetObject()) {
    auto member = stored.FindMember(section.name);
    if (member == stored.MemberEnd()) {
      stored.AddMember(rapidjson::Value(section.name, allocator), rapidjson::Value(), allocator);
      // AddMember may move the members in memory, so the new one is looked up again instead of
      // using the old iterator.
      member = stored.FindMember(section.name);
    }
    if (!mergeMember(&member->value, section.value, gridList(JsonText::textOf(section.name)), allocator, error))
      return false;
  }
  return writeSection(kGrid, stored, error);
}

bool StateStore::deleteRecords(const std::string& listName, const rapidjson::Value& idMaps, std::string* error) {
  Statement find(db_, "SELECT id, body FROM records WHERE user_key = ?1 AND list = ?2 AND cid = ?3");
  Statement remove(db_, "DELETE FROM records WHERE id = ?1");
  if (prepareFailed(find, db_, error) || prepareFailed(remove, db_, error)) return false;
  for (const rapidjson::Value& idMap : idMaps.GetArray()) {
    // A record the client never had a client id for names nothing here.
    const std::string cid = GameStateDelta::cidOf(idMap);
    if (cid.empty()) continue;
    find.reset();
    find.bind(1, userKey_).bind(2, listName).bind(3, cid);
    const int code = find.step(error);
    // A record already gone counts as deleted, so repeating a deletion succeeds.
    if (code == SQLITE_DONE) continue;
    if (code != SQLITE_ROW) return false;
    rapidjson::Document record;
    // The cid alone is not enough: a row whose body does not match the whole id map, or cannot be
    // parsed, is kept.
    if (!JsonText::parse(find.text(1), &record) || !GameStateDelta::matches(record, idMap)) continue;
    remove.reset();
    if (!remove.bind(1, find.integer(0)).run(error)) return false;
  }
  return true;
}

bool StateStore::apply(const rapidjson::Value& body, std::string* error) {
  auto put = body.FindMember("put_data");
  if (put != body.MemberEnd()) {
    for (const auto& section : put->value.GetObject()) {
      const std::string name = JsonText::textOf(section.name);
      if (!(name == kGrid ? mergeGrid(section.value, error) : mergeTopSection(name, section.value, error)))
        return false;
    }
  }
  // Deletions come after the puts, so a record both put and deleted in one body ends up removed if
  // it matches. Either part may be absent.
  auto removed = body.FindMember("delete_data");
  if (removed == body.MemberEnd()) return true;
  for (const auto& section : removed->value.GetObject()) {
    const std::string name = JsonText::textOf(section.name);
    // Deletions name grid lists directly, while puts nest them under the grid section, so the
    // stored list name is built here.
    if (!deleteRecords(GameStateDelta::isGridSection(name) ? gridList(name) : name, section.value, error))
      return false;
  }
  return true;
}

bool StateStore::splitStoredLists(sqlite3* db, std::string* error) {
  struct Row {
    std::string userKey, name, body;
    int64_t updated;
  };
  // Rows are collected and the select is finalised before any write, because saveSection updates
  // the same table the select reads.
  std::vector<Row> rows;
  {
    // Picks texts that still hold records: '[{"cid":"1"}]' passes, '[]' does not. Once split, a
    // text has only empty lists where the records were, so another run has none left to move.
    Statement select(db, "SELECT user_key, name, body, updated FROM sections"
                         " WHERE (name = 'grid_objs' AND instr(body, '[{') > 0) OR (body LIKE '[_%' AND body != '[]')");
    if (prepareFailed(select, db, error)) return false;
    int code;
    while ((code = select.step(error)) == SQLITE_ROW)
      rows.push_back({select.text(0), select.text(1), select.text(2), select.integer(3)});
    if (code != SQLITE_DONE) return false;
  }
  for (const Row& row : rows) {
    rapidjson::Document section;
    if (!JsonText::parse(row.body, &section)) continue;  // the load reports it
    // The row's own time is passed as the current one, so splitting does not make the section look
    // newly changed.
    StateStore store(db, row.userKey, row.updated);
    if (!store.saveSection(row.name, section, error)) return false;
  }
  return true;
}

}  // namespace devserver
