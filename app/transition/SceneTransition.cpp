/*
 * Runs a scene change as a base coroutine on the loading window's component, with a second,
 * variant-specific coroutine beside it in most variants. The base routine steps through Out, Hold
 * and In, clears the old windows, loads the scene, waits for activation to be released, and then
 * destroys its own object. Both routines share m_kAsync: the base stores the load operation there,
 * the progress routine polls for it, and allowSceneActivation passes control back. Variants shape
 * the flow by overriding Process, ActivationHeld and the LoadTables and LoadTemplates steps.
 */
#include "app/transition/SceneTransition.h"

#include "app/assets/ResourceManager.h"
#include "app/core/AppFacade.h"
#include "app/core/NotiConst.h"
#include "platform_api/assets/Assets.h"
#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/assets/ObjectTemplate.h"
#include "platform_api/scene/World.h"
#include "platform_api/ui/Image.h"

namespace app {
namespace {

// Looked up anew at each use and may be null, so callers test the result.
ResourceManager* ResMgr() { return AppFacade::Instance().GetManager<ResourceManager>(); }

// A value that is not a function is skipped silently, which makes the script callbacks optional.
void CallIfFunction(const platform::ScriptValue& v) {
  if (platform::ScriptFunction f = v.AsFunction()) f.Call();
}

}  // namespace

void SetProgressValue(platform::SceneObject* kObj, float fVal) {
  if (kObj == nullptr) return;
  if (platform::Image* image = kObj->GetComponent<platform::Image>()) image->SetFillAmount(fVal);
}

// ---------------------------------------------------------------- base

void SceneTransition::StartTransition() {
  if (m_bTransitionStarted) return;
  m_bTransitionStarted = true;
  StartRoutine(DoTransition(), "DoTransition");
}

void SceneTransition::OnStart() {
  if (const char* path = ProgressBarPath()) m_kProgressBar = GetObject().Find(path);
  m_bBarLookedUp = true;
}

void SceneTransition::Prepare() {
  // DoTransition calls this in Out as well as in In; the state test lets PrepareFunc run only for
  // the second call, after the load step.
  if (m_kState == TransitionState::In) CallIfFunction(PrepareFunc);
}

void SceneTransition::LoadFinished() { CallIfFunction(FinishFunc); }

// No operation counts as not held, so a synchronous or failed load cannot block the end of the
// transition.
bool SceneTransition::ActivationHeld() const { return m_kAsync && !m_kAsync->allowSceneActivation; }

platform::Routine SceneTransition::DoTransition() {
  platform::World& world = GetWorld();
  m_kState = TransitionState::Out;
  Prepare();
  float elapsed = 0.0f;
  // With FadeOutDuration 1 and frames of 0.25 s, Process sees 0, 0.25, 0.5, 0.75 and then 1.0,
  // where it ends the phase after four pauses.
  while (Process(elapsed)) {
    elapsed += world.GetTime().DeltaTime();
    co_await platform::NextFrame{};
  }
  co_await platform::NextFrame{};

  // Set before the second Process loop, because two variants start their progress routine when
  // Process is called in Hold. That routine therefore runs before the load begins and must wait
  // for m_kAsync.
  m_kState = TransitionState::Hold;
  co_await platform::NextFrame{};

  // AppView answers this by destroying the children of its attach nodes. A loading window it made
  // sits directly below the canvas root and so survives.
  if (!DontRemoveUIAttach) AppFacade::Instance().SendCommand(NotiConst::REMOVE_UIATTACH);
  co_await platform::NextFrame{};

  // elapsed is not reset after Out, so a limit already passed there ends Hold at its first call.
  while (Process(elapsed)) {
    elapsed += world.GetTime().DeltaTime();
    co_await platform::NextFrame{};
  }
  co_await platform::NextFrame{};

  if (!LoadAsync) {
    if (ResourceManager* res = ResMgr()) res->LoadLevel(SceneName);
    co_await platform::NextFrame{};
  } else {
    co_await WaitForSceneLoad();
    // Lowered only once the load is done or m_kAsync is null. SceneTransitionLoading waits for
    // this very change before it loads resources, so moving it earlier would change when LoadRes
    // starts.
    if (m_kAsync) m_kAsync->allowSceneActivation = false;
    co_await platform::NextFrame{};
  }

  m_kState = TransitionState::In;
  // PrepareFunc does not wait for the progress routine; only the destroy below waits for the
  // activation.
  Prepare();
  co_await platform::NextFrame{};

  while (ActivationHeld()) co_await platform::NextFrame{};
  // The steps from here to FinishFunc run without a pause, so the script is told before the
  // routine can end along with its object.
  GetObject().Destroy();
  platform::Assets::Of(world).UnloadUnused();
  LoadFinished();
}

platform::Routine SceneTransition::WaitForSceneLoad() {
  platform::Ref<ResourceManager> res(ResMgr());
  if (!res) co_return;
  // The callback shares these two values by pointer, so an answer that comes after this coroutine
  // is gone still writes to live memory. The separate flag is needed because a null operation is
  // also a valid answer.
  auto stored = std::make_shared<bool>(false);
  auto op = std::make_shared<std::shared_ptr<platform::SceneLoadOperation>>();
  res->LoadLevelAsync(SceneName,
                      [stored, op](const std::shared_ptr<platform::SceneLoadOperation>& kOp) {
                        *op = kOp;
                        *stored = true;
                      });
  // The loader's routine ends with it: a loader destroyed before it answered gives no operation.
  while (!*stored && res) co_await platform::NextFrame{};
  // From here the progress routines can see the operation and may change its activation flag while
  // the loop below still waits.
  m_kAsync = *op;
  while (m_kAsync && !m_kAsync->IsDone()) co_await platform::NextFrame{};
}

platform::Routine SceneTransition::LoadRes() {
  platform::ScriptFunction fn = ResLoadFunc.AsFunction();
  if (!fn) co_return;
  std::optional<std::vector<platform::ScriptValue>> results = fn.CallAll(this);
  // No result, an empty list or a first result that is not a table ends the step before anything
  // is loaded.
  if (!results || results->empty() || !results->front().IsTable()) co_return;
  // Must be stored before the two calls below, as the overrides read their lists from it.
  m_ResTbl = results->front().AsTable();
  co_await LoadTables();
  co_await LoadTemplates();
  co_await platform::NextFrame{};
}

// The base versions load nothing and only pass one frame; SceneTransitionLoading overrides both.
platform::Routine SceneTransition::LoadTables() { co_await platform::NextFrame{}; }

platform::Routine SceneTransition::LoadTemplates() { co_await platform::NextFrame{}; }

void SceneTransition::RegisterFactories() {
  // A missing or wrongly typed field keeps the member's default. The factories copy this lambda
  // because they outlive the call.
  auto readBase = [](SceneTransition& t, const nlohmann::json& d) {
    if (auto it = d.find("LoadAsync"); it != d.end() && it->is_boolean())
      t.LoadAsync = it->get<bool>();
  };
  platform::ComponentFactories::RegisterType<SceneFadeTransition>(
      "SceneFadeTransition", [readBase](SceneFadeTransition& t, const nlohmann::json& d,
                                        const platform::TemplateContext&) {
        readBase(t, d);
        if (auto it = d.find("FadeInDuration"); it != d.end() && it->is_number())
          t.FadeInDuration = it->get<float>();
        if (auto it = d.find("FadeOutDuration"); it != d.end() && it->is_number())
          t.FadeOutDuration = it->get<float>();
      });
  platform::ComponentFactories::RegisterType<SceneTransitionLoading>(
      "SceneTransitionLoading", [readBase](SceneTransitionLoading& t, const nlohmann::json& d,
                                           const platform::TemplateContext&) { readBase(t, d); });
  platform::ComponentFactories::RegisterType<SceneTransitionNoFade>(
      "SceneTransitionNoFade", [readBase](SceneTransitionNoFade& t, const nlohmann::json& d,
                                          const platform::TemplateContext&) { readBase(t, d); });
  platform::ComponentFactories::RegisterType<SceneTransitionImmediate>(
      "SceneTransitionImmediate", [readBase](SceneTransitionImmediate& t, const nlohmann::json& d,
                                             const platform::TemplateContext&) { readBase(t, d); });
}

// ---------------------------------------------------------------- fade

bool SceneFadeTransition::Process(float elapsedTime) {
  // In Hold the elapsed time has already reached FadeOutDuration, so that phase adds no further
  // frames of its own.
  return m_kState == TransitionState::In ? elapsedTime < FadeInDuration
                                         : elapsedTime < FadeOutDuration;
}

void SceneFadeTransition::OnStart() {
  // The base lookup comes first; Progress would otherwise wait on BarLookedUp.
  SceneTransition::OnStart();
  StartRoutine(Progress(), "Progress");
}

bool SceneFadeTransition::ActivationHeld() const {
  // Progress raises the flag only once, and the base routine may lower it again after the load
  // completes. Without the IsDone test nothing would raise it a second time and the window would
  // stay forever.
  return SceneTransition::ActivationHeld() && !m_kAsync->IsDone();
}

platform::Routine SceneFadeTransition::Progress() {
  while (!(BarLookedUp() && m_kAsync)) co_await platform::NextFrame{};
  m_kAsync->allowSceneActivation = false;
  while (m_kAsync->Progress() < 0.9f) co_await platform::NextFrame{};
  for (int i = 0; i < 100; ++i) co_await platform::EndOfFrame{};
  m_kAsync->allowSceneActivation = true;
}

// ---------------------------------------------------------------- loading

std::vector<std::shared_ptr<platform::Asset>>& SceneTransitionLoading::saveList() {
  // The shared pointers keep the loaded assets referenced after the window is gone. Entries are
  // appended without a check for duplicates.
  static std::vector<std::shared_ptr<platform::Asset>> list;
  return list;
}

bool SceneTransitionLoading::Process(float) {
  // The Out call comes first and must not start the routine; the flag keeps a later Hold call from
  // starting a second one.
  if (m_kState == TransitionState::Hold && !m_bProgressStarted) {
    m_bProgressStarted = true;
    StartRoutine(Progress(), "Progress");
  }
  return false;
}

platform::Routine SceneTransitionLoading::Progress() {
  // The operation alone is not enough: a lowered flag shows that the base routine has finished its
  // wait and is now the one being held.
  while (!(BarLookedUp() && m_kAsync && !m_kAsync->allowSceneActivation &&
           m_kAsync->Progress() >= 0.9f)) {
    co_await platform::NextFrame{};
  }
  co_await LoadRes();
  int value = 0;
  for (;;) {
    // Pass 33 sets 0.99 and pass 34 sets 1.02, where the loop leaves before pausing, so the last
    // fill and the release fall in the same frame.
    value += 3;
    SetProgressValue(ProgressBar(), static_cast<float>(value) / 100.0f);
    if (value >= 100) break;
    co_await platform::NextFrame{};
  }
  m_kAsync->allowSceneActivation = true;
}

platform::Routine SceneTransitionLoading::LoadTables() {
  if (!m_ResTbl) co_return;
  // Expects m_ResTbl.table = { path = { folders }, cb = function }; anything else ends the step
  // quietly.
  const platform::ScriptValue entry = m_ResTbl.Get("table");
  if (!entry.IsTable()) co_return;
  const platform::ScriptTable table = entry.AsTable();
  const platform::ScriptValue path = table.Get("path");
  const platform::ScriptFunction cb = table.Get("cb").AsFunction();
  if (!path.IsTable() || !cb) co_return;
  // Lists iterated across pauses are named locals (no temporaries live across a co_await).
  const std::vector<platform::ScriptValue> folders = path.AsTable().ToArray();
  for (const platform::ScriptValue& folder : folders) {
    // Fetched again for each folder, since the manager may go away during the pauses below.
    ResourceManager* res = ResMgr();
    if (res == nullptr) break;
    const std::vector<std::shared_ptr<platform::TextAsset>> texts =
        res->LoadTables(folder.ToText());
    for (const std::shared_ptr<platform::TextAsset>& text : texts) {
      // One file per frame, passed as component, name and text, so long lists do not stall the
      // window.
      cb.Call(this, text->Name(), text->Text());
      co_await platform::NextFrame{};
    }
  }
  co_await platform::NextFrame{};
}

platform::Routine SceneTransitionLoading::LoadTemplates() {
  if (!m_ResTbl) co_return;
  const platform::ScriptValue entry = m_ResTbl.Get("prefabs");
  if (!entry.IsTable()) co_return;
  const platform::ScriptTable prefabs = entry.AsTable();
  const platform::ScriptValue path = prefabs.Get("path");
  // Without a path list the step ends here, so "files" is read only when "path" is a table.
  if (!path.IsTable()) co_return;
  const std::vector<platform::ScriptValue> folders = path.AsTable().ToArray();
  for (const platform::ScriptValue& folder : folders) {
    // Held as a Ref because it is used across pauses; it turns null if the manager is destroyed,
    // which ends the wait below.
    platform::Ref<ResourceManager> res(ResMgr());
    if (!res) break;
    auto done = std::make_shared<bool>(false);
    res->LoadAllAsync(folder.ToText(),
                      [done](const std::vector<std::shared_ptr<platform::Asset>>& kAssets) {
                        std::vector<std::shared_ptr<platform::Asset>>& list = saveList();
                        list.insert(list.end(), kAssets.begin(), kAssets.end());
                        *done = true;
                      });
    do {
      co_await platform::NextFrame{};
    } while (!*done && res);
  }
  const platform::ScriptValue files = prefabs.Get("files");
  if (files.IsTable()) {
    const std::vector<platform::ScriptValue> list = files.AsTable().ToArray();
    for (const platform::ScriptValue& file : list) {
      if (ResourceManager* res = ResMgr()) res->Load(file.ToText(), false);
      co_await platform::NextFrame{};
    }
  }
  co_await platform::NextFrame{};
}

// ---------------------------------------------------------------- no fade

bool SceneTransitionNoFade::Process(float) {
  if (m_kState == TransitionState::Hold && !m_bProgressStarted) {
    m_bProgressStarted = true;
    StartRoutine(Progress(), "Progress");
  }
  return false;
}

void SceneTransitionNoFade::OnStart() {
  // The lookup is done before the base routine starts. A later StartTransition from a script then
  // has no effect.
  SceneTransition::OnStart();
  StartTransition();
}

bool SceneTransitionNoFade::ActivationHeld() const {
  // As with the fade, a finished load counts as released even if the base routine lowered the flag
  // after Progress raised it.
  return SceneTransition::ActivationHeld() && !m_kAsync->IsDone();
}

platform::Routine SceneTransitionNoFade::Progress() {
  while (!(BarLookedUp() && m_kAsync)) co_await platform::NextFrame{};
  m_kAsync->allowSceneActivation = false;
  while (m_kAsync->Progress() < 0.9f) {
    // At progress 0.5 the target is 30 with the default of 60. The counter gains at most one per
    // frame and stays at 53 or less in this loop, so the next one needs at least 47 frames to
    // reach 100.
    const int target = static_cast<int>(m_kAsync->Progress() * static_cast<float>(m_iStepVal1));
    if (m_iCounter < target) ++m_iCounter;
    co_await platform::NextFrame{};
  }
  co_await platform::NextFrame{};
  while (m_iCounter < 100) {
    ++m_iCounter;
    co_await platform::NextFrame{};
  }
  m_kAsync->allowSceneActivation = true;
}

// ---------------------------------------------------------------- immediate

bool SceneTransitionImmediate::ActivationHeld() const {
  // This variant has no progress routine to raise the flag, so the base rule alone would wait
  // forever once the load was done.
  return SceneTransition::ActivationHeld() && !m_kAsync->IsDone();
}

// ---------------------------------------------------------------- test manager

void SceneMgr::OnStart() {
  ResourceManager* res = ResMgr();
  if (res == nullptr) return;
  const float xs[2] = {-2.0f, 2.0f};
  const std::string* paths[2] = {&m_strFirst, &m_strSecond};
  for (int i = 0; i < 2; ++i) {
    std::shared_ptr<platform::ObjectTemplate> tmpl =
        res->Load(*paths[i], false).As<platform::ObjectTemplate>();
    // A template that fails to load is skipped and the other one is still made.
    if (!tmpl) continue;
    platform::SceneObject* o = tmpl->Instantiate(GetWorld());
    o->GetTransform().SetPosition({xs[i], 0.0f, 0.0f});
    std::string name = o->Name();
    // 7 is the length of "(Clone)": "TestA(Clone)" becomes "TestA".
    if (const auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos, 7);
    o->SetName(name);
  }
}

}  // namespace app
