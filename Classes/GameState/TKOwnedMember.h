// Making and dropping the objects that owning members (KWRef, engine::RefPtr) hold, for the
// states that create their managers on demand.
#pragma once

#include <type_traits>

struct TKOwnedMember {
  // Makes the member's object, adopting its first reference, when the member holds none.
  template <class Holder>
  static void ensure(Holder& held) {
    using T = std::remove_pointer_t<decltype(held.get())>;
    if (!held) held = Holder::adopt(new T());
  }
  // Releases the member's object; the member reads null before the object goes.
  template <class Holder>
  static void drop(Holder& held) {
    held.reset();
  }
};
