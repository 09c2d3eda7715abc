#pragma once
// What a family of commands keeps from one run to the next (the printer, the spelling list,
// the sorter's program runner), of a type the family itself defines: the editor state holds
// it without knowing it, so that the editor links none of the families' libraries.

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

namespace scrivo {

class FamilyStates {
 public:
  // The family's T, made by `make` (which returns a std::shared_ptr<T>) the first time it
  // is asked for.
  template <class T, class Make>
  T& Of(Make&& make) {
    std::shared_ptr<void>& slot = slots_[std::type_index(typeid(T))];
    if (!slot) slot = make();
    return *static_cast<T*>(slot.get());
  }
  template <class T>
  T& Of() {
    return Of<T>([] { return std::make_shared<T>(); });
  }

  // The T that was made before: one that needs what only the program's start knows.
  template <class T>
  T& Made() {
    auto found = slots_.find(std::type_index(typeid(T)));
    // Every start makes these; a path that forgot to is a fault of the program, which ends
    // as any other fault does (with the emergency copy), never by reading a missing slot.
    if (found == slots_.end()) throw std::logic_error("a family state was never made");
    return *static_cast<T*>(found->second.get());
  }

 private:
  std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace scrivo
