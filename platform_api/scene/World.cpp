/*
 * Runs the frame loop and the lifetime of objects and components. Objects are owned through
 * m_kRoots and their child lists, while m_kComponents is a flat, non-owning list that the phases
 * walk by index. Removing a component only nulls its slot, and the list is compacted once
 * m_iIterating is back at zero, so indexes hold during a walk. Destruction has two steps:
 * MarkDestroy flags and queues, then ProcessDestroys runs the hooks and frees the memory at the
 * end of the frame.
 */
#include "platform_api/scene/World.h"

#include "platform_api/core/MainThread.h"
#include "platform_api/log/Console.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {

World* g_pCurrent = nullptr;

// Empty parts are dropped: "/a//b/" gives "a" and "b", and "/" gives nothing. The parts are views
// into `path`, so its characters must outlive them.
std::vector<std::string_view> PathParts(std::string_view path) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

SceneObject* ActiveChild(const SceneObject& o, std::string_view name) {
  for (int i = 0; i < o.ChildCount(); ++i) {
    SceneObject* c = o.GetChild(i);
    if (c->ActiveSelf() && c->Name() == name) return c;
  }
  return nullptr;
}

// Follows parts[from..] below `o` through active children.
SceneObject* FollowActive(SceneObject* o, const std::vector<std::string_view>& parts,
                          std::size_t from) {
  // Takes the first active match on each level and does not go back to try a later sibling of the
  // same name. Ends with null as soon as a part has no match.
  for (std::size_t i = from; i < parts.size() && o != nullptr; ++i) o = ActiveChild(*o, parts[i]);
  return o;
}

// Pre-order over active objects; stops when `fn` returns true.
template <class F>
bool VisitActive(SceneObject& o, F& fn) {
  // An inactive object cuts off its whole subtree, so starting from a root, the own flag of each
  // node is enough to tell what is active.
  if (!o.ActiveSelf()) return false;
  if (fn(o)) return true;
  for (int i = 0; i < o.ChildCount(); ++i) {
    if (VisitActive(*o.GetChild(i), fn)) return true;
  }
  return false;
}

}  // namespace

World::World(WorldOptions options)
    : m_kOptions(std::move(options)),
      m_pClock(m_kOptions.clock ? m_kOptions.clock : std::make_shared<SystemClock>()),
      m_pDevice(m_kOptions.device ? m_kOptions.device : std::make_shared<DesktopDevice>()),
      m_kFolders(m_kOptions.folders),
      m_kTime(*m_pClock),
      m_kScreen(m_kOptions.iScreenWidth, m_kOptions.iScreenHeight),
      m_kRandom(m_kOptions.randomSeed ? *m_kOptions.randomSeed
                                      : static_cast<std::uint32_t>(m_pClock->MonotonicTicks())),
      m_kRoutines(*this) {
  m_kTime.SetFixedStep(m_kOptions.dFixedStep);
  MarkMainThread();
  // Remembers the World that was current, so the destructor can hand the place back when this one
  // is still the current one.
  m_pPrevious = g_pCurrent;
  g_pCurrent = this;
}

World::~World() {
  m_kRoutines.StopAll();
  // Every object goes through the regular destroy path, so OnDisable/OnDestroy run. Hooks that
  // keep creating objects cannot hold the teardown up: after a few rounds the rest is freed.
  for (int round = 0; round < 8 && !m_kRoots.empty(); ++round) {
    // Objects that are already marked return at once here; their queue entries from the earlier
    // mark are still processed below.
    for (auto& root : m_kRoots) MarkDestroy(*root);
    ProcessDestroys();
    m_kRoutines.StopAll();
  }
  // Frees what the rounds left over. Objects go before the services, so a service still exists
  // while the last objects are destroyed.
  m_kRoots.clear();
  while (!m_kServices.empty()) m_kServices.pop_back();
  if (g_pCurrent == this) g_pCurrent = m_pPrevious;
}

