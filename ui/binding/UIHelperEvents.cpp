#include "ui/binding/UIHelperEvents.h"

#include <string>

#include "app/script/UICallback.h"
#include "platform_api/script/ScriptMath.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Selectable.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Toggle.h"
#include "ui/binding/ChatBarValueCtr.h"
#include "ui/binding/CustomDropdown.h"
#include "ui/binding/DragEventListener.h"
#include "ui/binding/DragHelper.h"
#include "ui/binding/PointClickEvent.h"
#include "ui/binding/ScriptBinding.h"
#include "ui/script_api/UIHelper.h"
#include "ui/tween/TweenHelper.h"

namespace ui::UIHelper {
namespace {

namespace err = binding_error;
using platform::BaseEventData;
using Ptr = ScriptBinding::Ptr;

// (sender, event data) handlers of the listener components.
EventTriggerListener::VoidDelegate SenderAndData(Ptr rec) {
  return [rec](SceneObject* go, BaseEventData& data) { rec->Call(go, ScriptEventData(&data)); };
}

bool MultiTouch(const platform::Component& c) { return c.GetWorld().GetInput().TouchCount() >= 2; }

template <class T>
T* Live(T* p) {
  return p != nullptr && !p->IsDestroying() ? p : nullptr;
}

void BindPointClick(SceneObject* kObj, const ScriptValue& fn,
                    PointClickEvent::PointerEvent PointClickEvent::*field) {
  if (kObj == nullptr || kObj->IsDestroying()) return;
  PointClickEvent* p = Target<PointClickEvent>(kObj);
  if (p == nullptr) p = kObj->AddComponent<PointClickEvent>();
  Ptr rec = ScriptBinding::Make(fn, kObj);
  InstallReplace(p->*field, [rec] { rec->Call(); });
}

// A button click that passes (kObj[, text]), ignored at two or more touches.
void BindButtonClick(platform::Button& b, Ptr rec, const char* text) {
  platform::Ref<platform::Button> button(&b);
  InstallClearAndAdd(b.OnClick(), [button, rec, text] {
    platform::Button* bt = button.Get();
    if (bt != nullptr && MultiTouch(*bt)) return;
    if (text != nullptr) {
      rec->Call(rec->BoundObject(), std::string(text));
    } else {
      rec->Call(rec->BoundObject());
    }
  });
}

}  // namespace

void RegisterClickEvent(SceneObject* obj, const ScriptValue& fn) {
  if (EventTriggerListener* l = EventTriggerListener::Get(obj))
    InstallReplace(l->onClick, SenderAndData(ScriptBinding::Make(fn, obj, err::kClick)));
}

void RegisterPressedDownEvent(SceneObject* obj, const ScriptValue& fn) {
  if (EventTriggerListener* l = EventTriggerListener::Get(obj))
    InstallReplace(l->onDown, SenderAndData(ScriptBinding::Make(fn, obj, err::kPressedDown)));
}

void RegisterPressedUpEvent(SceneObject* obj, const ScriptValue& fn) {
  if (EventTriggerListener* l = EventTriggerListener::Get(obj))
    InstallReplace(l->onUp, SenderAndData(ScriptBinding::Make(fn, obj, err::kPressedUp)));
}

void RegisterBeginDragEvent(SceneObject* obj, const ScriptValue& fn) {
  DragEventListener* l = DragEventListener::Get(obj);
  if (l == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, obj, err::kBeginDrag);
  InstallReplace(l->onBeginDrag, [rec](SceneObject* go, BaseEventData& data) {
    // The object under the dragged one must receive the drop.
    if (SceneObject* bound = Live(rec->BoundObject())) {
      platform::CanvasGroup* g = Live(Target<platform::CanvasGroup>(bound));
      if (g == nullptr) g = bound->AddComponent<platform::CanvasGroup>();
      g->blocksRaycasts = false;
    }
    rec->Call(go, ScriptEventData(&data));
  });
}

void RegisterDragEvent(SceneObject* obj, const ScriptValue& fn) {
  DragEventListener* l = DragEventListener::Get(obj);
  if (l == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, obj, err::kDrag);
  InstallReplace(l->onDrag, [rec](SceneObject* go, BaseEventData& data) {
    if (auto* p = dynamic_cast<platform::PointerEventData*>(&data); p != nullptr && Live(go))
      DragEventListener::PlaceUnderPointer(*go, *p);
    rec->Call(go, ScriptEventData(&data));
  });
}

void RegisterEndDragEvent(SceneObject* obj, const ScriptValue& fn) {
  DragEventListener* l = DragEventListener::Get(obj);
  if (l == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, obj, err::kEndDrag);
  InstallReplace(l->onEndDrag, [rec](SceneObject* go, BaseEventData& data) {
    if (SceneObject* bound = Live(rec->BoundObject())) {
      if (platform::CanvasGroup* g = Live(Target<platform::CanvasGroup>(bound))) g->Destroy();
    }
    rec->Call(go, ScriptEventData(&data));
  });
}

void RegisterNotDragEvent(SceneObject* obj, const ScriptValue& fn) {
  DragEventListener* l = DragEventListener::Get(obj);
  if (l == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, obj, err::kEndDrag);
  InstallReplace(l->onNotDrag, [rec](SceneObject* go, BaseEventData& data, bool canClick) {
    rec->Call(go, ScriptEventData(&data), canClick);
  });
}

void RegisterDropEvent(SceneObject* obj, const ScriptValue& fn) {
  DragEventListener* l = DragEventListener::Get(obj);
  if (l == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, obj, err::kDrop);
  InstallReplace(l->onDrop, [rec](SceneObject* go, BaseEventData& data) {
    SceneObject* dragged = nullptr;
    if (auto* p = dynamic_cast<platform::PointerEventData*>(&data)) dragged = p->pointerDrag.Get();
    ScriptValue dropFn;
    if (app::UICallback* cb = Live(dragged) != nullptr ? Target<app::UICallback>(dragged) : nullptr)
      dropFn = ScriptValue(cb->DropCallback());
    rec->Call(go, dragged, ScriptEventData(&data), dropFn);
  });
}

void RemoveAllDragEvent(SceneObject* obj) {
  if (DragEventListener* l = DragEventListener::Get(obj)) l->ClearDelegate();
}

void RevertAllDragEvent(SceneObject* obj) {
  if (DragEventListener* l = DragEventListener::Get(obj)) l->RevertDelegate();
}

void SetDragNeedAngle(SceneObject* kObj, bool needAngle) {
  if (DragHelper* h = Target<DragHelper>(kObj)) h->needAngle = needAngle;
}

void RegisterDropCallback(SceneObject* obj, const ScriptValue& fn) {
  if (obj == nullptr || obj->IsDestroying()) return;
  app::UICallback* cb = Target<app::UICallback>(obj);
  if (cb == nullptr) cb = obj->AddComponent<app::UICallback>();
  cb->SetDropCallback(fn.AsFunction());
}

void UnRegisterDropCallback(SceneObject* obj) {
  if (app::UICallback* cb = Target<app::UICallback>(obj)) cb->SetDropCallback({});
}

void RegisterDropdownClickEvent(SceneObject* obj, const ScriptValue& fn) {
  if (CustomDropdown* d = Target<CustomDropdown>(obj))
    InstallReplace(d->onClick, SenderAndData(ScriptBinding::Make(fn, obj, err::kClick)));
}

void SetButtonClickEvent(SceneObject* kObj, const ScriptValue& fn) {
  if (platform::Button* b = Target<platform::Button>(kObj))
    BindButtonClick(*b, ScriptBinding::Make(fn, kObj), nullptr);
}

void SetButtonClickExtensionEvent(SceneObject* kObj, const ScriptValue& fn) {
  platform::Button* b = Target<platform::Button>(kObj);
  if (b == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, kObj);
  BindButtonClick(*b, rec, "OnClick");
  if (platform::PressHoldEvents* ext = Target<platform::PressHoldEvents>(kObj)) {
    InstallClearAndAdd(ext->OnPress(), [rec] { rec->Call(rec->BoundObject(), "OnPress"); });
    InstallClearAndAdd(ext->OnRelease(), [rec] { rec->Call(rec->BoundObject(), "OnRelease"); });
    InstallClearAndAdd(ext->OnHold(), [rec] { rec->Call(rec->BoundObject(), "OnHeld"); });
  }
}

void RemoveButtonClickEvent(SceneObject* kObj) {
  if (platform::Button* b = Target<platform::Button>(kObj)) b->OnClick().RemoveAllListeners();
}

void SetButtonClicked(SceneObject* kObj) {
  if (platform::Button* b = Target<platform::Button>(kObj)) b->OnClick().Invoke();
}

void SetToggleEvent(SceneObject* kObj, const ScriptValue& fn) {
  platform::Toggle* t = Target<platform::Toggle>(kObj);
  if (t == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, kObj);
  InstallClearAndAdd(t->OnValueChanged(),
                     [rec](bool isOn) { rec->Call(isOn, rec->BoundObject()); });
}

void AddDropdownEvent(SceneObject* kObj, const ScriptValue& fn) {
  platform::Dropdown* d = Target<platform::Dropdown>(kObj);
  if (d == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, kObj, {}, d);
  InstallAdd(d->OnValueChanged(), [rec](int index) {
    std::string text;
    if (auto* dd = dynamic_cast<platform::Dropdown*>(rec->Control());
        dd != nullptr && index >= 0 && index < static_cast<int>(dd->Options().size()))
      text = dd->Options()[static_cast<std::size_t>(index)].text;
    rec->Call(index, text);
  });
}

void SetInputEvent(SceneObject* kObj, const ScriptValue& fn) {
  platform::InputField* f = Target<platform::InputField>(kObj);
  if (f == nullptr) return;
  Ptr rec = ScriptBinding::Make(fn, kObj, {}, f);
  InstallClearAndAdd(f->OnEndEdit(), [rec](const std::string& delivered) {
    const std::string text = delivered;
    if (auto* field = dynamic_cast<platform::InputField*>(rec->Control())) {
      std::string shown;
      for (char c : field->GetText()) {
        if (c == ' ') {
          shown += no_breaking_space;
        } else {
          shown += c;
        }
      }
      field->SetText(shown);
    }
    rec->Call(text);
  });
}

void RegistInputEndCallback(SceneObject* kObj, const ScriptValue& fn) {
  if (platform::InputField* f = Target<platform::InputField>(kObj)) {
    Ptr rec = ScriptBinding::Make(fn, kObj, {}, f);
    InstallClearAndAdd(f->OnEndEdit(), [rec](const std::string& s) { rec->Call(s); });
  }
}

void RegisterInputFieldEndEditEvent(SceneObject* kObj, const ScriptValue& fn) {
  if (platform::InputField* f = Target<platform::InputField>(kObj)) {
    Ptr rec = ScriptBinding::Make(fn, kObj, {}, f);
    InstallAdd(f->OnEndEdit(), [rec](const std::string& s) { rec->Call(s); });
  }
}

void RegisterScrollBarEvent(SceneObject* kObj, const ScriptValue& fn) {
  if (platform::Scrollbar* b = Target<platform::Scrollbar>(kObj)) {
    Ptr rec = ScriptBinding::Make(fn, kObj, {}, b);
    InstallAdd(b->OnValueChanged(), [rec](float v) { rec->Call(v); });
  }
}

void RegisterScrollRectEvent(SceneObject* kObj, const ScriptValue& fn) {
  if (platform::ScrollRect* s = Target<platform::ScrollRect>(kObj)) {
    Ptr rec = ScriptBinding::Make(fn, kObj, {}, s);
    InstallClearAndAdd(s->OnValueChanged(), [rec](platform::Vector2 v) { rec->Call(v); });
  }
}

void RegisterPointClickPressEvent(SceneObject* kObj, const ScriptValue& fn) {
  BindPointClick(kObj, fn, &PointClickEvent::onPress);
}
void RegisterPointClickUpEvent(SceneObject* kObj, const ScriptValue& fn) {
  BindPointClick(kObj, fn, &PointClickEvent::onUp);
}
void RegisterPointClickEvent(SceneObject* kObj, const ScriptValue& fn) {
  BindPointClick(kObj, fn, &PointClickEvent::onClick);
}
void RegisterPointClickDragEndEvent(SceneObject* kObj, const ScriptValue& fn) {
  BindPointClick(kObj, fn, &PointClickEvent::onEndDragEvent);
}

void RegistChatBarValueCallBack(SceneObject* kObj, const ScriptValue& fn) {
  if (ChatBarValueCtr* c = Target<ChatBarValueCtr>(kObj)) c->Callback = fn.AsFunction();
}

void InvokeNextFrame(const ScriptValue& func) {
  platform::ScriptFunction f = func.AsFunction();
  TweenHelper::Instance().WaitFrameToDo([f] { CallIfAlive(f); });
}

}  // namespace ui::UIHelper
