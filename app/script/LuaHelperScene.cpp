// LuaHelper: the object tree, transforms and layout rectangles, screen points on canvases, touch
// input and the physics raycast.
#include <stdexcept>

#include "app/log/AppLog.h"
#include "app/script/LuaHelper.h"
#include "platform_api/env/Device.h"
#include "platform_api/input/Input.h"
#include "platform_api/physics/Physics.h"
#include "platform_api/render/Camera.h"
#include "platform_api/scene/Instantiate.h"
#include "platform_api/scene/LayerTable.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Canvas.h"
#include "platform_api/ui/RectTransform.h"
#include "platform_api/ui/RectTransformUtility.h"

namespace app {

namespace {

// Turns a missing object into an exception whose text names the operation, such as
// "SetDefaultLocalPos: the object is missing". SetDefaultLocalPos and GetUIRootCanvas go through
// it, while the other setters here ignore a null object.
platform::SceneObject& Required(platform::SceneObject* pObj, const char* strOperation) {
  if (pObj == nullptr)
    throw std::runtime_error(std::string(strOperation) + ": the object is missing");
  return *pObj;
}

// The copy below the parent, keeping its world placement first, then at local position 0; null
// with the console error when either is missing.
platform::SceneObject* CloneBelow(platform::SceneObject* kObj, platform::SceneObject* Parent) {
  if (kObj == nullptr) {
    applog::Error("kObj is Null!");
    return nullptr;
  }
  if (Parent == nullptr) {
    applog::Error("Parent is Null!");
    return nullptr;
  }
  // The copy keeps its world placement, so its local rotation and scale may differ from the
  // source's under the new parent. Only the position is reset here; CreatClone and
  // CreatCloneSaveScale each correct what else they need.
  platform::SceneObject* copy = platform::Instantiate(*kObj, Parent, true);
  if (copy != nullptr) copy->GetTransform().SetLocalPosition(platform::Vector3::Zero());
  return copy;
}

}  // namespace

// ---------------------------------------------------------------- object tree

platform::SceneObject* LuaHelper::Find(const std::string& strName) {
  platform::World* world = platform::World::Current();
  return world != nullptr ? world->Find(strName) : nullptr;
}

platform::SceneObject* LuaHelper::FindChild(platform::SceneObject* kObj,
                                            const std::string& strName) {
  return kObj != nullptr ? kObj->Find(strName) : nullptr;
}

// The walk starts at the object itself, so an object that already bears the name is its own
// answer; otherwise the nearest ancestor wins. A null object skips the loop and gives null.
platform::SceneObject* LuaHelper::FindParent(platform::SceneObject* obj, const std::string& name) {
  for (platform::SceneObject* o = obj; o != nullptr; o = o->Parent()) {
    if (o->Name() == name) return o;
  }
  return nullptr;
}

int LuaHelper::GetChildCount(platform::SceneObject* kObj) {
  return kObj != nullptr ? kObj->ChildCount() : 0;
}

platform::SceneObject* LuaHelper::GetChild(platform::SceneObject* kObj, int iChildId) {
  return kObj != nullptr ? kObj->GetChild(iChildId) : nullptr;
}

// An absent child gives nullopt, which stays distinct from a child whose name is empty.
std::optional<std::string> LuaHelper::GetChildName(platform::SceneObject* kObj, int iChildId) {
  platform::SceneObject* child = GetChild(kObj, iChildId);
  if (child == nullptr) return std::nullopt;
  return child->Name();
}

void LuaHelper::DestroyAllChildren(platform::SceneObject* kObj) {
  if (kObj == nullptr) return;
  for (int i = 0; i < kObj->ChildCount(); ++i) kObj->GetChild(i)->Destroy();
}

void LuaHelper::DestroySceneObject(platform::SceneObject* kObj) {
  if (kObj != nullptr) kObj->Destroy();
}

platform::SceneObject* LuaHelper::CreatClone(platform::SceneObject* kObj,
                                             platform::SceneObject* Parent) {
  platform::SceneObject* copy = CloneBelow(kObj, Parent);
  // The scale becomes 1 on every axis whatever the source had; the rotation stays as the cloning
  // left it.
  if (copy != nullptr) copy->GetTransform().SetLocalScale(platform::Vector3::One());
  return copy;
}

platform::SceneObject* LuaHelper::CreatCloneSaveScale(platform::SceneObject* kObj,
                                                      platform::SceneObject* Parent) {
  platform::SceneObject* copy = CloneBelow(kObj, Parent);
  // A null source also ends here, because CloneBelow answers null for it, so kObj can be
  // dereferenced below.
  if (copy == nullptr) return nullptr;
  const platform::Transform& from = kObj->GetTransform();
  copy->GetTransform().SetLocalRotation(from.LocalRotation());
  // Only x and y are taken over and z is forced to 1: a source scale of (2, 3, 5) gives (2, 3, 1).
  copy->GetTransform().SetLocalScale({from.LocalScale().x, from.LocalScale().y, 1.0f});
  return copy;
}

// ---------------------------------------------------------------- transforms and rectangles

void LuaHelper::SetParent(platform::SceneObject* obj, platform::SceneObject* parent) {
  if (obj == nullptr || parent == nullptr) return;
  // Checked before anything moves, so an object refused here stays under its old parent. A null
  // object or parent has already returned silently.
  if (obj->GetComponent<platform::RectTransform>() == nullptr) {
    throw std::runtime_error("SetParent: '" + obj->Name() + "' has no layout rectangle");
  }
  // With false the object keeps its local values instead of its world placement, the opposite of
  // CloneBelow. Zeroing the position afterwards leaves local rotation and scale as they were.
  obj->SetParent(parent, false);
  obj->GetTransform().SetLocalPosition(platform::Vector3::Zero());
}

void LuaHelper::SetDefaultLocalPos(platform::SceneObject* kObj) {
  Required(kObj, "SetDefaultLocalPos").GetTransform().SetLocalPosition(platform::Vector3::Zero());
}

// Writes z as 0 rather than keeping the current depth; SetLocalPositionVector3 is the call that
// sets it.
void LuaHelper::SetLocalPositionVector2(platform::SceneObject* kObj, float x, float y) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalPosition({x, y, 0.0f});
}

