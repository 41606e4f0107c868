// A playback player: his command timeline, current state, view model, formation slot and record.
#pragma once

#include <memory>

#include "match_engine/facade/PlayerModel.h"
#include "match_engine/pitch/Grid.h"
#include "match_engine/timeline/Entity.h"
#include "match_engine/timeline/PlayerData.h"

namespace Tobra {

class PlayerCalculator;
class Team;

class Player : public Entity {
 public:
  explicit Player(Team* team);

  // The match's player evaluator moves the player from his command in force.
  void ConcreteStep(float time, float deltaTime) override;
  // The model's Update when he has a model.
  void Update() override;

  const std::shared_ptr<PlayerModel>& Model() const { return model; }
  void SetModel(std::shared_ptr<PlayerModel> m) { model = std::move(m); }
  CVector3& Face() { return face; }
  const CVector3& Face() const { return face; }
  CVector3& Speed() { return speed; }
  const CVector3& Speed() const { return speed; }
  PlayerData& GetPlayerData() { return playerData; }
  const PlayerData& GetPlayerData() const { return playerData; }
  Team* GetTeam() const { return team; }
  // A new calculation-side player with this player's id.
  std::unique_ptr<PlayerCalculator> GenCalculator() const;
  // The formation slot he holds, none off the field. The slot sets it when it takes him.
  Grid* GetGrid() const { return grid; }
  void SetGrid(Grid* g) { grid = g; }

  std::shared_ptr<PlayerModel> model;
  CVector3 face;
  CVector3 speed;
  bool highLighted = false;
  bool marked = false;
  // Slot number stored for a player off the field: a substitute's bench place, or for a player
  // substituted off the bench place of the one who replaced him.
  int posId = 0;
  bool injury = false;
  Grid* grid = nullptr;
  PlayerData playerData;
  Team* team;

 protected:
  // The model turns from the facing before this step's evaluation to the command's target.
  void OnCommandTaken(const Command& command) override;
};

}  // namespace Tobra
