// Template type names of the match view's components.
#pragma once

namespace matchview {

// "EngineStart" {"TransitionImage": object}, "MyFactory" {"PlayerObj", "BallObj", "ShadowObj":
// templates}, "EmptyEngineObj", "MatchSceneLoader", "EnginNodeAnimControl", and the 3D stage's
// "StadiumManager", "Ball3d", "GoalKeeper", "Footballer3d", "CameraController", and the club
// grounds' components (grounds/GroundComponents.h).
void RegisterMatchViewComponents();

}  // namespace matchview
