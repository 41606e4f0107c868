/*
 * Implements the scene tree: each object owns its children and components and points back to its
 * parent, while the World holds the roots. Reparenting and sibling moves shift the owning pointer
 * between or within these lists, so objects keep their address. Changes to active state run down
 * the subtree and let the World re-evaluate each component, which is where enable and disable
 * hooks come from. Destruction is only requested here and carried out by the World.
 */
#include "platform_api/scene/SceneObject.h"

#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

#include <algorithm>

namespace platform {
namespace {

// Splits "a/b/c" into its non-empty parts.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Equality is allowed so that a trailing slash ends cleanly: in "a//b/" the empty parts at 2 and
  // 5 fail the length test, leaving "a" and "b".
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// Finds the local scale that gives a world scale under a parent, per axis: world 6 under parent 2
// gives 3. A parent axis of 0 cannot be divided by, so that axis takes the fallback.
Vector3 DivideScale(Vector3 world, Vector3 parent, Vector3 fallback) {
  return {parent.x != 0.0f ? world.x / parent.x : fallback.x,
          parent.y != 0.0f ? world.y / parent.y : fallback.y,
          parent.z != 0.0f ? world.z / parent.z : fallback.z};
}

}  // namespace

SceneObject::SceneObject(World& world, std::string strName)
    : m_rWorld(world), m_strName(std::move(strName)) {}

SceneObject::~SceneObject() {
  // Children and components go with their object; components unregister themselves.
  m_kChildren.clear();
  // Cleared in the body, while this object is still whole, because each component's destructor
  // reaches the World through it.
  m_kComponents.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->m_pParent) {
    if (!o->m_bActiveSelf) return false;
  }
  return true;
}

void SceneObject::SetActive(bool bActive) {
  if (m_bActiveSelf == bActive) return;
  m_bActiveSelf = bActive;
  RefreshActiveState();
}

void SceneObject::RefreshActiveState() {
  // Loops by index because the hooks may add components or children, and growth of the vector
  // would invalidate iterators.
  for (std::size_t i = 0; i < m_kComponents.size(); ++i) {
    m_rWorld.UpdateComponentState(*m_kComponents[i]);
  }
  for (std::size_t i = 0; i < m_kChildren.size(); ++i) m_kChildren[i]->RefreshActiveState();
}

void SceneObject::Destroy() { m_rWorld.MarkDestroy(*this); }

SceneObject* SceneObject::GetChild(int i) const {
  if (i < 0 || i >= ChildCount()) return nullptr;
  return m_kChildren[static_cast<std::size_t>(i)].get();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o != nullptr; o = o->m_pParent) {
    if (o == &ancestor) return true;
  }
  return false;
}

bool SceneObject::SetParent(SceneObject* pParent, bool bKeepWorld) {
  if (pParent == m_pParent) return true;
  // IsChildOf counts the object itself, so this also refuses making an object its own parent. A
  // cycle would make the upward walks endless.
  if (pParent != nullptr && (&pParent->m_rWorld != &m_rWorld || pParent->IsChildOf(*this))) {
    Console::LogError("Cannot make '" + pParent->Name() + "' the parent of '" + m_strName +
                      "': it lies in its subtree or in another world");
    return false;
  }
  // World placement and active state depend on the parent chain, so they are read before the link
  // changes.
  const Vector3 worldPos = m_kTransform.Position();
  const Quaternion worldRot = m_kTransform.Rotation();
  const Vector3 worldScale = m_kTransform.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  // self holds the ownership between the two lists; the object must be handed on to one of them or
  // it would be destroyed.
  std::unique_ptr<SceneObject> self = m_rWorld.Detach(*this);
  m_pParent = pParent;
  if (pParent != nullptr) {
    pParent->m_kChildren.push_back(std::move(self));
  } else {
    m_rWorld.m_kRoots.push_back(std::move(self));
  }

  if (bKeepWorld) {
    if (pParent == nullptr) {
      m_kTransform.SetLocalPosition(worldPos);
      m_kTransform.SetLocalRotation(worldRot);
      m_kTransform.SetLocalScale(worldScale);
    } else {
      const Transform& p = pParent->GetTransform();
      m_kTransform.SetLocalPosition(p.InverseTransformPoint(worldPos));
      m_kTransform.SetLocalRotation(p.Rotation().Inverse() * worldRot);
      m_kTransform.SetLocalScale(
          DivideScale(worldScale, p.LossyScale(), m_kTransform.LocalScale()));
    }
  }
  // Hooks run only if the move changed the effective state, for example from an active parent to
  // an inactive one, and only after the placement is final.
  if (wasActive != ActiveInHierarchy()) RefreshActiveState();
  return true;
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = m_rWorld.SiblingsOf(const_cast<SceneObject&>(*this));
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return 0;
}

void SceneObject::SetSiblingIndex(int iIndex) {
  auto& siblings = m_rWorld.SiblingsOf(*this);
  const int from = SiblingIndex();
  const int last = static_cast<int>(siblings.size()) - 1;
  // The list contains this object, so last is at least 0 and the clamp range is valid; with four
  // siblings an index of 9 becomes 3.
  const int to = std::clamp(iIndex, 0, last);
  if (from == to) return;
  auto moved = std::move(siblings[static_cast<std::size_t>(from)]);
  siblings.erase(siblings.begin() + from);
  // The index is the final position, with no correction for the removal: moving A to 2 in A B C D
  // leaves B C D, then gives B C A D.
  siblings.insert(siblings.begin() + to, std::move(moved));
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(static_cast<int>(m_rWorld.SiblingsOf(*this).size()) - 1);
}

SceneObject* SceneObject::Find(std::string_view path) const {
  const auto parts = SplitPath(path);
  if (parts.empty()) return nullptr;
  const SceneObject* o = this;
  // Each part looks only at direct children and takes the first match, with no going back: if two
  // children are named "a" and only the second has a "b", "a/b" gives null.
  for (std::string_view part : parts) {
    o = o->FindChild(part);
    if (o == nullptr) return nullptr;
  }
  return const_cast<SceneObject*>(o);
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : m_kChildren) {
    if (child->m_strName == name) return child.get();
  }
  return nullptr;
}

void SceneObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.m_pObject = this;
  m_kComponents.push_back(std::move(component));
  // The owner is set and the component registered before OnCreate, so the hook can already use
  // GetWorld, its object and routines.
  m_rWorld.RegisterComponent(c);
  // A component added to an object that is being destroyed shares its fate, and CanHostRoutines
  // refuses it routines.
  if (m_bDestroying) c.m_bDestroying = true;
  c.m_bCreated = true;
  m_rWorld.Invoke(c, "OnCreate", [&] { c.OnCreate(); });
  // Comes after OnCreate so that OnEnable cannot run first.
  m_rWorld.UpdateComponentState(c);
}

void SceneObject::RemoveComponent(Component* pComponent) {
  if (pComponent == nullptr || pComponent->m_pObject != this) return;
  // Only marks it; the component stays in m_kComponents until the World removes it.
  pComponent->Destroy();
}

}  // namespace platform
