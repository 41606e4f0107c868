// How the toolkit holds and calls script functions. A binding operation makes one record
// (function, bound object, control) and installs a handler that owns it on a component's handler
// field or a control's event:
//   replace          the field is assigned; the previous handler and its record are dropped
//   clear and add    the event's run-time listeners go (template listeners stay), then it is added
//   add              it is added after the earlier ones, which keep running, in order
// A call runs the kind's first steps (the handler's business), then the alive test, then the
// function with the kind's arguments. A dead function is never called: records with a failure
// text log it at error level, the others stop silently. A script error inside the function goes
// to the VM's error sink; later events still arrive.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptCore.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/UIEvent.h"

namespace ui {

// The texts logged when a binding's function is dead.
namespace binding_error {
inline constexpr std::string_view kClick = "Call Click Event Failed";
inline constexpr std::string_view kPressedDown = "Call PressedDown Event Failed";
inline constexpr std::string_view kPressedUp = "Call PressedUp Event Failed";
inline constexpr std::string_view kBeginDrag = "Call Begin Drag Failed";
inline constexpr std::string_view kDrag = "Call Drag Failed";
inline constexpr std::string_view kEndDrag = "Call End Drag Failed";
inline constexpr std::string_view kDrop = "Call Drop Failed";
}  // namespace binding_error

// What a script receives as event data: a copy of the event, a "PointerEventData" for pointer
// events (null for null).
std::shared_ptr<platform::BaseEventData> ScriptEventData(const platform::BaseEventData* pData);

// Alive: the reference exists and its number is above 0.
bool IsAliveFunction(const platform::ScriptFunction& fn);

class ScriptBinding {
 public:
  using Ptr = std::shared_ptr<const ScriptBinding>;

  // A value that is not a function gives a dead record.
  static Ptr Make(const platform::ScriptValue& kFunction, platform::SceneObject* pBound = nullptr,
                  std::string_view deadText = {}, platform::Component* pControl = nullptr);
  static Ptr Make(platform::ScriptFunction function, platform::SceneObject* pBound = nullptr,
                  std::string_view deadText = {}, platform::Component* pControl = nullptr);

  const platform::ScriptFunction& Function() const { return m_kFunction; }
  platform::SceneObject* BoundObject() const { return m_kBound.Get(); }
  platform::Component* Control() const { return m_kControl.Get(); }
  std::string_view DeadText() const { return m_strDeadText; }
  bool IsAlive() const { return IsAliveFunction(m_kFunction); }

  // The alive test (logging the failure text when dead), then the call. False when dead or
  // when the function raised an error.
  template <class... A>
  bool Call(const A&... args) const {
    if (!IsAlive()) {
      LogDead();
      return false;
    }
    return m_kFunction.Call(args...);
  }

 private:
  void LogDead() const;

  platform::ScriptFunction m_kFunction;
  platform::Ref<platform::SceneObject> m_kBound;
  platform::Ref<platform::Component> m_kControl;
  std::string_view m_strDeadText;
};

// The three installation kinds.
template <class Field, class Handler>
void InstallReplace(Field& field, Handler handler) {
  field = std::move(handler);
}
template <class... Args, class Handler>
void InstallClearAndAdd(platform::UIEvent<Args...>& event, Handler handler) {
  event.RemoveAllListeners();
  event.AddListener(std::move(handler));
}
template <class... Args, class Handler>
void InstallAdd(platform::UIEvent<Args...>& event, Handler handler) {
  event.AddListener(std::move(handler));
}

}  // namespace ui
