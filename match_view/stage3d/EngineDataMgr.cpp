/*
 * Creates the shared registry on the first Instance call and drops it in OnDestroy, so a reference
 * taken from Instance must not be kept across OnDestroy.
 */
#include "match_view/stage3d/EngineDataMgr.h"

#include "match_view/stage3d/Ball3d.h"
#include "match_view/stage3d/CameraController.h"
#include "match_view/stage3d/Footballer3dBase.h"
#include "platform_api/anim/Animator.h"

namespace matchview {

std::unique_ptr<EngineDataMgr>& EngineDataMgr::Slot() {
  static std::unique_ptr<EngineDataMgr> instance;
  return instance;
}

EngineDataMgr& EngineDataMgr::Instance() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<EngineDataMgr>();
  return *slot;
}

void EngineDataMgr::OnDestroy() {
  auto& slot = Slot();
  // Returning here keeps a teardown without prior use from touching a null registry.
  if (!slot) return;
  slot->objPlayersSelfQue.clear();
  slot->objPlayersOppoQue.clear();
  slot.reset();
}

}  // namespace matchview