World* World::Current() { return g_pCurrent; }

// ---------------------------------------------------------------- objects

SceneObject* World::CreateObject(std::string strName, SceneObject* pParent) {
  if (pParent != nullptr && &pParent->GetWorld() != this) {
    Console::LogError("CreateObject: parent '" + pParent->Name() + "' belongs to another world");
    // A foreign parent does not make the call fail: the object is still created, as a root of this
    // World.
    pParent = nullptr;
  }
  std::unique_ptr<SceneObject> o(new SceneObject(*this, std::move(strName)));
  SceneObject* raw = o.get();
  raw->m_pParent = pParent;
  // Without this the newcomer would pass as alive until its parent is freed.
  if (pParent != nullptr && pParent->m_bDestroying) MarkDestroy(*raw);  // goes with its parent
  if (pParent != nullptr) {
    pParent->m_kChildren.push_back(std::move(o));
  } else {
    m_kRoots.push_back(std::move(o));
  }
  return raw;
}

SceneObject* World::GetRoot(int i) const {
  if (i < 0 || i >= RootCount()) return nullptr;
  return m_kRoots[static_cast<std::size_t>(i)].get();
}

SceneObject* World::Find(std::string_view nameOrPath) const {
  // A plain name without a slash matches at any depth, and the first hit in depth-first order
  // wins.
  if (nameOrPath.find('/') == std::string_view::npos) {
    SceneObject* found = nullptr;
    auto match = [&](SceneObject& o) {
      if (o.Name() != nameOrPath) return false;
      found = &o;
      return true;
    };
    for (const auto& root : m_kRoots) {
      if (VisitActive(*root, match)) break;
    }
    return found;
  }
  const bool fromRoot = nameOrPath.front() == '/';
  const auto parts = PathParts(nameOrPath);
  // A path made of slashes only, such as "/", names no object.
  if (parts.empty()) return nullptr;
  if (fromRoot) {
    for (const auto& root : m_kRoots) {
      if (root->ActiveSelf() && root->Name() == parts[0]) {
        // Roots may share a name, so when the rest of the path fails under one, the next root with
        // that name is tried.
        if (SceneObject* o = FollowActive(root.get(), parts, 1)) return o;
      }
    }
    return nullptr;
  }
  SceneObject* found = nullptr;
  auto match = [&](SceneObject& o) {
    if (o.Name() != parts[0]) return false;
    found = FollowActive(&o, parts, 1);
    // False keeps the walk going: for "b/c", a first "b" without a child "c" is passed over and a
    // later "b" can still match.
    return found != nullptr;
  };
  for (const auto& root : m_kRoots) {
    if (VisitActive(*root, match)) break;
  }
  return found;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  SceneObject* found = nullptr;
  auto match = [&](SceneObject& o) {
    if (o.Tag() != tag) return false;
    found = &o;
    return true;
  };
  for (const auto& root : m_kRoots) {
    if (VisitActive(*root, match)) break;
  }
  return found;
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  auto match = [&](SceneObject& o) {
    if (o.Tag() == tag) out.push_back(&o);
    // Never stops the walk, so all matches are collected, parents before their children.
    return false;
  };
  for (const auto& root : m_kRoots) VisitActive(*root, match);
  return out;
}

void World::UnloadScene() {
  for (std::size_t i = 0; i < m_kRoots.size(); ++i) {
    // Marking only flags and queues, so m_kRoots does not change under this loop. Children follow
    // their root whatever their own keep flag says.
    if (!m_kRoots[i]->IsKeptOnLoad()) MarkDestroy(*m_kRoots[i]);
  }
}

std::vector<std::unique_ptr<SceneObject>>& World::SiblingsOf(SceneObject& o) {
  return o.m_pParent != nullptr ? o.m_pParent->m_kChildren : m_kRoots;
}