void LuaHelper::SetLocalPositionVector3(platform::SceneObject* kObj, float x, float y, float z) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalPosition({x, y, z});
}

void LuaHelper::SetLoaclScale(platform::SceneObject* kObj, float x, float y, float z) {
  if (kObj != nullptr) kObj->GetTransform().SetLocalScale({x, y, z});
}

void LuaHelper::SetSizeDelta(platform::SceneObject* kObj, float w, float h) {
  platform::RectTransform* rect =
      kObj != nullptr ? kObj->GetComponent<platform::RectTransform>() : nullptr;
  if (rect != nullptr) rect->SetSizeDelta({w, h});
}

// Stretches the rectangle over its parent: the anchors end at the parent's opposite corners (0, 0)
// and (1, 1), with the offsets and the anchored position set to zero. An object without a layout
// rectangle is left alone.
void LuaHelper::InitailRectTrans(platform::SceneObject* kObj) {
  platform::RectTransform* rect =
      kObj != nullptr ? kObj->GetComponent<platform::RectTransform>() : nullptr;
  if (rect == nullptr) return;
  rect->SetOffsetMin({0, 0});
  rect->SetOffsetMax({0, 0});
  rect->SetAnchoredPosition3D({0, 0, 0});
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({1, 1});
}

// Asks for the state in the hierarchy, so an object below an inactive parent answers false even
// when its own flag is on.
bool LuaHelper::GetObjActive(platform::SceneObject* kObj) {
  return kObj != nullptr && kObj->ActiveInHierarchy();
}

