// A component pooling clones of one scene-object template, placed in a scene (its first four
// fields come from there, type name "SceneObjectPool"). When created it becomes the shared
// formation-card pool the UI toolkit uses, loads its template and makes Count clones, at once
// or one per frame. Objects handed back are reset, deactivated and kept, up to Count; surplus
// objects are destroyed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace app {

// A component that resets itself when its object goes back into a scene-object pool. The drag
// helper implements it: it clears its drag state and sets needClone and needAngle.
class IPoolRecycleReset {
 public:
  virtual ~IPoolRecycleReset() = default;
  virtual void OnPoolRecyle() = 0;
};

class SceneObjectPool : public platform::Component {
 public:
  struct Settings {
    std::string ResourcePath;
    int Count = 0;
    bool buildAsyn = false;
    platform::SceneObject* targetParent = nullptr;
  };

  explicit SceneObjectPool(Settings kSettings);

  // UIHelper.FormationCardPool: the pool created last, or null.
  static SceneObjectPool* FormationCardPool() { return FormationCardSlot().Get(); }
  // Replaces the shared pool (the script API writes UIHelper.FormationCardPool); null clears it.
  static void SetFormationCardPool(SceneObjectPool* pPool) { FormationCardSlot() = pPool; }
  // Makes "SceneObjectPool" available to templates and scenes:
  // {"type": "SceneObjectPool", "ResourcePath": "...", "Count": n, "buildAsyn": b,
  //  "targetParent": {"$object": "..."}}.
  static void RegisterFactory();
  // An instance of the template under the parent, placed at the parent's origin with unit scale.
  // Null (and an error line) for a missing template or parent.
  static platform::SceneObject* CreatClone(const std::shared_ptr<platform::ObjectTemplate>& kObj,
                                           platform::SceneObject* pParent);

  // The first pooled object, or a new clone when the pool is empty; not activated here.
  platform::SceneObject* Get();
  void Recyle(platform::SceneObject* t);
  // Empties the pool without destroying the objects.
  void Release();

  std::string ResourcePath;
  int Count = 0;
  bool buildAsyn = false;
  platform::Ref<platform::SceneObject> targetParent;
  std::shared_ptr<platform::ObjectTemplate> targetObj;
  bool asynOver = true;
  std::vector<platform::Ref<platform::SceneObject>> mCaching;
  std::vector<platform::Ref<platform::SceneObject>> asynCaching;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  static platform::Ref<SceneObjectPool>& FormationCardSlot();
  platform::Routine AsynBuild();
  bool Holds(const platform::SceneObject* t) const;
};

}  // namespace app