// Hands ownership to the caller. `o` must be in the list its parent pointer selects. The pointer
// is moved out before the erase, because erasing a filled slot would delete the object.
std::unique_ptr<SceneObject> World::Detach(SceneObject& o) {
  auto& siblings = SiblingsOf(o);
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &o; });
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  o.m_pParent = nullptr;
  return owned;
}

// ---------------------------------------------------------------- components

void World::RegisterComponent(Component& c) {
  // The order number is the component's slot index, which lets UnregisterComponent find it without
  // a search.
  c.m_uOrder = m_kComponents.size();
  m_kComponents.push_back(&c);
}

void World::UnregisterComponent(Component& c) {
  // The slot must still hold this component. After a first call the order is the largest size_t,
  // so a second call leaves the list alone.
  if (c.m_uOrder < m_kComponents.size() && m_kComponents[c.m_uOrder] == &c) {
    m_kComponents[c.m_uOrder] = nullptr;
    m_bComponentsDirty = true;
  }
  m_kRoutines.StopAllOf(c);
  c.m_uOrder = static_cast<std::size_t>(-1);
}

void World::CompactComponents() {
  // Waits while any walk is running, because walks hold slot indexes that compaction would shift.
  if (!m_bComponentsDirty || m_iIterating != 0) return;
  std::erase(m_kComponents, nullptr);
  // Example: slots A, null, C become A, C, and the order of C drops from 2 to 1. Creation order is
  // kept.
  for (std::size_t i = 0; i < m_kComponents.size(); ++i) m_kComponents[i]->m_uOrder = i;
  m_bComponentsDirty = false;
}

std::size_t World::ComponentCount() const {
  return static_cast<std::size_t>(std::count_if(m_kComponents.begin(), m_kComponents.end(),
                                                [](Component* c) { return c != nullptr; }));
}

void World::UpdateComponentState(Component& c) {
  // The single rule for being active: created, enabled, not on its way out, and on an object
  // active in the hierarchy.
  const bool want = c.m_bCreated && c.m_bEnabled && !c.m_bDestroying && !c.m_bTornDown &&
                    c.m_pObject->ActiveInHierarchy();
  if (want == c.m_bActiveAndEnabled) return;
  // Stored before the hook runs, so a nested call from inside the hook compares against the new
  // state and does not fire the same hook again.
  c.m_bActiveAndEnabled = want;
  if (want) {
    Invoke(c, "OnEnable", [&] { c.OnEnable(); });
  } else {
    m_kRoutines.StopAllOf(c);
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
  }
}

void World::ReportHookFailure(Component& c, const char* hook, const char* what) {
  // For type Door and hook OnUpdate the log reads "Door.OnUpdate threw: ...", with the component's
  // name in the location text.
  const std::string where = c.TypeName() + "." + hook;
  Console::LogException(where + " threw: " + what, "at " + where + " on '" + c.Name() + "'");
}

// ---------------------------------------------------------------- destroy

void World::MarkDestroy(SceneObject& o) {
  if (o.m_bDestroying) return;
  // The whole subtree is going: nothing in it runs again, its routines stop now. Every node is
  // queued (parents first), so one moved out of the subtree before the end of the frame still
  // goes; the others are gone with their parent by the time their turn comes.
  struct Mark {
    static void Node(World& w, SceneObject& n) {
      n.m_bDestroying = true;
      // A child that was marked earlier is queued a second time here; once it is freed, the later
      // entry finds nothing to do.
      w.m_kPendingDestroy.push_back({Ref<SceneObject>(&n), {}});
      for (const auto& c : n.m_kComponents) {
        c->m_bDestroying = true;
        w.m_kRoutines.StopAllOf(*c);
      }
      for (const auto& child : n.m_kChildren) Node(w, *child);
    }
  };
  Mark::Node(*this, o);
}

void World::MarkDestroy(Component& c) {
  // Also true when the owning object was marked, in which case the component goes with it and
  // needs no entry of its own.
  if (c.m_bDestroying) return;
  c.m_bDestroying = true;
  m_kRoutines.StopAllOf(c);
  m_kPendingDestroy.push_back({{}, Ref<Component>(&c)});
}

