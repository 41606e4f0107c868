// Base of every behaviour attached to a scene object. The World calls the hooks:
//   OnCreate       inside AddComponent
//   OnEnable       when the component becomes enabled on an active object (also right after
//                  OnCreate); OnDisable when that ends (disable, deactivate, destroy)
//   OnStart        once, in the frame's start phase, before the first OnUpdate/OnFixedUpdate
//   OnFixedUpdate  per fixed step; OnUpdate / OnLateUpdate once per frame
//   OnDestroy      in the end-of-frame destroy phase, after OnDisable
// plus the application signals (focus, pause, low memory). A hook that throws is logged at
// error level and the frame goes on.
#pragma once

#include "platform_api/core/Object.h"
#include "platform_api/routine/Routine.h"

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

class CloneMap;
class SceneObject;
class Transform;
class World;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& GetObject() const { return *m_pObject; }
  Transform& GetTransform() const;
  World& GetWorld() const;
  const std::string& Name() const;

  // The simple class name, e.g. "LogManager".
  std::string TypeName() const;

  // Lower runs first in every per-frame phase (fixed step, start, update, late update); equal
  // orders keep creation order. 0 by default.
  int ExecutionOrder() const { return m_iExecutionOrder; }
  void SetExecutionOrder(int iOrder);

  bool IsEnabled() const { return m_bEnabled; }
  void SetEnabled(bool bEnabled);
  // Enabled and on an object active in the hierarchy (and not being destroyed).
  bool IsActiveAndEnabled() const { return m_bActiveAndEnabled; }
  bool HasStarted() const { return m_bStarted; }
  // Enabled, on an active object and not being destroyed: may host routines (true already
  // inside OnCreate, before OnEnable).
  bool CanHostRoutines() const;
  // Destroy was called; the component still exists until the end of the frame.
  bool IsDestroying() const { return m_bDestroying; }
  // Deferred: OnDisable/OnDestroy run and the component is removed at the end of the frame.
  // Its routines stop at once.
  void Destroy();

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;

  // Runs the routine's first step now; later steps in the frame phases. The routine belongs to
  // this component and stops when it is disabled, its object deactivated, or either destroyed.
  // Returns 0 (and logs an error) when the component cannot host routines.
  RoutineId StartRoutine(Routine routine, std::string strName = {});
  void StopRoutine(const std::string& strName);  // every routine of that name on this component
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Adds a copy of this component to `kTarget` when its object is cloned (Instantiate); `kMap`
  // gives the copies of the objects of the cloned subtree. The default copies nothing: the
  // clone goes without this component (Instantiate reports that).
  virtual Component* CloneInto(SceneObject& kTarget, const CloneMap& kMap) const;
  // For CloneInto: adds T made from `args` to kTarget with this component's enabled state.
  template <class T, class... Args>
  T* CloneAs(SceneObject& kTarget, Args&&... args) const;

 protected:
  Component() = default;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate(float dt) { (void)dt; }
  virtual void OnLateUpdate(float dt) { (void)dt; }
  virtual void OnFixedUpdate(float dt) { (void)dt; }
  virtual void OnDestroy() {}
  virtual void OnApplicationFocus(bool bFocus) { (void)bFocus; }
  virtual void OnApplicationPause(bool bPause) { (void)bPause; }
  virtual void OnLowMemory() {}

 private:
  friend class SceneObject;
  friend class World;

  SceneObject* m_pObject = nullptr;
  bool m_bEnabled = true;
  bool m_bActiveAndEnabled = false;
  bool m_bCreated = false;
  bool m_bStarted = false;
  bool m_bDestroying = false;
  bool m_bTornDown = false;  // OnDisable/OnDestroy done
  int m_iExecutionOrder = 0;
  std::size_t m_uOrder = static_cast<std::size_t>(-1);  // index in the World's creation order
};

}  // namespace platform

#include "platform_api/scene/SceneObject.h"
