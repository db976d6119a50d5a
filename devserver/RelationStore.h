// Links between two players (friends, follows, likes, invitations, help given) in the one
// relations table of the player store: a kind, the player it goes from, the player it goes to,
// a status of the feature's own and the time it last changed. A feature's routes keep their
// links here, never in a table of their own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PlayerStore.h"

namespace devserver {

struct Relation {
  int64_t id = 0;
  std::string kind;  // "friend", "follow", "like", "invitation", "help", ...
  std::string from;  // user keys
  std::string to;
  std::string status;
  int64_t time = 0;
};

// Which links to list; an empty text matches any value. Rows come in id order, after the
// cursor, so a listing can go on where the last page ended.
struct RelationQuery {
  std::string kind;
  std::string from;
  std::string to;
  std::string status;
  int64_t afterId = 0;  // cursor: only rows with a larger id
  int64_t since = 0;    // only rows changed at or after this time
  int limit = 100;
};

class RelationStore {
 public:
  // The store is the server's own and outlives this view of it.
  explicit RelationStore(PlayerStore* store) : store_(store) {}

  // Adds the link, or gives the existing link of that kind and pair the new status and time;
  // the link's id goes to id. Both players must exist and differ.
  bool save(const Relation& relation, int64_t* id, std::string* error);
  // found is false when no link of that kind joins the pair.
  bool find(const std::string& kind, const std::string& from, const std::string& to, Relation* relation,
            bool* found, std::string* error);
  bool list(const RelationQuery& query, std::vector<Relation>* relations, std::string* error);
  bool remove(const std::string& kind, const std::string& from, const std::string& to, std::string* error);

 private:
  PlayerStore* store_;
};

}  // namespace devserver
