// A playback player: his command timeline, current state, view model and record.
#pragma once

#include <memory>

#include "match_engine/facade/PlayerModel.h"
#include "match_engine/timeline/Entity.h"
#include "match_engine/timeline/PlayerData.h"

namespace Tobra {

class Team;

class Player : public Entity {
 public:
  explicit Player(Team* team);

  // The choreography's evaluator moves the player from his command in force.
  void ConcreteStep(float time, float deltaTime) override;
  // The model's Update when he has a model.
  void Update() override;

  const std::shared_ptr<PlayerModel>& Model() const { return model; }
  void SetModel(std::shared_ptr<PlayerModel> m) { model = std::move(m); }
  CVector3& Face() { return face; }
  CVector3& Speed() { return speed; }
  PlayerData& GetPlayerData() { return playerData; }
  const PlayerData& GetPlayerData() const { return playerData; }
  Team* GetTeam() const { return team; }

  std::shared_ptr<PlayerModel> model;
  CVector3 face;
  CVector3 speed;
  bool highLighted = false;
  bool marked = false;
  // Slot number stored for a player off the field.
  int posId = 0;
  bool injury = false;
  PlayerData playerData;
  Team* team;

 protected:
  // The model turns from the facing before this step's evaluation to the command's target.
  void OnCommandTaken(const Command& command) override;
};

}  // namespace Tobra
