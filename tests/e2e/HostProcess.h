// What the end-to-end tests share: the host's settings for a server on a port, running the host
// program to its end, the texts it leaves, and its frames read back as pictures.
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

namespace e2e {

std::string readText(const std::string& path);
size_t countOf(const std::string& text, const std::string& fragment);

// The host's settings file for a server on 127.0.0.1:port signing with the salt; the device's
// writable folder is deviceFolder. More members of the settings object, as JSON text ("\"a\": 1"),
// may follow.
void writeHostSettings(const std::string& file, int port, const std::string& deviceFolder, const std::string& salt,
                       const std::string& moreMembers = "");

// Runs the host with the settings and the options in the folder (the current one when empty),
// its standard output and error into the file; the exit status, or -1 when it could not run.
int runHost(const std::string& settings, const std::vector<std::string>& options, const std::string& output,
            const std::string& folder);
// The development server run as its own program on a free port ("--port 0"), ended by SIGTERM.
class ServerProcess {
 public:
  ServerProcess() = default;
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;
  ~ServerProcess() { stop(); }

  // Starts the server with the options after "--port 0"; the port it listens on, or 0 with
  // *error when it printed no listening line.
  int start(const std::vector<std::string>& options, std::string* error);
  // Ends a running server; false when it did not exit with status 0 (true when none runs).
  bool stop();

 private:
  int pid_ = 0;
  std::FILE* output_ = nullptr;
};

// Runs the host with the settings in fast mode on the clock file (os::SharedClock) until its
// farm stands and the script's lines are played (written beside the output; "quit" alone by
// default); its output goes into the file, the device log into the file + ".log".
int bootHost(const std::string& settings, const std::string& clock, const std::string& output,
             const std::string& script = "quit\n");

// A picture read back from its PNG, pixels addressed from the top left.
class Frame {
 public:
  using Colour = std::array<int, 3>;
  explicit Frame(const std::string& file);
  bool loaded() const { return image_ && image_->getWidth() > 0; }
  int width() const { return image_->getWidth(); }
  int height() const { return image_->getHeight(); }
  Colour at(int x, int y) const;
  bool opaqueAt(int x, int y) const;
  // How often each colour occurs in the rectangle.
  std::map<Colour, int> colours(int left, int top, int right, int bottom) const;
  // The colour most of the picture's opaque pixels have.
  Colour commonestOpaque() const;

 private:
  engine::RefPtr<engine::Image> image_;
};

}  // namespace e2e
