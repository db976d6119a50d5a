// Layout documents for tests, written as JSON text.
#include "LayoutBuilder.h"

#include <fstream>

#include "platform/engine/FileUtils.h"

namespace testsupport {

// Collects a node tree through chained calls and turns it into JSON text at the end. Three indices
// act as a cursor: adding a child or menu item moves it, and property and keyframes write to the
// node it marks. Nothing is checked or written to disk until json or write runs, and both leave
// the builder unchanged, so it can be extended and written again.
LayoutBuilder::LayoutBuilder(const std::string& rootClass) { root_.kind = rootClass; }

// The item index counts only while the last child is the last menu; otherwise the child itself is
// meant. The reference points into a vector, so it must be used before another node is added.
LayoutBuilder::NodeEntry& LayoutBuilder::last() {
  if (lastChild_ < 0) return root_;
  NodeEntry& child = root_.children[static_cast<size_t>(lastChild_)];
  if (lastChild_ == lastMenu_ && lastItem_ >= 0) return child.children[static_cast<size_t>(lastItem_)];
  return child;
}

// lastMenu_ is kept on purpose of later items: after menu, member, menuItem the item still goes
// into that menu, and the cursor returns there. Clearing lastItem_ makes a following property
// apply to the new child.
LayoutBuilder& LayoutBuilder::member(const std::string& name, const std::string& kind, const std::string& target) {
  root_.children.push_back({kind, name, target, {}, {}, {}});
  lastChild_ = static_cast<int>(root_.children.size()) - 1;
  lastItem_ = -1;
  return *this;
}

LayoutBuilder& LayoutBuilder::menu(const std::string& name, const std::string& target) {
  member(name, "Menu", target);
  lastMenu_ = lastChild_;
  return *this;
}

LayoutBuilder& LayoutBuilder::menuItem(const std::string& name, const std::string& selector,
                                       const std::string& target) {
  if (lastMenu_ < 0) menu();
  NodeEntry item{"MenuItemImage", name, target, {}, {}, {}};
  // Gives the item an area that a tap can hit without loading an image.
  item.properties.push_back({"size", "[100, 40]"});
  if (!selector.empty()) {
    item.properties.push_back({"selector", "{\"name\": " + quote(selector) + ", \"target\": " + quote(target) + "}"});
  }
  NodeEntry& m = root_.children[static_cast<size_t>(lastMenu_)];
  m.children.push_back(item);
  lastChild_ = lastMenu_;
  lastItem_ = static_cast<int>(m.children.size()) - 1;
  return *this;
}

// The json text goes into the document unquoted, so a string value must bring its own quotes.
// Entries are appended, not replaced: a repeated name is written twice.
LayoutBuilder& LayoutBuilder::property(const std::string& name, const std::string& json) {
  last().properties.push_back({name, json});
  return *this;
}

LayoutBuilder& LayoutBuilder::keyframes(const std::string& timeline, const std::string& property,
                                        const std::string& json) {
  last().keyframes.push_back({timeline, {property, json}});
  return *this;
}

LayoutBuilder& LayoutBuilder::timeline(const std::string& name, float duration) {
  timelines_.push_back({name, duration});
  return *this;
}

LayoutBuilder& LayoutBuilder::autoplay(const std::string& name) {
  autoplay_ = name;
  return *this;
}

// Escapes double quotes and backslashes only; other characters pass through as they are, so names
// should hold no control characters.
std::string LayoutBuilder::quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string LayoutBuilder::nodeJson(const NodeEntry& n) {
  std::string out = "{\"class\": " + quote(n.kind);
  // The target is written only along with a member name; an unnamed node has nothing to bind.
  if (!n.member.empty()) out += ", \"member\": " + quote(n.member) + ", \"target\": " + quote(n.target);
  if (!n.properties.empty()) {
    out += ", \"properties\": {";
    for (size_t i = 0; i < n.properties.size(); ++i) {
      out += (i ? ", " : "") + quote(n.properties[i].first) + ": " + n.properties[i].second;
    }
    out += "}";
  }
  if (!n.keyframes.empty()) {
    // Grouped by timeline.
    out += ", \"keyframes\": {";
    // Tracks are stored flat in call order, but a JSON object needs each timeline once. Tracks
    // added as Pop/position, Idle/scale, Pop/scale come out as Pop with position and scale, then
    // Idle with scale; done holds the timelines already written.
    std::vector<std::string> done;
    for (const auto& k : n.keyframes) {
      bool seen = false;
      for (const auto& d : done) seen = seen || d == k.first;
      if (seen) continue;
      out += (done.empty() ? "" : ", ") + quote(k.first) + ": {";
      bool first = true;
      for (const auto& t : n.keyframes) {
        if (t.first != k.first) continue;
        out += (first ? "" : ", ") + quote(t.second.first) + ": " + t.second.second;
        first = false;
      }
      out += "}";
      done.push_back(k.first);
    }
    out += "}";
  }
  if (!n.children.empty()) {
    out += ", \"children\": [";
    for (size_t i = 0; i < n.children.size(); ++i) out += (i ? ", " : "") + nodeJson(n.children[i]);
    out += "]";
  }
  return out + "}";
}

std::string LayoutBuilder::json() const {
  std::string out = "{\"root\": " + nodeJson(root_);
  if (!timelines_.empty()) {
    out += ", \"timelines\": [";
    for (size_t i = 0; i < timelines_.size(); ++i) {
      // std::to_string prints six decimals, so a duration of 0.5 appears as 0.500000.
      out += (i ? ", " : "") + std::string("{\"name\": ") + quote(timelines_[i].first) +
             ", \"duration\": " + std::to_string(timelines_[i].second) + "}";
    }
    out += "]";
  }
  if (!autoplay_.empty()) out += ", \"autoplay\": " + quote(autoplay_);
  return out + "}\n";
}

std::string LayoutBuilder::write(const std::string& folder, const std::string& fileName) const {
  std::string path = folder + fileName;
  std::ofstream out(path, std::ios::binary);
  out << json();
  // Closing flushes the text to disk before the lookup cache is dropped, so a reader that opens
  // the returned path gets the whole document.
  out.close();
  engine::FileUtils::getInstance()->purgeCachedEntries();
  return path;
}

}  // namespace testsupport
