// The World: the running scene and everything the frame loop needs around it (time, input,
// screen, random, folders, preferences, device facts, layers). Step() runs one frame:
//
//   input snapshot -> fixed steps -> OnStart of newcomers -> OnUpdate -> routines waiting on a
//   frame, seconds or an operation -> tween hooks -> OnLateUpdate -> layout hooks -> draw hooks ->
//   post-draw hooks -> end-of-frame routines -> deferred destroys
//
// Within a phase components run in creation order; a component created during a phase first
// runs in that phase of the next frame. Components get fixed steps, updates and late updates
// only after their OnStart. Main thread only.
#pragma once

#include "platform_api/env/Device.h"
#include "platform_api/env/Random.h"
#include "platform_api/env/Screen.h"
#include "platform_api/files/Folders.h"
#include "platform_api/files/Prefs.h"
#include "platform_api/input/Input.h"
#include "platform_api/routine/RoutineScheduler.h"
#include "platform_api/scene/LayerTable.h"
#include "platform_api/scene/SceneObject.h"
#include "platform_api/time/Clock.h"
#include "platform_api/time/FrameTime.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace platform {

enum class FramePhase {
  Idle,  // between frames
  Input,
  FixedStep,
  Start,
  Update,
  Routines,
  Tween,
  LateUpdate,
  Layout,
  Draw,
  PostDraw,
  EndOfFrame,
  Destroy,
};

struct WorldOptions {
  Folders folders;
  std::shared_ptr<Clock> clock;             // null: the system clock
  std::shared_ptr<Device> device;           // null: the desktop device
  std::optional<std::uint32_t> randomSeed;  // none: seeded from the clock
  int iScreenWidth = 1280;
  int iScreenHeight = 720;
  double dFixedStep = 1.0 / 60.0;
};

class World final : private RoutineScheduler::FrameSource {
 public:
  using HookId = std::uint64_t;

  explicit World(WorldOptions options = {});
  ~World() override;
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The most recently created World still alive (engine-wide services reach the scene here).
  static World* Current();

  // --- objects ---
  // A new active object, last child of `parent` (null: last root object).
  SceneObject* CreateObject(std::string strName, SceneObject* pParent = nullptr);
  int RootCount() const { return static_cast<int>(m_kRoots.size()); }
  SceneObject* GetRoot(int i) const;
  // By name, or by path "a/b/c" ("/a/b" starts at a root object), over active objects only.
  SceneObject* Find(std::string_view nameOrPath) const;
  SceneObject* FindWithTag(std::string_view tag) const;  // first active object with the tag
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  // Marks every root object not kept across scene loads for destruction (deferred).
  void UnloadScene();

  // --- frame loop ---
  void Step(double dUnscaledSeconds);
  FramePhase Phase() const { return m_ePhase; }
  bool InFrame() const { return m_ePhase != FramePhase::Idle; }
  // Hooks for the engine parts that sit between the component phases: Input hooks run at the
  // start of the frame right after the input snapshot (where asynchronous operations complete),
  // then tweens, layout, drawing. Only Input, Tween, Layout, Draw and PostDraw take hooks; they
  // run in registration order.
  HookId AddFrameHook(FramePhase ePhase, std::function<void()> fn);
  void RemoveFrameHook(HookId id);

  // --- application signals, handed to every active and enabled component ---
  void SetApplicationFocus(bool bFocus);
  void SetApplicationPause(bool bPause);
  void SignalLowMemory();
  // Asks the application to quit: the frame driver stops after the current frame.
  void Quit();
  bool QuitRequested() const { return m_bQuitRequested; }
  void SetQuitHandler(std::function<void()> fn) { m_kQuitHandler = std::move(fn); }