void World::TearDown(Component& c) {
  if (c.m_bTornDown) return;
  c.m_bDestroying = true;
  m_kRoutines.StopAllOf(c);
  if (c.m_bActiveAndEnabled) {
    // Cleared before the hook, so OnDisable runs once even if the hook leads back here.
    c.m_bActiveAndEnabled = false;
    Invoke(c, "OnDisable", [&] { c.OnDisable(); });
  }
  // Set before OnDestroy, so a nested teardown returns early and UpdateComponentState can no
  // longer enable the component. OnDestroy is only run for components that were created.
  c.m_bTornDown = true;
  if (c.m_bCreated) Invoke(c, "OnDestroy", [&] { c.OnDestroy(); });
  // Stops routines that the two hooks may have started.
  m_kRoutines.StopAllOf(c);
}

void World::TearDownSubtree(SceneObject& o) {
  o.m_bDestroying = true;
  // By index: hooks may add components or children to the dying object; they go with it.
  for (std::size_t i = 0; i < o.m_kComponents.size(); ++i) TearDown(*o.m_kComponents[i]);
  // An object's own components are torn down before those of its children.
  for (std::size_t i = 0; i < o.m_kChildren.size(); ++i) TearDownSubtree(*o.m_kChildren[i]);
}

void World::ProcessDestroys() {
  while (!m_kPendingDestroy.empty()) {
    // Hooks may queue further destroys while the batch runs. They land in the emptied member list
    // and are handled by the next round of the outer loop, still in this call.
    auto batch = std::move(m_kPendingDestroy);
    m_kPendingDestroy.clear();
    for (const PendingDestroy& p : batch) {
      if (SceneObject* o = p.object.Get()) {
        // Hooks run while the object is still attached, so they can reach its parent and siblings.
        // It is detached afterwards, then freed.
        TearDownSubtree(*o);
        std::unique_ptr<SceneObject> owned = Detach(*o);
        owned.reset();
      } else if (Component* c = p.component.Get()) {
        TearDown(*c);
        SceneObject& owner = *c->m_pObject;
        // Searched only after the teardown, since hooks may have changed the component list.
        auto it = std::find_if(owner.m_kComponents.begin(), owner.m_kComponents.end(),
                               [&](const auto& q) { return q.get() == c; });
        if (it != owner.m_kComponents.end()) {
          // Moved out first, so the destructor runs when the owner's list no longer contains the
          // component.
          std::unique_ptr<Component> owned = std::move(*it);
          owner.m_kComponents.erase(it);
          owned.reset();
        }
      }
    }
  }
  CompactComponents();
}

// ---------------------------------------------------------------- frame loop

bool World::EndOfFramePending() const {
  // Tells the routine scheduler whether this frame's end-of-frame run is still ahead.
  switch (m_ePhase) {
    case FramePhase::Idle:
    case FramePhase::EndOfFrame:
    case FramePhase::Destroy:
      return false;
    default:
      return true;
  }
}

template <class F>
void World::ForEachInOrder(std::size_t n, F&& fn) {
  // Without custom execution orders, slot order is the answer and the sort is saved.
  if (!m_bExecutionOrders) {
    for (std::size_t i = 0; i < n; ++i) {
      if (Component* c = m_kComponents[i]) fn(*c);
    }
    return;
  }
  // Indexes, not pointers: a component removed meanwhile leaves a null slot.
  std::vector<std::size_t> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = i;
  auto key = [this](std::size_t i) {
    // Removed slots sort as 0 and are skipped in the final loop.
    return m_kComponents[i] ? m_kComponents[i]->m_iExecutionOrder : 0;
  };
  // Stability keeps creation order among equal values: execution orders 0, -5, 0 run as slots 1,
  // 0, 2.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  for (std::size_t i : order) {
    // The slot is read again right before the call, because an earlier `fn` may have removed the
    // component.
    if (Component* c = m_kComponents[i]) fn(*c);
  }
}

