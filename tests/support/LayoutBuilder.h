// Writes small layout documents for tests: a root of a class with named members of given kinds
// as its children, menu items with selectors inside menus, timelines with keyframes, and any
// extra properties, so each test states the members it needs.
//
//   LayoutBuilder("KWDialogView").member("title_", "LabelTTF")
//       .menu("bottomMenu_").menuItem("leftButtonImage_", "leftButtonPressed")
//       .timeline("Pop", 0.5).write(app.folder(), "KWDialogView.ccbi");
#pragma once

#include <string>
#include <vector>

namespace testsupport {

class LayoutBuilder {
 public:
  explicit LayoutBuilder(const std::string& rootClass);

  // A child of the root bound to name (target "root" or "owner"); kind is an engine kind or a
  // registered class.
  LayoutBuilder& member(const std::string& name, const std::string& kind, const std::string& target = "root");
  // A menu child of the root; the menu items after it go into it.
  LayoutBuilder& menu(const std::string& name = "", const std::string& target = "root");
  // An image menu item in the last menu (one is made when there is none).
  LayoutBuilder& menuItem(const std::string& name, const std::string& selector, const std::string& target = "root");
  // A raw JSON property ("position", "[10, 20]") of the last node added (the root before any).
  LayoutBuilder& property(const std::string& name, const std::string& json);
  // A raw JSON keyframe track of the last node: ("position", "[[0,[0,0]],[1,[10,0]]]").
  LayoutBuilder& keyframes(const std::string& timeline, const std::string& property, const std::string& json);
  LayoutBuilder& timeline(const std::string& name, float duration);
  LayoutBuilder& autoplay(const std::string& name);

  std::string json() const;
  // Writes the document as folder + fileName and returns that path.
  std::string write(const std::string& folder, const std::string& fileName) const;

 private:
  struct NodeEntry {
    std::string kind;
    std::string member;
    std::string target;
    std::vector<std::pair<std::string, std::string>> properties;
    std::vector<std::pair<std::string, std::pair<std::string, std::string>>> keyframes;
    std::vector<NodeEntry> children;
  };
  static std::string quote(const std::string& s);
  static std::string nodeJson(const NodeEntry& n);
  NodeEntry& last();

  NodeEntry root_;
  int lastChild_ = -1;   // index in root_.children, -1 for the root
  int lastMenu_ = -1;    // index in root_.children
  int lastItem_ = -1;    // index in the last menu's children
  std::vector<std::pair<std::string, float>> timelines_;
  std::string autoplay_;
};

}  // namespace testsupport