platform::Vector3 LuaHelper::ScreenPointToLocalPos(platform::Canvas* _canvas,
                                                   platform::Vector3 _screenPoint) {
  platform::RectTransform* rect =
      _canvas != nullptr ? _canvas->GetComponent<platform::RectTransform>() : nullptr;
  platform::Vector2 local;
  // A non-null rect implies a non-null canvas, which makes the WorldCamera call valid. If the
  // canvas, its rectangle or the conversion fails, the screen x and y come back unconverted; z is
  // 0 in both cases.
  if (rect != nullptr &&
      platform::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *rect, {_screenPoint.x, _screenPoint.y}, _canvas->WorldCamera(), local)) {
    return {local.x, local.y, 0.0f};
  }
  return {_screenPoint.x, _screenPoint.y, 0.0f};
}

platform::Canvas* LuaHelper::GetUIRootCanvas(platform::SceneObject* go) {
  return Required(go, "GetUIRootCanvas").GetComponentInParent<platform::Canvas>();
}

// ---------------------------------------------------------------- input

std::shared_ptr<ColliderData> LuaHelper::Raycast(const std::string& strLayerName,
                                                 float /*fDistance*/) {
  // One record is shared by all calls: each call updates and returns the same object, so a script
  // holding an earlier answer sees it change. The early returns below hand it back as the previous
  // call left it. The distance argument is ignored and the ray has no length limit.
  const std::shared_ptr<ColliderData>& record = m_kColliderData;
  platform::World* world = platform::World::Current();
  if (world == nullptr) return record;
  const platform::Input& input = world->GetInput();
  const platform::DevicePlatform ePlatform = world->GetDevice().Platform();
  platform::Vector3 position;
  if (ePlatform == platform::DevicePlatform::Android ||
      ePlatform == platform::DevicePlatform::IOS) {
    if (input.TouchCount() == 0) return record;
    const platform::Touch& touch = input.GetTouch(0);
    position = {touch.position.x, touch.position.y, 0.0f};
    // On a phone the ray is cast in every phase of the first touch, but only the lifting finger
    // counts as a click. The mouse branch gets past its check only on a release of button 0, hence
    // its fixed true.
    record->Clicked = touch.ePhase == platform::TouchPhase::Ended;
  } else {
    if (!input.GetMouseButtonUp(0)) return record;
    position = input.MousePosition();
    record->Clicked = true;
  }
  // An unknown layer (-1) gives layer 31.
  const int iLayer = world->GetLayers().NameToLayer(strLayerName);
  // The & 31 keeps the shift count within 0 to 31, since shifting a 32-bit value further is
  // undefined. Layer 8 gives 1 << 8 = 256, and -1 becomes 0xFFFFFFFF & 31 = 31.
  const std::uint32_t uMask = 1u << (static_cast<std::uint32_t>(iLayer) & 31u);
  std::optional<platform::RaycastHit> hit;
  // Without a main camera hit stays empty, which is then handled like a ray that met nothing.
  if (platform::Camera* camera = platform::Camera::Main(*world)) {
    hit = platform::Physics::Of(*world).Raycast(camera->ScreenPointToRay(position),
                                                platform::Physics::kInfinity, uMask);
  }
  if (hit) {
    record->SetCollider(hit->collider);
  } else {
    // A miss withdraws the click but does not touch the stored collider, so Clicked has to be read
    // before the collider is used.
    record->Clicked = false;
  }
  return record;
}

// Looks at the first touch only; a mouse release, which Raycast accepts off the phones, does not
// count here.
bool LuaHelper::IsClicked() {
  platform::World* world = platform::World::Current();
  if (world == nullptr) return false;
  const platform::Input& input = world->GetInput();
  return input.TouchCount() > 0 && input.GetTouch(0).ePhase == platform::TouchPhase::Ended;
}

}  // namespace app