template <class F>
void World::ForEachRunnable(F&& fn) {
  ++m_iIterating;
  // The count is taken once, so components registered during the pass wait for a later one.
  ForEachInOrder(m_kComponents.size(), [&](Component& c) {
    // Checked just before each call, so a component disabled or destroyed by an earlier one in the
    // same pass is left out.
    if (!c.m_bActiveAndEnabled || !c.m_bStarted || c.m_bDestroying) return;
    fn(c);
  });
  --m_iIterating;
}

void World::RunHooks(FramePhase ePhase) {
  m_ePhase = ePhase;
  ++m_iIterating;
  // Hooks added by a hook lie beyond this count and first run the next time their phase comes up.
  const std::size_t n = m_kHooks.size();
  for (std::size_t i = 0; i < n && i < m_kHooks.size(); ++i) {
    if (m_kHooks[i].ePhase != ePhase || !m_kHooks[i].fn) continue;
    // The copy keeps the callable alive while it runs, even if RemoveFrameHook clears the stored
    // one.
    auto fn = m_kHooks[i].fn;  // a hook may remove itself
    try {
      fn();
    } catch (const std::exception& e) {
      Console::LogException(std::string("frame hook threw: ") + e.what());
    } catch (...) {
      Console::LogException("frame hook threw an unknown exception");
    }
  }
  --m_iIterating;
  if (m_iIterating == 0) std::erase_if(m_kHooks, [](const Hook& h) { return !h.fn; });
}

World::HookId World::AddFrameHook(FramePhase ePhase, std::function<void()> fn) {
  switch (ePhase) {
    case FramePhase::Input:
    case FramePhase::Tween:
    case FramePhase::Layout:
    case FramePhase::Draw:
    case FramePhase::PostDraw:
      break;
    default:
      Console::LogError("AddFrameHook: this phase takes no hooks");
      // Ids start at 1, so 0 marks a refused hook.
      return 0;
  }
  const HookId id = m_uNextHook++;
  m_kHooks.push_back({id, ePhase, std::move(fn)});
  return id;
}

void World::RemoveFrameHook(HookId id) {
  for (Hook& h : m_kHooks) {
    // Only emptied here. Erasing during a walk would shift the hooks still to run, so that waits
    // for m_iIterating to reach zero.
    if (h.id == id) h.fn = nullptr;
  }
  if (m_iIterating == 0) std::erase_if(m_kHooks, [](const Hook& h) { return !h.fn; });
}

