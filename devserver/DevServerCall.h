// One request being answered: the route's captures, the signer and the parsed body; shared by
// the files that hold the server's route handlers.
#pragma once

#include <regex>
#include <string>

#include <rapidjson/document.h>

#include "DevServer.h"

namespace devserver {

struct DevServer::Call {
  const ServerRequest& request;
  Service service;
  std::smatch match;  // the route's captures (the user id of a player path)
  std::string rest;   // the path after the service's prefix
  std::string userKey;
  int64_t now = 0;
  rapidjson::Document body;
  bool replayKept = false;  // the checksum was stored with the request's own writes

  std::string header(const char* name) const {
    auto it = request.headers.find(name);
    return it == request.headers.end() ? std::string() : it->second;
  }
  // The query's parameters ("seeker_id", cursors, time stamps).
  const QueryParameters& query() const { return request.query; }
};

}  // namespace devserver
