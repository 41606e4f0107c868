// The club grounds' components for templates and scenes, and the project layer their buildings
// are on.
#pragma once

namespace platform {
class World;
}

namespace matchview {

// The layer index of "targetBuilding", the layer of the buildings' colliders.
constexpr int kTargetBuildingLayer = 8;

// Names the project layers of the grounds ("targetBuilding") in the World's layer table; the
// client calls it at start-up.
void NameGroundLayers(platform::World& world);

// "GroundLoader"; "FingerTouchGestures" {"bord": [x min, x max, z min, z max], "XX", "YY",
// "MoveSpeed", "ScaleSpeed", "RotateSpeed"}; "MovingCamera" {"Speed"}; "Follow3DObject"
// {"m_Offset": [x, y, z]}; "World2ScreenMoving"; "HUDSorter".
void RegisterGroundComponents();

}  // namespace matchview
