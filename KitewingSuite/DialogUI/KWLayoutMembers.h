// Laid-out members that bind themselves by name: a view derives from KWLayoutMembers and declares
// each member its layout document names with KW_LAYOUT_MEMBER; the members link into the view's
// list as they are built, and the view's binding walks that list.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/MemberVariableAssigner.h"
#include "platform/engine/Node.h"
#include "platform/engine/Ref.h"

class KWLayoutMemberLink;

// What one member declaration shares with every object that carries it.
struct KWLayoutMemberInfo {
  const char* name;  // the document's member name
  const char* file;  // where the member is declared, for the assertion line
  int line;
  // Binds node to the member; answers whether the member took it.
  bool (*bind)(KWLayoutMemberLink& link, const KWLayoutMemberInfo& info, engine::Node* node);
};

// One member's place in its owner's list.
class KWLayoutMemberLink {
 public:
  KWLayoutMemberLink(const KWLayoutMemberLink&) = delete;
  KWLayoutMemberLink& operator=(const KWLayoutMemberLink&) = delete;

 protected:
  KWLayoutMemberLink(KWLayoutMemberLink*& head, const KWLayoutMemberInfo* info) noexcept : next_(head), info_(info) {
    head = this;
  }
  ~KWLayoutMemberLink() = default;

 private:
  friend class KWLayoutMembers;
  KWLayoutMemberLink* next_;
  const KWLayoutMemberInfo* info_;
};

// A view that reads a layout document. Binds the nodes the document names to its laid-out
// members: only nodes addressed to this very object, to the first member declared with that name
// (a base's before a derived class's). A node of another kind empties the member and writes an
// assertion line; binding the node the member already holds changes nothing.
class KWLayoutMembers : public engine::MemberVariableAssigner {
 public:
  KWLayoutMembers() = default;
  KWLayoutMembers(const KWLayoutMembers&) = delete;
  KWLayoutMembers& operator=(const KWLayoutMembers&) = delete;

  bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override {
    if (name == nullptr || target == nullptr) return false;
    if (dynamic_cast<const void*>(target) != dynamic_cast<const void*>(this)) return false;
    // Members link in front as they are built, so the first declared is the last match.
    KWLayoutMemberLink* found = nullptr;
    for (KWLayoutMemberLink* link = members_; link != nullptr; link = link->next_) {
      if (std::strcmp(link->info_->name, name) == 0) found = link;
    }
    return found != nullptr && found->info_->bind(*found, *found->info_, node);
  }

 private:
  template <class T>
  friend class KWLayoutMember;
  KWLayoutMemberLink* members_ = nullptr;
};

// A holder of a laid-out member: used as the RefPtr it is, bound by its owner's binding.
template <class T>
class KWLayoutMember : public engine::RefPtr<T>, private KWLayoutMemberLink {
 public:
  KWLayoutMember(KWLayoutMembers* owner, const KWLayoutMemberInfo* info) noexcept
      : KWLayoutMemberLink(owner->members_, info) {}
  KWLayoutMember(const KWLayoutMember&) = delete;
  KWLayoutMember& operator=(const KWLayoutMember&) = delete;
  KWLayoutMember& operator=(engine::RefPtr<T> held) {
    engine::RefPtr<T>::operator=(std::move(held));
    return *this;
  }
  KWLayoutMember& operator=(std::nullptr_t) {
    this->reset();
    return *this;
  }

  static bool bindNode(KWLayoutMemberLink& link, const KWLayoutMemberInfo& info, engine::Node* node) {
    auto& member = static_cast<KWLayoutMember&>(link);
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
      std::string message = std::string("layout member ") + info.name + " is not of the expected kind";
      engine::logAssertion(info.file, "onAssignCCBMemberVariable", info.line, message.c_str());
    }
    if (typed != member.get()) member = engine::RefPtr<T>::retain(typed);
    return typed != nullptr;
  }
};

// The shared record of one declaration (made once, on first use).
#define KW_LAYOUT_MEMBER_INFO(Type, documentName)                                                     \
  []() noexcept {                                                                                              \
    static const KWLayoutMemberInfo info{documentName, __FILE__, __LINE__, &KWLayoutMember<Type>::bindNode}; \
    return &info;                                                                                     \
  }()

// A laid-out member the document names as the member is spelled.
#define KW_LAYOUT_MEMBER(Type, member) KW_LAYOUT_MEMBER_NAMED(Type, member, #member)

// A laid-out member the document names otherwise.
#define KW_LAYOUT_MEMBER_NAMED(Type, member, documentName) \
  KWLayoutMember<Type> member { this, KW_LAYOUT_MEMBER_INFO(Type, documentName) }
