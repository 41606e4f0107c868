// Test helpers for the platform suites: a component that records its hooks, a world's options
// for tests, and the console capture.
#pragma once

#include "platform_api/scene/World.h"
#include "tests/common/ConsoleCapture.h"

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

using Journal = std::vector<std::string>;

// Records "<label>:<hook>" for every hook; optional actions run inside OnUpdate / OnStart.
class Probe : public platform::Component {
 public:
  Probe(std::string strLabel, Journal* pJournal)
      : m_strLabel(std::move(strLabel)), m_pJournal(pJournal) {}

  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onStart;
  bool bRecordFixed = true;
  int iFixedSteps = 0;

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override {
    Note("start");
    if (onStart) onStart(*this);
  }
  void OnUpdate(float) override {
    Note("update");
    if (onUpdate) onUpdate(*this);
  }
  void OnLateUpdate(float) override { Note("late"); }
  void OnFixedUpdate(float) override {
    ++iFixedSteps;
    if (bRecordFixed) Note("fixed");
  }
  void OnDestroy() override { Note("destroy"); }
  void OnApplicationFocus(bool b) override { Note(b ? "focus" : "unfocus"); }
  void OnApplicationPause(bool b) override { Note(b ? "pause" : "resume"); }
  void OnLowMemory() override { Note("lowmemory"); }

 public:
  void Note(const std::string& what) {
    if (m_pJournal != nullptr) m_pJournal->push_back(m_strLabel + ":" + what);
  }

 private:
  std::string m_strLabel;
  Journal* m_pJournal;
};

// A World with a manual clock and a fixed seed.
inline platform::WorldOptions TestWorldOptions() {
  platform::WorldOptions o;
  o.clock = std::make_shared<platform::ManualClock>();
  o.randomSeed = 1234;
  o.device = std::make_shared<platform::FakeDevice>();
  return o;
}

}  // namespace testing_support
