// The club grounds loader: picks the day or the night grounds by the device's local clock, loads
// that version's archive and scene beside the menu scene, unloads the other version, and
// re-checks the clock every 20 seconds while the scripts are not showing the grounds.
//
// Clock rules (hour h, minute m, read from one clock reading per check):
//   night hours           h < 6 or h > 17
//   day turns to night    night hours, or 17:58 and later
//   night turns to day    5:58 and later, or 6 <= h <= 17
// A freshly loaded scene starts hidden (CloseGround).
#pragma once

#include <memory>

#include "platform_api/assets/Archive.h"
#include "platform_api/routine/Routine.h"
#include "platform_api/scene/Component.h"

namespace platform {
class World;
}

namespace matchview {

class GroundLoader : public platform::Component {
 public:
  static constexpr const char* kDayArchive = "Scenes/Ground";
  static constexpr const char* kNightArchive = "Scenes/Ground_Night";
  static constexpr const char* kDayScene = "Ground";
  static constexpr const char* kNightScene = "Ground_Night";
  static constexpr const char* kDayRoutine = "LoadGround";
  static constexpr const char* kNightRoutine = "LoadNightGround";
  static constexpr float kCheckSeconds = 20.0f;

  // 0 nothing loaded or decided, 1 day scene, 2 night scene.
  static inline int GroundState = 0;
  // The loader may check and switch.
  static inline bool NeedUpdate = true;

  std::shared_ptr<platform::Archive> abLight;  // the day archive while it loads
  std::shared_ptr<platform::Archive> abNight;  // the night archive while it loads
  float delay = 0.0f;                          // seconds since the last check

  // The clock rules for a given time.
  static bool IsNightHours(int iHour) { return iHour < 6 || iHour > 17; }
  static bool IsWillNight(int iHour, int iMinute) {
    return IsNightHours(iHour) || (iHour == 17 && iMinute > 57);
  }
  static bool IsWillDay(int iHour, int iMinute) {
    return (iHour == 5 && iMinute > 57) || (iHour >= 6 && iHour <= 17);
  }

  void CheckGroundState();
  // The scene "Ground" / "Ground_Night" is loaded.
  bool IsDayValid() const;
  bool IsNightValid() const;
  // The night-to-day rule now.
  bool IsWillDay() const;
  int GetHour() const;
  int GetMin() const;

 protected:
  void OnStart() override;
  void OnUpdate(float fDeltaTime) override;
  void OnDestroy() override;

 private:
  platform::Routine LoadGround();
  platform::Routine LoadNightGround();
  platform::Routine LoadVersion(bool bNight);
  // Stops the version's routine, releases its archive and unloads its scene when loaded.
  void ClearVersion(bool bNight);
  bool IsSceneLoaded(const char* strScene) const;
};

// Hides both grounds (the child "ground" of "GroundParent" and "groundNight" of
// "GroundNightParent", each when it and its parent exist) and lets the loader check again.
void CloseGround(platform::World& world);

}  // namespace matchview
