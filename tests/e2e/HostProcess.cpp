// Host settings, runs and frames for the end-to-end tests.
#include "HostProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "tests/support/SourcePaths.h"

// Spawns the host and the development server as child processes and gives tests what they judge
// them by: exit statuses, text files and decoded pictures. A one-shot run goes from bootHost,
// which writes the script file, to runHost, which blocks until the child ends. The server stays up
// between start and stop, which share its process id and the read end of its output pipe. Frame
// decodes a picture once and answers pixel questions from that memory, so loaded() must be true
// before any other call.
extern char** environ;

namespace e2e {

std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Searching resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
size_t countOf(const std::string& text, const std::string& fragment) {
  size_t count = 0;
  for (size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) ++count;
  return count;
}

// Values are pasted into the JSON unescaped, so the paths and the salt must hold no quote or
// backslash.
void writeHostSettings(const std::string& file, int port, const std::string& deviceFolder, const std::string& salt,
                       const std::string& moreMembers) {
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
  // The temporary stream closes at the end of this statement, so the file is complete before a
  // host reads it.
  std::ofstream(file) << R"({"deviceName": "farmhost", "osVersion": "desktop", "externalWritablePath": ")"
                      << deviceFolder << R"(", "assetsPath": ")" << FARM_RESOURCES_DIR << R"(",)"
                      << R"( "socialLogin": {"id": "desktop-guest", "username": "Guest", "userType": "1", "loginType": "0"},)"
                      << R"( "gameConfigurations": {"game_id": 1, "app_key": "desktop", "game_code": "farm",)"
                      << R"( "game_server_url": ")" << base << R"(", "social_server_url": ")" << base << R"(social/",)"
                      << R"( "game_log_server_url": ")" << base << R"(log/", "in_app_log_server_url": ")" << base
                      << R"(iap/", "request_salt": ")" << salt
                      << R"(", "social_server_key": "end-to-end-social-key-0123456789abcdefghij"})"
                      << (moreMembers.empty() ? "" : ", ") << moreMembers << "}";
}

int runHost(const std::string& settings, const std::vector<std::string>& options, const std::string& output,
            const std::string& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Sharing one open file, and so one offset, keeps the two streams from overwriting each other.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // Runs after the open above, so a relative output path still resolves against the caller's
  // folder.
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  std::vector<const char*> argv = {FARM_HOST_PATH, "--settings", settings.c_str()};
  for (const std::string& option : options) argv.push_back(option.c_str());
  argv.push_back(nullptr);
  pid_t host = 0;
  const int spawned = posix_spawn(&host, FARM_HOST_PATH, &actions, nullptr, const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (waitpid(host, &status, 0) != host) return -1;
  // A death by signal stays distinct from ordinary small statuses: signal 11 gives 139.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Blocks until the server prints its first line or closes its output. After a bad first line pid_
// stays set, so stop() still ends that process.
int ServerProcess::start(const std::vector<std::string>& options, std::string* error) {
  stop();
  int output[2];
  if (pipe(output) != 0) {
    *error = "no pipe for the server's output";
    return 0;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  std::vector<const char*> argv = {FARM_DEVSERVER_PATH, "--port", "0"};
  for (const std::string& option : options) argv.push_back(option.c_str());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, FARM_DEVSERVER_PATH, &actions, nullptr, const_cast<char**>(argv.data()), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end, fgets would never see the end of output from a server
  // that died silently.
  close(output[1]);
  if (spawned != 0) {
    close(output[0]);
    *error = "the server did not start";
    return 0;
  }
  pid_ = pid;
  output_ = fdopen(output[0], "r");
  char first[256] = {0};
  int port = 0;
  if (!output_ || !std::fgets(first, sizeof(first), output_)) {
    *error = "the server printed nothing";
  } else if (std::sscanf(first, "farmdevserver: listening on http://127.0.0.1:%d/", &port) != 1) {
    *error = first;
    port = 0;
  }
  return port;
}

bool ServerProcess::stop() {
  bool clean = true;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    pid_ = 0;
  }
  // Closed only after the process has ended, so its last writes still find a reader.
  if (output_) std::fclose(output_);
  output_ = nullptr;
  return clean;
}

int bootHost(const std::string& settings, const std::string& clock, const std::string& output,
             const std::string& script) {
  const std::string file = output + ".quit.txt";
  std::ofstream(file) << script;
  return runHost(settings, {"--fast", "--clock", clock, "--log", output + ".log", "--play", file}, output, "");
}

Frame::Frame(const std::string& file) {
  image_ = engine::RefPtr<engine::Image>::adopt(new engine::Image());
  if (!image_->initWithImageFile(file)) image_.reset();
}

// Four bytes per pixel, row by row: in a 960 wide picture (2, 1) starts at byte 3848. Coordinates
// are not checked against the size.
Frame::Colour Frame::at(int x, int y) const {
  const unsigned char* p = image_->getData() + (static_cast<size_t>(y) * width() + x) * 4;
  return {p[0], p[1], p[2]};
}

bool Frame::opaqueAt(int x, int y) const {
  return image_->getData()[(static_cast<size_t>(y) * width() + x) * 4 + 3] > 0;
}

// Right and bottom are exclusive.
std::map<Frame::Colour, int> Frame::colours(int left, int top, int right, int bottom) const {
  std::map<Colour, int> counts;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) ++counts[at(x, y)];
  return counts;
}

// Any alpha above zero counts as opaque. Ties go to the lowest colour in map order, and a fully
// transparent picture gives black.
Frame::Colour Frame::commonestOpaque() const {
  std::map<Colour, int> counts;
  for (int y = 0; y < height(); ++y)
    for (int x = 0; x < width(); ++x)
      if (opaqueAt(x, y)) ++counts[at(x, y)];
  Colour best{};
  int most = 0;
  for (const auto& entry : counts)
    if (entry.second > most) best = entry.first, most = entry.second;
  return best;
}

}  // namespace e2e
