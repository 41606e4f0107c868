// Template type names of the match view's components.
#pragma once

namespace matchview {

// "EngineStart" {"TransitionImage": object}, "MyFactory" {"PlayerObj", "BallObj", "ShadowObj":
// templates}, "EmptyEngineObj", "MatchSceneLoader", "EnginNodeAnimControl".
void RegisterMatchViewComponents();

}  // namespace matchview
