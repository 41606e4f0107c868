// Base of everything the platform hands out by handle (scene objects, components, later assets),
// and the weak handle Ref<T>. Every Object owns one slot in a process-wide table; a handle keeps
// the slot and its generation, so a handle to a destroyed object reads as missing instead of
// dangling. Main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

namespace platform {

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // Unique over the whole run: never reused, also after the object is gone.
  int InstanceId() const { return m_iInstanceId; }
  std::uint32_t Slot() const { return m_uSlot; }
  std::uint32_t Generation() const { return m_uGeneration; }

  // The live object in a slot, or null when the slot is free or holds a newer object.
  static Object* Resolve(std::uint32_t uSlot, std::uint32_t uGeneration);
  // Number of live objects (all kinds); for leak checks in tests.
  static std::size_t LiveCount();

 protected:
  Object();

 private:
  std::uint32_t m_uSlot;
  std::uint32_t m_uGeneration;
  int m_iInstanceId;
};

// A weak handle: slot and generation of an Object of type T. Reads as null once the object is
// destroyed. Copyable, comparable, cheap; safe to keep across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* pObj) {
    if (pObj != nullptr) {
      m_uSlot = pObj->Slot();
      m_uGeneration = pObj->Generation();
    }
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // Rebuilds a handle from its raw parts (e.g. a script userdata). A raw pair that does not name a
  // live T reads as null.
  static Ref FromRaw(std::uint32_t uSlot, std::uint32_t uGeneration) {
    Ref r;
    Object* p = Object::Resolve(uSlot, uGeneration);
    if (p != nullptr && dynamic_cast<T*>(p) != nullptr) {
      r.m_uSlot = uSlot;
      r.m_uGeneration = uGeneration;
    }
    return r;
  }

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from platform::Object");
    if (m_uGeneration == 0) return nullptr;
    return static_cast<T*>(Object::Resolve(m_uSlot, m_uGeneration));
  }
  bool IsAlive() const { return Get() != nullptr; }
  explicit operator bool() const { return IsAlive(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }

  std::uint32_t Slot() const { return m_uSlot; }
  std::uint32_t Generation() const { return m_uGeneration; }
  void Reset() {
    m_uSlot = 0;
    m_uGeneration = 0;
  }

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.m_uSlot == b.m_uSlot && a.m_uGeneration == b.m_uGeneration;
  }

 private:
  std::uint32_t m_uSlot = 0;
  std::uint32_t m_uGeneration = 0;  // 0 = empty handle; live objects have generations from 1
};

}  // namespace platform
