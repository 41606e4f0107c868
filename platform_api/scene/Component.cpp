/*
 * Forwards a component's requests to its scene object and World, which do the work. Enabling
 * changes a flag and lets the World react, destroying only marks, and routine calls go to the
 * World's scheduler with this component as host. Nearly all of it needs m_pObject, which
 * SceneObject::AttachComponent sets.
 */
#include "platform_api/scene/Component.h"

#include "platform_api/core/TypeName.h"
#include "platform_api/scene/World.h"

#include <typeinfo>

namespace platform {

Component::~Component() {
  // A component that was never attached has no World to leave.
  if (m_pObject != nullptr) m_pObject->GetWorld().UnregisterComponent(*this);
}

Component* Component::CloneInto(SceneObject&, const CloneMap&) const { return nullptr; }

Transform& Component::GetTransform() const { return m_pObject->GetTransform(); }

World& Component::GetWorld() const { return m_pObject->GetWorld(); }

const std::string& Component::Name() const { return m_pObject->Name(); }

// typeid on the object gives the most derived class, not Component.
std::string Component::TypeName() const { return SimpleTypeName(typeid(*this)); }

bool Component::CanHostRoutines() const {
  return m_bEnabled && !m_bDestroying && !m_bTornDown && m_pObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool bEnabled) {
  // Setting the same value again returns early, so the World is told of real changes only.
  if (m_bEnabled == bEnabled) return;
  m_bEnabled = bEnabled;
  GetWorld().UpdateComponentState(*this);
}

void Component::Destroy() { GetWorld().MarkDestroy(*this); }

RoutineId Component::StartRoutine(Routine routine, std::string strName) {
  return GetWorld().m_kRoutines.Start(*this, std::move(routine), std::move(strName));
}

void Component::StopRoutine(const std::string& strName) {
  GetWorld().m_kRoutines.StopByName(*this, strName);
}

void Component::StopRoutine(RoutineId id) {
  // Only this component's routine of that id.
  RoutineScheduler& r = GetWorld().m_kRoutines;
  // HostOf gives null for an ended or unknown id, so those are ignored just like another
  // component's routine.
  if (r.HostOf(id) == this) r.Stop(id);
}

void Component::StopAllRoutines() { GetWorld().m_kRoutines.StopAllOf(*this); }

void Component::SetExecutionOrder(int iOrder) {
  m_iExecutionOrder = iOrder;
  // Returning to order 0 does not lower the flag here, as other components may still have an
  // order.
  if (iOrder != 0) GetWorld().m_bExecutionOrders = true;
}

}  // namespace platform
