/*
 * Calls the registration routines of the match view's components one after another, so that
 * templates can create them by type name; this has to happen before a template that names one is
 * instantiated.
 */
#include "match_view/MatchViewComponents.h"

#include "match_view/EmptyEngineObj.h"
#include "match_view/EngineStart.h"
#include "match_view/EnginNodeAnimControl.h"
#include "match_view/MatchSceneLoader.h"
#include "match_view/MyFactory.h"
#include "match_view/grounds/GroundComponents.h"
#include "match_view/stage3d/StadiumManager.h"

namespace matchview {

void RegisterMatchViewComponents() {
  MyFactory::RegisterFactory();
  EngineStart::RegisterFactory();
  EmptyEngineObj::RegisterFactory();
  MatchSceneLoader::RegisterFactory();
  EnginNodeAnimControl::RegisterFactory();
  StadiumManager::RegisterFactory();
  RegisterGroundComponents();
}

}  // namespace matchview
