// Scene transitions: a loading window (an ordinary window template below the canvas root) carries
// one SceneTransition component whose base routine clears the windows, loads the next scene at
// once or over frames, lets the scripts prepare the new scene and finally removes the window and
// tells the scripts it is over. The variants decide how long the phases last and how progress is
// shown. Two routines run side by side on the component (the base routine and a variant's
// progress routine, one step of each per frame); they meet through the load operation's
// activation flag.
//
// Fixed here where the behaviour is open: a transition never hangs. The base routine runs once
// per component. Without a resource loader, or when the scene cannot be loaded, there is no load
// operation and the transition goes on. The progress routines wait for their bar's lookup (done
// when the component starts), not for the bar itself: without a bar they still do their work.
// For the variants whose progress routine lets the activation go before the load completes
// (fade, no-fade, immediate), a completed load counts as released.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Scenes.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"
#include "platform_api/script/ScriptCore.h"

namespace app {

// The fill of the image on `kObj` (a fraction, 1 = full); nothing for a missing object or image.
void SetProgressValue(platform::SceneObject* kObj, float fVal);

class SceneTransition : public platform::Component {
 public:
  enum class TransitionState : int { In = 0, Out = 1, Hold = 2 };

  bool LoadAsync = true;
  std::string SceneName;
  // Count only when they are script functions.
  platform::ScriptValue PrepareFunc;
  platform::ScriptValue FinishFunc;
  platform::ScriptValue ResLoadFunc;
  bool DontRemoveUIAttach = false;

  platform::ScriptTable m_ResTbl;
  TransitionState m_kState = TransitionState::Out;
  std::shared_ptr<platform::SceneLoadOperation> m_kAsync;

  // Starts the base routine on this component; a second start does nothing.
  void StartTransition();
  bool TransitionStarted() const { return m_bTransitionStarted; }

  virtual platform::Routine DoTransition();
  // In the In state calls PrepareFunc; otherwise nothing.
  virtual void Prepare();
  virtual void LoadFinished();
  virtual platform::Routine LoadRes();
  virtual platform::Routine LoadTables();
  virtual platform::Routine LoadTemplates();
  // Whether the current phase goes on.
  virtual bool Process(float elapsedTime) = 0;

  // Template fields shared by the variants: {"LoadAsync": bool}.
  static void RegisterFactories();

 protected:
  void OnStart() override;
  // Step 8 waits while this holds.
  virtual bool ActivationHeld() const;
  // The progress bar below the window, looked up when the component starts (null for none, and
  // for the immediate variant).
  virtual const char* ProgressBarPath() const { return nullptr; }
  platform::SceneObject* ProgressBar() const { return m_kProgressBar.Get(); }
  bool BarLookedUp() const { return m_bBarLookedUp; }

 private:
  platform::Routine WaitForSceneLoad();

  platform::Ref<platform::SceneObject> m_kProgressBar;
  bool m_bBarLookedUp = false;
  bool m_bTransitionStarted = false;
};

// Out lasts FadeOutDuration seconds (measured with the frame times); the progress routine, started
// with the component, holds the activation back, counts 100 end-of-frame steps once the load is
// ready and lets it go.
class SceneFadeTransition : public SceneTransition {
 public:
  float FadeInDuration = 1.0f;
  float FadeOutDuration = 1.0f;
  bool Process(float elapsedTime) override;

 protected:
  void OnStart() override;
  bool ActivationHeld() const override;
  const char* ProgressBarPath() const override { return "Background/ProgressBar"; }

 private:
  platform::Routine Progress();
};

// Out and Hold last one call each; in Hold the progress routine starts: once the base routine
// holds the finished load back it runs LoadRes (the script's resource lists), then fills the bar
// 0.03, 0.06 ... 1.02 over 34 frames and lets the activation go.
class SceneTransitionLoading : public SceneTransition {
 public:
  // Every template the "prefabs" lists loaded, kept for the whole run.
  static std::vector<std::shared_ptr<platform::Asset>>& saveList();

  bool Process(float elapsedTime) override;
  platform::Routine LoadTables() override;
  platform::Routine LoadTemplates() override;

 protected:
  const char* ProgressBarPath() const override { return "ProgressBar"; }

 private:
  platform::Routine Progress();
  bool m_bProgressStarted = false;
};

// Starts the base routine itself when it starts; its progress routine counts toward
// progress x m_iStepVal1, then to 100, and lets the activation go.
class SceneTransitionNoFade : public SceneTransition {
 public:
  int m_iStepVal1 = 60;
  bool Process(float elapsedTime) override;

 protected:
  void OnStart() override;
  bool ActivationHeld() const override;
  const char* ProgressBarPath() const override { return "background/ProgressBar"; }

 private:
  platform::Routine Progress();
  bool m_bProgressStarted = false;
  int m_iCounter = 0;
};

class SceneTransitionImmediate : public SceneTransition {
 public:
  bool Process(float) override { return false; }

 protected:
  bool ActivationHeld() const override;
};

// A manager no start-up step registers: when it starts it makes instances of two test templates
// (root objects at x = -2 and x = 2) and strips "(Clone)" from their names.
class SceneMgr : public platform::Component {
 public:
  SceneMgr(std::string strFirst = "Test/TestA", std::string strSecond = "Test/TestB")
      : m_strFirst(std::move(strFirst)), m_strSecond(std::move(strSecond)) {}

 protected:
  void OnStart() override;

 private:
  std::string m_strFirst;
  std::string m_strSecond;
};

}  // namespace app