  // --- services ---
  FrameTime& GetTime() { return m_kTime; }
  const FrameTime& GetTime() const { return m_kTime; }
  Input& GetInput() { return m_kInput; }
  Screen& GetScreen() { return m_kScreen; }
  Random& GetRandom() { return m_kRandom; }
  LayerTable& GetLayers() { return m_kLayers; }
  Device& GetDevice() { return *m_pDevice; }
  const platform::Clock& GetClock() const { return *m_pClock; }
  const Folders& GetFolders() const { return m_kFolders; }
  // New folders; the preferences are read again from the new persistent folder on next use.
  void SetFolders(Folders folders);
  // The preferences file in the persistent folder, loaded on first use.
  Prefs& GetPrefs();
  RoutineScheduler& Routines() { return m_kRoutines; }

  // A per-World service of the engine parts built on the core (assets, scenes, web requests):
  // made on first use as T(World&), destroyed with the World after its objects, the newest
  // first.
  template <class T>
  T& Service() {
    for (auto& s : m_kServices) {
      if (s.type == std::type_index(typeid(T))) return *static_cast<T*>(s.ptr.get());
    }
    auto ptr = std::make_shared<T>(*this);
    T& ref = *ptr;
    m_kServices.push_back({std::type_index(typeid(T)), std::move(ptr)});
    return ref;
  }

  std::size_t ComponentCount() const;

 private:
  friend class SceneObject;
  friend class Component;

  // RoutineScheduler::FrameSource
  std::int64_t FrameCount() const override { return m_kTime.FrameCount(); }
  bool EndOfFramePending() const override;
  double GameTime() const override { return m_kTime.GameTime(); }

  void RegisterComponent(Component& c);
  void UnregisterComponent(Component& c);
  void UpdateComponentState(Component& c);
  void MarkDestroy(SceneObject& o);
  void MarkDestroy(Component& c);
  void ProcessDestroys();
  void TearDownSubtree(SceneObject& o);
  void TearDown(Component& c);
  std::unique_ptr<SceneObject> Detach(SceneObject& o);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& o);
  void CompactComponents();
  void RunHooks(FramePhase ePhase);
  template <class F>
  void ForEachRunnable(F&& fn);
  // Calls fn(component) for the first n registered components in execution order.
  template <class F>
  void ForEachInOrder(std::size_t n, F&& fn);
  // Runs a component hook; what it throws is logged and the frame goes on.
  template <class F>
  void Invoke(Component& c, const char* hook, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportHookFailure(c, hook, e.what());
    } catch (...) {
      ReportHookFailure(c, hook, "unknown exception");
    }
  }
  void ReportHookFailure(Component& c, const char* hook, const char* what);

  WorldOptions m_kOptions;
  std::shared_ptr<platform::Clock> m_pClock;
  std::shared_ptr<Device> m_pDevice;
  Folders m_kFolders;
  std::unique_ptr<Prefs> m_pPrefs;
  FrameTime m_kTime;
  Input m_kInput;
  Screen m_kScreen;
  Random m_kRandom;
  LayerTable m_kLayers;
  RoutineScheduler m_kRoutines;

  std::vector<std::unique_ptr<SceneObject>> m_kRoots;
  std::vector<Component*> m_kComponents;  // creation order; null where removed
  bool m_bComponentsDirty = false;
  bool m_bExecutionOrders = false;  // some component has a non-zero execution order
  int m_iIterating = 0;

  struct PendingDestroy {
    Ref<SceneObject> object;
    Ref<Component> component;
  };
  std::vector<PendingDestroy> m_kPendingDestroy;

  struct Hook {
    HookId id;
    FramePhase ePhase;
    std::function<void()> fn;
  };
  std::vector<Hook> m_kHooks;
  HookId m_uNextHook = 1;

  FramePhase m_ePhase = FramePhase::Idle;
  bool m_bQuitRequested = false;
  std::function<void()> m_kQuitHandler;
  World* m_pPrevious = nullptr;

  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> ptr;
  };
  std::vector<ServiceSlot> m_kServices;
};

}  // namespace platform
