// Script view of the UI controls, the layout components and the renderers, and the component
// lookup by class name. Colours cross the script API as texts through UIHelper, so the classes
// expose numbers, flags, texts and vectors.
#include "platform_api/render/Renderers.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/script/ScriptApi.h"
#include "platform_api/script/ScriptMath.h"
#include "platform_api/script/ScriptVm.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/CanvasGroup.h"
#include "platform_api/ui/CanvasScaler.h"
#include "platform_api/ui/DiamondChart.h"
#include "platform_api/ui/Dropdown.h"
#include "platform_api/ui/GraphicRaycaster.h"
#include "platform_api/ui/InputField.h"
#include "platform_api/ui/Layout.h"
#include "platform_api/ui/Mask.h"
#include "platform_api/ui/MeshEffects.h"
#include "platform_api/ui/PointerEvents.h"
#include "platform_api/ui/PolygonChart.h"
#include "platform_api/ui/RawImage.h"
#include "platform_api/ui/ScrollRect.h"
#include "platform_api/ui/Slider.h"
#include "platform_api/ui/Text.h"
#include "platform_api/ui/Toggle.h"

namespace platform {
namespace {

// These wrappers take the component as their first argument, and the tables below pass them to
// script::Get, script::Set and script::Method as template arguments. They are the place for
// converting enums to numbers and for refusing numbers that fit no enumerator; the rest forward
// straight to the component, so limits on a value are the component's own business.
std::string TextOf(Text* self) { return self->GetText(); }
void SetTextOf(Text* self, std::string strText) { self->SetText(std::move(strText)); }
int AlignmentOf(Text* self) { return static_cast<int>(self->Alignment()); }
// An index outside 0 to 8 is dropped without an error: 9 or -1 leaves the current alignment as it
// was. Without the test the cast would store a TextAlign that names no alignment. Widen the range
// here if the enum grows.
void SetAlignmentOf(Text* self, int i) {
  if (i >= 0 && i <= 8) self->SetAlignment(static_cast<TextAlign>(i));
}
float PreferredWidthOf(Text* self) { return self->PreferredWidth(); }
float PreferredHeightOf(Text* self) { return self->PreferredHeight(); }

bool RaycastTargetOf(Graphic* self) { return self->RaycastTarget(); }
void SetRaycastTargetOf(Graphic* self, bool b) { self->SetRaycastTarget(b); }
float AlphaOf(Graphic* self) { return self->GetColor().a; }
// Alpha is changed by reading the whole colour, replacing one channel and writing it back, so red,
// green and blue survive. The write goes through SetColor like any other colour change, and the
// number is passed on without clamping.
void SetAlphaOf(Graphic* self, float a) {
  Color c = self->GetColor();
  c.a = a;
  self->SetColor(c);
}

// The enum leaves as its number. There is no setter beside it, so the "type" row below is read
// only for scripts.
int ImageTypeOf(Image* self) { return static_cast<int>(self->Type()); }
void SetNativeSizeOf(Image* self) { self->SetNativeSize(); }
void RawSetNativeSizeOf(RawImage* self) { self->SetNativeSize(); }

// Despite the name this pair works on Selectable, not Button. It is bound once, on the Selectable
// class, and so serves buttons, toggles, sliders, scrollbars, dropdowns and input fields alike.
bool ButtonInteractable(Selectable* self) { return self->Interactable(); }
void SetButtonInteractable(Selectable* self, bool b) { self->SetInteractable(b); }
// Goes through Button::Click, so a click raised by a script follows whatever path that method has;
// nothing is tested here first.
void ClickOf(Button* self) { self->Click(); }

bool IsOnOf(Toggle* self) { return self->IsOn(); }
void SetIsOnOf(Toggle* self, bool b) { self->SetIsOn(b); }
// A plain field, written directly. Setting it to false here does not switch any toggle on by
// itself.
bool AllowSwitchOffOf(ToggleGroup* self) { return self->allowSwitchOff; }
void SetAllowSwitchOffOf(ToggleGroup* self, bool b) { self->allowSwitchOff = b; }
void SetAllTogglesOffOf(ToggleGroup* self) { self->SetAllTogglesOff(); }

// Value and both bounds go through the slider's own methods rather than its fields, so the
// component sees each change. No range is tested here, and the order in which a script sets the
// bounds and the value reaches the slider unchanged.
float SliderValueOf(Slider* self) { return self->Value(); }
void SetSliderValueOf(Slider* self, float f) { self->SetValue(f); }
float SliderMinOf(Slider* self) { return self->MinValue(); }
void SetSliderMinOf(Slider* self, float f) { self->SetMinValue(f); }
float SliderMaxOf(Slider* self) { return self->MaxValue(); }
void SetSliderMaxOf(Slider* self, float f) { self->SetMaxValue(f); }
float BarValueOf(Scrollbar* self) { return self->Value(); }
void SetBarValueOf(Scrollbar* self, float f) { self->SetValue(f); }
float BarSizeOf(Scrollbar* self) { return self->Size(); }
void SetBarSizeOf(Scrollbar* self, float f) { self->SetSize(f); }

// Position and velocity go through methods of the scroll rect, while the two axis flags below are
// bare fields. Both axes travel as one Vector2 here; the next two pairs address a single axis
// each.
Vector2 NormalizedOf(ScrollRect* self) { return self->NormalizedPosition(); }
void SetNormalizedOf(ScrollRect* self, Vector2 v) { self->SetNormalizedPosition(v); }
float HNormOf(ScrollRect* self) { return self->HorizontalNormalizedPosition(); }
void SetHNormOf(ScrollRect* self, float f) { self->SetHorizontalNormalizedPosition(f); }
float VNormOf(ScrollRect* self) { return self->VerticalNormalizedPosition(); }
void SetVNormOf(ScrollRect* self, float f) { self->SetVerticalNormalizedPosition(f); }
// Writing the flag changes nothing but the field: neither the position nor a running velocity is
// touched, so a script that wants the content to halt calls StopMovement as well.
bool HorizontalOf(ScrollRect* self) { return self->horizontal; }
void SetHorizontalOf(ScrollRect* self, bool b) { self->horizontal = b; }
bool VerticalOf(ScrollRect* self) { return self->vertical; }
void SetVerticalOf(ScrollRect* self, bool b) { self->vertical = b; }
Vector2 VelocityOf(ScrollRect* self) { return self->Velocity(); }
void SetVelocityOf(ScrollRect* self, Vector2 v) { self->SetVelocity(v); }
void StopMovementOf(ScrollRect* self) { self->StopMovement(); }

// The index is handed over as it comes, also when it is negative or past the last option;
// Dropdown::SetValue decides what such a value means.
int DropdownValueOf(Dropdown* self) { return self->Value(); }
void SetDropdownValueOf(Dropdown* self, int i) { self->SetValue(i); }
void RefreshShownValueOf(Dropdown* self) { self->RefreshShownValue(); }
void ShowOf(Dropdown* self) { self->Show(); }
void HideOf(Dropdown* self) { self->Hide(); }
// Scripts can empty the option list through this table but are given no row here for adding
// options.
void ClearOptionsOf(Dropdown* self) { self->ClearOptions(); }

std::string InputTextOf(InputField* self) { return self->GetText(); }
void SetInputTextOf(InputField* self, std::string s) { self->SetText(s); }
int CharacterLimitOf(InputField* self) { return self->CharacterLimit(); }
void SetCharacterLimitOf(InputField* self, int n) { self->SetCharacterLimit(n); }
bool IsFocusedOf(InputField* self) { return self->IsFocused(); }

// The group's three settings are public fields, so these writes notify nobody; code that depends
// on them has to read them when it needs them.
float GroupAlphaOf(CanvasGroup* self) { return self->alpha; }
void SetGroupAlphaOf(CanvasGroup* self, float f) { self->alpha = f; }
bool GroupInteractableOf(CanvasGroup* self) { return self->interactable; }
void SetGroupInteractableOf(CanvasGroup* self, bool b) { self->interactable = b; }
bool BlocksRaycastsOf(CanvasGroup* self) { return self->blocksRaycasts; }
void SetBlocksRaycastsOf(CanvasGroup* self, bool b) { self->blocksRaycasts = b; }

// Typed on the common base, so one pair serves both the horizontal and the vertical group.
// GridLayoutGroup is registered under LayoutGroup instead and does not get this "spacing".
float SpacingOf(HorizontalOrVerticalLayoutGroup* self) { return self->spacing; }
void SetSpacingOf(HorizontalOrVerticalLayoutGroup* self, float f) { self->spacing = f; }
bool IgnoreLayoutOf(LayoutElement* self) { return self->ignoreLayout; }
void SetIgnoreLayoutOf(LayoutElement* self, bool b) { self->ignoreLayout = b; }
// Preferred sizes are raw fields and are stored as given, negative numbers included.
float PrefWOf(LayoutElement* self) { return self->preferredWidth; }
void SetPrefWOf(LayoutElement* self, float f) { self->preferredWidth = f; }
float PrefHOf(LayoutElement* self) { return self->preferredHeight; }
void SetPrefHOf(LayoutElement* self, float f) { self->preferredHeight = f; }
int HFitOf(ContentSizeFitter* self) { return static_cast<int>(self->horizontalFit); }
// Numbers 0 to 2 are accepted and any other is ignored: 3 keeps the present fit, where a bare cast
// would put a value into the field that no FitMode case covers. The vertical setter follows the
// same rule.
void SetHFitOf(ContentSizeFitter* self, int i) {
  if (i >= 0 && i <= 2) self->horizontalFit = static_cast<FitMode>(i);
}
int VFitOf(ContentSizeFitter* self) { return static_cast<int>(self->verticalFit); }
void SetVFitOf(ContentSizeFitter* self, int i) {
  if (i >= 0 && i <= 2) self->verticalFit = static_cast<FitMode>(i);
}

// Canvas and Renderer each have their own sortingOrder field, hence two pairs of wrappers for one
// script name. The canvas stores the order independently of overrideSorting: setting one does not
// set the other.
bool OverrideSortingOf(Canvas* self) { return self->overrideSorting; }
void SetOverrideSortingOf(Canvas* self, bool b) { self->overrideSorting = b; }
int SortingOrderOf(Canvas* self) { return self->sortingOrder; }
void SetSortingOrderOf(Canvas* self, int i) { self->sortingOrder = i; }
int RendererOrderOf(Renderer* self) { return self->sortingOrder; }
void SetRendererOrderOf(Renderer* self, int i) { self->sortingOrder = i; }
// IsPlaying is a question put to the system, not a stored flag, so scripts change it through Play
// and Stop.
bool IsPlayingOf(ParticleSystem* self) { return self->IsPlaying(); }
void PlayOf(ParticleSystem* self) { self->Play(); }
void StopOf(ParticleSystem* self) { self->Stop(); }

// A script can read "used" but not assign it; calling Use is the way offered to mark the event.
bool UsedOf(BaseEventData* self) { return self->used; }
void UseOf(BaseEventData* self) { self->Use(); }
int PointerIdOf(PointerEventData* self) { return self->pointerId; }
Vector2 PositionOf(PointerEventData* self) { return self->position; }
Vector2 DeltaOf(PointerEventData* self) { return self->delta; }
Vector2 PressPositionOf(PointerEventData* self) { return self->pressPosition; }
// The event keeps its objects in handles, and Get resolves the handle at each read. Nothing is
// cached on the script side of this wrapper, so two reads may answer differently if the event has
// moved on in between.
SceneObject* PointerDragOf(PointerEventData* self) { return self->pointerDrag.Get(); }
SceneObject* PointerPressOf(PointerEventData* self) { return self->pointerPress.Get(); }
SceneObject* PointerEnterOf(PointerEventData* self) { return self->pointerEnter.Get(); }
Camera* PressCameraOf(PointerEventData* self) { return self->pressEventCamera.Get(); }
bool DraggingOf(PointerEventData* self) { return self->dragging; }
// The hit is copied into an object of its own, owned by the shared pointer. A script may therefore
// keep the result after the event has been changed or is gone, and will go on seeing the hit as it
// was at the time of the read. Each read makes a new copy, so two results are not the same object.
std::shared_ptr<RaycastResult> CurrentRaycastOf(PointerEventData* self) {
  return std::make_shared<RaycastResult>(self->pointerCurrentRaycast);
}
// Reads the copy made above. The copied handle is still resolved at the time of the call, unlike
// the position, depth and order, which are frozen.
SceneObject* HitObjectOf(RaycastResult* self) { return self->gameObject.Get(); }
Vector2 HitPositionOf(RaycastResult* self) { return self->screenPosition; }
int HitDepthOf(RaycastResult* self) { return self->depth; }
int HitSortingOrderOf(RaycastResult* self) { return self->sortingOrder; }

// (self, className) -> component or nil. Raises nothing: a wrong argument answers nil.
int GetComponentByName(lua_State* L) {
  // Works on the Lua stack itself instead of through script::Method, because it must accept any
  // first argument: a value that is no box, or a box without a live object, ends as a null self
  // and so as nil.
  const ScriptBox* box = script::ToBox(L, 1);
  Object* self = box != nullptr ? box->data.LiveObject() : nullptr;
  // The box may hold some other kind of Object; the cast then gives null and the search below is
  // skipped.
  auto* obj = dynamic_cast<SceneObject*>(self);
  size_t n = 0;
  // The type is tested first because lua_tolstring would also accept a number and turn it into a
  // string in place. The length is taken along so that the lookup uses the whole Lua string, even
  // with a zero byte in it.
  const char* name = lua_type(L, 2) == LUA_TSTRING ? lua_tolstring(L, 2, &n) : nullptr;
  const ScriptVm* vm = ScriptVm::FromState(L);
  // Looks the name up among the classes registered with the VM, so it must be spelt as in
  // BindUiControls: "Image" finds the class, while an unregistered name gives null and then nil.
  const ScriptClass* cls =
      vm != nullptr && name != nullptr ? vm->FindClass(std::string(name, n)) : nullptr;
  // All three are needed: a live scene object, a known class and a type test for it. A class
  // registered without isA cannot be matched against components.
  if (obj != nullptr && cls != nullptr && cls->isA != nullptr) {
    // The first match in the order of Components() wins; further components of the same class are
    // not reported. With a Text before an Image, a request for "Image" fails the test on the first
    // and returns the second.
    for (const auto& c : obj->Components()) {
      // Components already being destroyed are passed over, so a replacement standing later in the
      // list can be found in the same frame.
      if (!c->IsDestroying() && cls->isA(c.get())) {
        script::PushObject(L, c.get(), typeid(Component));
        return 1;
      }
    }
  }
  lua_pushnil(L);
  return 1;
}

// In all these tables the row of null pointers marks the end and must stay last. A null third
// column means that no setter is offered for that name.
const ScriptPropertyReg kBaseEventDataProperties[] = {
    {"used", script::Get<&UsedOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kBaseEventDataMethods[] = {
    {"Use", script::Method<&UseOf>},
    {nullptr, nullptr},
};
// Every row is read only: scripts observe the pointer but cannot redirect a press or a drag by
// writing here. "used" and Use come from the BaseEventData registration and are not repeated.
const ScriptPropertyReg kPointerEventDataProperties[] = {
    {"pointerId", script::Get<&PointerIdOf>, nullptr},
    {"position", script::Get<&PositionOf>, nullptr},
    {"delta", script::Get<&DeltaOf>, nullptr},
    {"pressPosition", script::Get<&PressPositionOf>, nullptr},
    {"pointerDrag", script::Get<&PointerDragOf>, nullptr},
    {"pointerPress", script::Get<&PointerPressOf>, nullptr},
    {"pointerEnter", script::Get<&PointerEnterOf>, nullptr},
    {"pressEventCamera", script::Get<&PressCameraOf>, nullptr},
    {"dragging", script::Get<&DraggingOf>, nullptr},
    {"pointerCurrentRaycast", script::Get<&CurrentRaycastOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
// Used for the copies that "pointerCurrentRaycast" hands out.
const ScriptPropertyReg kRaycastResultProperties[] = {
    {"gameObject", script::Get<&HitObjectOf>, nullptr},
    {"screenPosition", script::Get<&HitPositionOf>, nullptr},
    {"depth", script::Get<&HitDepthOf>, nullptr},
    {"sortingOrder", script::Get<&HitSortingOrderOf>, nullptr},
    {nullptr, nullptr, nullptr},
};

// The raw Lua function stands in the table directly, since it reads its own arguments and pushes
// its own result.
const luaL_Reg kSceneObjectMethods[] = {
    {"GetComponent", &GetComponentByName},
    {nullptr, nullptr},
};

// Bound on Graphic and so shared by images, raw images, texts and both charts. Outline and
// TwoColorGradient are registered under Component and have neither row.
const ScriptPropertyReg kGraphicProperties[] = {
    {"raycastTarget", script::Get<&RaycastTargetOf>, script::Set<&SetRaycastTargetOf>},
    {"alpha", script::Get<&AlphaOf>, script::Set<&SetAlphaOf>},
    {nullptr, nullptr, nullptr},
};

// Font size binds the member functions themselves, as no conversion is needed; alignment goes
// through the wrappers for its range test. The preferred sizes are results of the text, so they
// have no setter.
const ScriptPropertyReg kTextProperties[] = {
    {"text", script::Get<&TextOf>, script::Set<&SetTextOf>},
    {"fontSize", script::Get<&Text::FontSize>, script::Set<&Text::SetFontSize>},
    {"alignment", script::Get<&AlignmentOf>, script::Set<&SetAlignmentOf>},
    {"preferredWidth", script::Get<&PreferredWidthOf>, nullptr},
    {"preferredHeight", script::Get<&PreferredHeightOf>, nullptr},
    {nullptr, nullptr, nullptr},
};

const ScriptPropertyReg kImageProperties[] = {
    {"fillAmount", script::Get<&Image::FillAmount>, script::Set<&Image::SetFillAmount>},
    {"type", script::Get<&ImageTypeOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kImageMethods[] = {
    {"SetNativeSize", script::Method<&SetNativeSizeOf>},
    {nullptr, nullptr},
};
// A separate table from Image's, because RawImage derives from Graphic and not from Image; the
// script name of the method is the same.
const luaL_Reg kRawImageMethods[] = {
    {"SetNativeSize", script::Method<&RawSetNativeSizeOf>},
    {nullptr, nullptr},
};

// The rows live on the base class, so the tables of the derived controls list just what they add.
const ScriptPropertyReg kSelectableProperties[] = {
    {"interactable", script::Get<&ButtonInteractable>, script::Set<&SetButtonInteractable>},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kButtonMethods[] = {
    {"Click", script::Method<&ClickOf>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kToggleProperties[] = {
    {"isOn", script::Get<&IsOnOf>, script::Set<&SetIsOnOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kToggleGroupProperties[] = {
    {"allowSwitchOff", script::Get<&AllowSwitchOffOf>, script::Set<&SetAllowSwitchOffOf>},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kToggleGroupMethods[] = {
    {"SetAllTogglesOff", script::Method<&SetAllTogglesOffOf>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kSliderProperties[] = {
    {"value", script::Get<&SliderValueOf>, script::Set<&SetSliderValueOf>},
    {"minValue", script::Get<&SliderMinOf>, script::Set<&SetSliderMinOf>},
    {"maxValue", script::Get<&SliderMaxOf>, script::Set<&SetSliderMaxOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kScrollbarProperties[] = {
    {"value", script::Get<&BarValueOf>, script::Set<&SetBarValueOf>},
    {"size", script::Get<&BarSizeOf>, script::Set<&SetBarSizeOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kScrollRectProperties[] = {
    {"normalizedPosition", script::Get<&NormalizedOf>, script::Set<&SetNormalizedOf>},
    {"horizontalNormalizedPosition", script::Get<&HNormOf>, script::Set<&SetHNormOf>},
    {"verticalNormalizedPosition", script::Get<&VNormOf>, script::Set<&SetVNormOf>},
    {"horizontal", script::Get<&HorizontalOf>, script::Set<&SetHorizontalOf>},
    {"vertical", script::Get<&VerticalOf>, script::Set<&SetVerticalOf>},
    {"velocity", script::Get<&VelocityOf>, script::Set<&SetVelocityOf>},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kScrollRectMethods[] = {
    {"StopMovement", script::Method<&StopMovementOf>},
    {nullptr, nullptr},
};
const ScriptPropertyReg kDropdownProperties[] = {
    {"value", script::Get<&DropdownValueOf>, script::Set<&SetDropdownValueOf>},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kDropdownMethods[] = {
    {"RefreshShownValue", script::Method<&RefreshShownValueOf>},
    {"Show", script::Method<&ShowOf>},
    {"Hide", script::Method<&HideOf>},
    {"ClearOptions", script::Method<&ClearOptionsOf>},
    {nullptr, nullptr},
};
// Focus can be asked for but not set from a script through this table.
const ScriptPropertyReg kInputFieldProperties[] = {
    {"text", script::Get<&InputTextOf>, script::Set<&SetInputTextOf>},
    {"characterLimit", script::Get<&CharacterLimitOf>, script::Set<&SetCharacterLimitOf>},
    {"isFocused", script::Get<&IsFocusedOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kCanvasGroupProperties[] = {
    {"alpha", script::Get<&GroupAlphaOf>, script::Set<&SetGroupAlphaOf>},
    {"interactable", script::Get<&GroupInteractableOf>, script::Set<&SetGroupInteractableOf>},
    {"blocksRaycasts", script::Get<&BlocksRaycastsOf>, script::Set<&SetBlocksRaycastsOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kCanvasProperties[] = {
    {"overrideSorting", script::Get<&OverrideSortingOf>, script::Set<&SetOverrideSortingOf>},
    {"sortingOrder", script::Get<&SortingOrderOf>, script::Set<&SetSortingOrderOf>},
    {nullptr, nullptr, nullptr},
};
// Attached to HorizontalOrVerticalLayoutGroup, from which both concrete groups are registered as
// derived.
const ScriptPropertyReg kHvProperties[] = {
    {"spacing", script::Get<&SpacingOf>, script::Set<&SetSpacingOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kLayoutElementProperties[] = {
    {"ignoreLayout", script::Get<&IgnoreLayoutOf>, script::Set<&SetIgnoreLayoutOf>},
    {"preferredWidth", script::Get<&PrefWOf>, script::Set<&SetPrefWOf>},
    {"preferredHeight", script::Get<&PrefHOf>, script::Set<&SetPrefHOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kFitterProperties[] = {
    {"horizontalFit", script::Get<&HFitOf>, script::Set<&SetHFitOf>},
    {"verticalFit", script::Get<&VFitOf>, script::Set<&SetVFitOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kRendererProperties[] = {
    {"sortingOrder", script::Get<&RendererOrderOf>, script::Set<&SetRendererOrderOf>},
    {nullptr, nullptr, nullptr},
};
const ScriptPropertyReg kParticleProperties[] = {
    {"isPlaying", script::Get<&IsPlayingOf>, nullptr},
    {nullptr, nullptr, nullptr},
};
const luaL_Reg kParticleMethods[] = {
    {"Play", script::Method<&PlayOf>},
    {"Stop", script::Method<&StopOf>},
    {nullptr, nullptr},
};

}  // namespace

// Registers each class with its base as the second template argument. Within this function a base
// comes before the classes derived from it, such as Selectable before Button and LayoutGroup
// before the groups; keep to that when adding one. Object and Component are used as bases but not
// registered here.
void BindUiControls(ScriptVm& vm) {
  // This is what gives scene objects their lookup by class name; the names registered below are
  // the ones it can be asked for.
  vm.RegisterClass<SceneObject, Object>({"SceneObject", kSceneObjectMethods});
  vm.RegisterClass<BaseEventData>(
      {"BaseEventData", kBaseEventDataMethods, kBaseEventDataProperties});
  vm.RegisterClass<PointerEventData, BaseEventData>(
      {"PointerEventData", nullptr, kPointerEventDataProperties});
  vm.RegisterClass<RaycastResult>({"RaycastResult", nullptr, kRaycastResultProperties});
  vm.RegisterClass<Canvas, Component>({"Canvas", nullptr, kCanvasProperties});
  // A class with a name alone still matters: it lets a script find the component through
  // GetComponent and use what its base class offers.
  vm.RegisterClass<CanvasScaler, Component>({"CanvasScaler"});
  vm.RegisterClass<GraphicRaycaster, Component>({"GraphicRaycaster"});
  vm.RegisterClass<CanvasGroup, Component>({"CanvasGroup", nullptr, kCanvasGroupProperties});
  vm.RegisterClass<Mask, Component>({"Mask"});
  vm.RegisterClass<Graphic, Component>({"Graphic", nullptr, kGraphicProperties});
  vm.RegisterClass<Image, Graphic>({"Image", kImageMethods, kImageProperties});
  vm.RegisterClass<RawImage, Graphic>({"RawImage", kRawImageMethods});
  vm.RegisterClass<Text, Graphic>({"Text", nullptr, kTextProperties});
  vm.RegisterClass<PolygonChart, Graphic>({"PolygonChart"});
  vm.RegisterClass<DiamondChart, Graphic>({"DiamondChart"});
  vm.RegisterClass<Outline, Component>({"Outline"});
  vm.RegisterClass<TwoColorGradient, Component>({"TwoColorGradient"});
  vm.RegisterClass<Selectable, Component>({"Selectable", nullptr, kSelectableProperties});
  vm.RegisterClass<Button, Selectable>({"Button", kButtonMethods});
  // Has no table of its own, but stands under Selectable and so carries "interactable".
  vm.RegisterClass<PressHoldEvents, Selectable>({"PressHoldEvents"});
  vm.RegisterClass<Toggle, Selectable>({"Toggle", nullptr, kToggleProperties});
  vm.RegisterClass<ToggleGroup, Component>(
      {"ToggleGroup", kToggleGroupMethods, kToggleGroupProperties});
  vm.RegisterClass<Slider, Selectable>({"Slider", nullptr, kSliderProperties});
  vm.RegisterClass<Scrollbar, Selectable>({"Scrollbar", nullptr, kScrollbarProperties});
  // The scroll rect is a plain Component here, so unlike the scrollbar it has no "interactable".
  vm.RegisterClass<ScrollRect, Component>(
      {"ScrollRect", kScrollRectMethods, kScrollRectProperties});
  vm.RegisterClass<Dropdown, Selectable>({"Dropdown", kDropdownMethods, kDropdownProperties});
  vm.RegisterClass<InputField, Selectable>({"InputField", nullptr, kInputFieldProperties});
  vm.RegisterClass<LayoutElement, Component>({"LayoutElement", nullptr, kLayoutElementProperties});
  vm.RegisterClass<LayoutGroup, Component>({"LayoutGroup"});
  vm.RegisterClass<HorizontalOrVerticalLayoutGroup, LayoutGroup>(
      {"HorizontalOrVerticalLayoutGroup", nullptr, kHvProperties});
  vm.RegisterClass<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>(
      {"HorizontalLayoutGroup"});
  vm.RegisterClass<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>({"VerticalLayoutGroup"});
  vm.RegisterClass<GridLayoutGroup, LayoutGroup>({"GridLayoutGroup"});
  vm.RegisterClass<ContentSizeFitter, Component>({"ContentSizeFitter", nullptr, kFitterProperties});
  vm.RegisterClass<Renderer, Component>({"Renderer", nullptr, kRendererProperties});
  vm.RegisterClass<MeshRenderer, Renderer>({"MeshRenderer"});
  vm.RegisterClass<MeshFilter, Component>({"MeshFilter"});
  // Registered under Component and not under Renderer, so "sortingOrder" is not among a particle
  // system's properties.
  vm.RegisterClass<ParticleSystem, Component>(
      {"ParticleSystem", kParticleMethods, kParticleProperties});
}

}  // namespace platform