void World::Step(double dUnscaledSeconds) {
  // A nested frame would overwrite the phase and time of the running one.
  if (InFrame()) {
    Console::LogError("World::Step called inside a frame; ignored");
    return;
  }
  const int fixedSteps = m_kTime.BeginFrame(dUnscaledSeconds);
  const std::int64_t frame = m_kTime.FrameCount();

  m_ePhase = FramePhase::Input;
  m_kInput.BeginFrame();
  RunHooks(FramePhase::Input);

  m_ePhase = FramePhase::FixedStep;
  m_kTime.m_bInFixedStep = true;
  for (int s = 0; s < fixedSteps; ++s) {
    // Time advances before the hooks, so they see the time at the end of their step. With three
    // steps of 1/60 s, each component gets three calls of about 0.0167 s, all in this frame.
    m_kTime.m_dFixedTime += m_kTime.FixedStep();
    ++m_kTime.m_iFixedSteps;
    const float step = static_cast<float>(m_kTime.FixedStep());
    ForEachRunnable(
        [&](Component& c) { Invoke(c, "OnFixedUpdate", [&] { c.OnFixedUpdate(step); }); });
  }
  m_kTime.m_bInFixedStep = false;

  m_ePhase = FramePhase::Start;
  {
    ++m_iIterating;
    // Comes after the fixed steps, so a component started here gets its first OnFixedUpdate in a
    // later frame, but its first OnUpdate in this one.
    ForEachInOrder(m_kComponents.size(), [&](Component& c) {
      if (c.m_bStarted || !c.m_bActiveAndEnabled || c.m_bDestroying) return;
      // Set before the call, so an OnStart that throws is logged and not tried again.
      c.m_bStarted = true;
      Invoke(c, "OnStart", [&] { c.OnStart(); });
    });
    --m_iIterating;
  }

  // Read once, so OnUpdate and OnLateUpdate of a frame get the same value.
  const float dt = m_kTime.DeltaTime();
  m_ePhase = FramePhase::Update;
  ForEachRunnable([&](Component& c) { Invoke(c, "OnUpdate", [&] { c.OnUpdate(dt); }); });

  m_ePhase = FramePhase::Routines;
  m_kRoutines.RunWaiting(frame, m_kTime.GameTime());

  RunHooks(FramePhase::Tween);

  m_ePhase = FramePhase::LateUpdate;
  ForEachRunnable([&](Component& c) { Invoke(c, "OnLateUpdate", [&] { c.OnLateUpdate(dt); }); });

  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Draw);
  RunHooks(FramePhase::PostDraw);

  m_ePhase = FramePhase::EndOfFrame;
  m_kRoutines.RunEndOfFrame(frame);

  m_ePhase = FramePhase::Destroy;
  // Runs last, so objects destroyed during the frame stay in memory through its earlier phases.
  ProcessDestroys();

  m_ePhase = FramePhase::Idle;
}

// ---------------------------------------------------------------- signals and services

void World::SetApplicationFocus(bool bFocus) {
  ++m_iIterating;
  const std::size_t n = m_kComponents.size();
  // Goes by slot, ignoring execution orders, and also reaches components whose OnStart has not run
  // yet. Components added by a hook are not told.
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_kComponents[i];
    if (c != nullptr && c->m_bActiveAndEnabled && !c->m_bDestroying) {
      Invoke(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(bFocus); });
    }
  }
  --m_iIterating;
  CompactComponents();
}

void World::SetApplicationPause(bool bPause) {
  // Holds off compaction while hooks run, since they may remove components; the call at the end
  // catches up.
  ++m_iIterating;
  const std::size_t n = m_kComponents.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_kComponents[i];
    if (c != nullptr && c->m_bActiveAndEnabled && !c->m_bDestroying) {
      Invoke(*c, "OnApplicationPause", [&] { c->OnApplicationPause(bPause); });
    }
  }
  --m_iIterating;
  CompactComponents();
}

void World::SignalLowMemory() {
  ++m_iIterating;
  const std::size_t n = m_kComponents.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = m_kComponents[i];
    // Null slots are components removed meanwhile, perhaps by an earlier hook in this loop.
    if (c != nullptr && c->m_bActiveAndEnabled && !c->m_bDestroying) {
      Invoke(*c, "OnLowMemory", [&] { c->OnLowMemory(); });
    }
  }
  --m_iIterating;
  CompactComponents();
}

void World::Quit() {
  if (m_bQuitRequested) return;
  // Set before the handler, so a handler that calls Quit again returns at once and the handler
  // runs once per World.
  m_bQuitRequested = true;
  if (m_kQuitHandler) m_kQuitHandler();
}

void World::SetFolders(Folders folders) {
  m_kFolders = std::move(folders);
  // References handed out by GetPrefs end here; callers must fetch them again.
  m_pPrefs.reset();
}

Prefs& World::GetPrefs() {
  // The path is fixed at this moment from the current folders, which is why SetFolders drops the
  // old instance.
  if (!m_pPrefs) m_pPrefs = std::make_unique<Prefs>(m_kFolders.persistent / Prefs::kFileName);
  return *m_pPrefs;
}

}  // namespace platform
