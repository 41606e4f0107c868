/*
 * Keeps one side's players, formation slots and view models in step during playback. BuildGrids
 * must run before Init, because every line-up entry on the field is looked up among the slots.
 * Players are owned in one list and referred to by plain pointers from the field, bench and
 * read-order lists. Substitutions, sendings-off and slot changes edit those lists and references,
 * and GenCalculator then copies the resulting state for the round calculation.
 */
#include "match_engine/timeline/Team.h"

#include <algorithm>
#include <stdexcept>

#include "match_engine/calc/TeamCalculator.h"
#include "match_engine/facade/EntityFactory.h"
#include "match_engine/timeline/Match.h"

namespace Tobra {

namespace {

int SlotOf(const SPlayerData& entry) { return Grid::PosId2Int(entry.pos[0], entry.pos[1]); }

}  // namespace

Team::Team(Match* m, TeamEnum team) : match(m), teamID(static_cast<int>(team)) {}

Team& Team::BuildGrids() {
  for (int row = 0; row < Grid::ROW; ++row) {
    for (int col = 0; col < Grid::COL; ++col) grids.push_back(std::make_unique<Grid>(row, col));
  }
  return *this;
}

// Compares ids rather than indexing, since slot ids have gaps: 10 follows 4, so an id is not a
// position in `grids`.
Grid& Team::GetGrid(int posId) const {
  for (const auto& g : grids) {
    if (g->GetPosId() == posId) return *g;
  }
  throw std::out_of_range("Team " + std::to_string(teamID) + " has no formation slot " +
                          std::to_string(posId));
}

void Team::Init(const TeamData* data) {
  if (data == nullptr) return;
  if (!inited) {
    InitFormation(data->playersData, true);
    InitFormation(data->subPlayersData, false);
    inited = true;
    return;
  }
  // Resolve everything first, so a line-up that does not match the players read leaves the
  // team as it was.
  std::vector<std::pair<Player*, Grid*>> onField;
  for (const SPlayerData& entry : data->playersData) {
    onField.emplace_back(&GetPlayerByPlayerId(entry.playerId), &GetGrid(SlotOf(entry)));
  }
  std::vector<Player*> bench;
  for (const SPlayerData& entry : data->subPlayersData) {
    bench.push_back(&GetPlayerByPlayerId(entry.playerId));
  }

  // Slots are emptied before anyone is placed, because RemovePlayer also clears the players'
  // references. Doing it later would undo the new placements.
  ResetGrids();
  players.clear();
  substitutions.clear();
  for (Player* p : playersMap) {
    p->highLighted = false;
    p->marked = false;
  }
  for (std::size_t i = 0; i < onField.size(); ++i) {
    const SPlayerData& entry = data->playersData[i];
    auto [p, grid] = onField[i];
    players.push_back(p);
    p->playerData.card = entry.card;
    p->playerData.hurt = entry.hurt;
    p->playerData.status = entry.status;
    p->injury = entry.hurt == Hurt::Injury;
    // The stored number matters only off the field, so an earlier bench place is wiped from a
    // player who now starts.
    p->posId = 0;
    // SetPlayer also sets the player's own slot reference, so both directions agree.
    grid->SetPlayer(p);
  }
  for (std::size_t i = 0; i < bench.size(); ++i) {
    const SPlayerData& entry = data->subPlayersData[i];
    Player* p = bench[i];
    substitutions.push_back(p);
    p->playerData.card = entry.card;
    p->playerData.hurt = entry.hurt;
    p->playerData.status = entry.status;
    p->injury = entry.hurt == Hurt::Injury;
    p->posId = SlotOf(entry);
    // His command timeline may have been played past the periods he comes on in; it must stand
    // before them again, so that a substitution moves it to the round it happens in.
    p->Restart();
  }
}

Player& Team::AddPlayer(const SPlayerData& entry) {
  // Checked before anything is created, so a repeated id adds no second player and the index keeps
  // its first entry.
  if (playersById.count(entry.playerId) != 0) {
    throw std::invalid_argument("Player id \"" + entry.playerId + "\" is listed twice in team " +
                                std::to_string(teamID));
  }
  auto player = std::make_unique<Player>(this);
  PlayerData& data = player->playerData;
  data.num = entry.num;
  data.playerID = entry.playerId;
  data.card = entry.card;
  data.hurt = entry.hurt;
  data.status = entry.status;
  if (entry.hurt == Hurt::Injury) player->injury = true;
  Player& p = *player;
  playersById.emplace(entry.playerId, &p);
  playersMap.push_back(&p);
  // Moving the unique_ptr does not move the Player, so the pointers stored above and the returned
  // reference stay valid.
  owned.push_back(std::move(player));
  return p;
}

void Team::InitFormation(const std::vector<SPlayerData>& playersData, bool onField) {
  for (const SPlayerData& entry : playersData) {
    if (onField) {
      // The slot is resolved first, so an entry with an unknown slot throws before its player is
      // added.
      Grid& grid = GetGrid(SlotOf(entry));
      Player& p = AddPlayer(entry);
      players.push_back(&p);
      grid.SetPlayer(&p);
    } else {
      Player& p = AddPlayer(entry);
      substitutions.push_back(&p);
      p.posId = SlotOf(entry);
    }
  }
}

void Team::InitInAnimationModel(const TeamData& data) {
  ResetGrids();
  players.clear();
  playersMap.clear();
  // Bench players kept in `substitutions` can no longer be found by id after this. Their pointers
  // stay valid because `owned` still holds them.
  playersById.clear();
  InitFormation(data.playersData, true);
  if (match != nullptr) match->settingTime = false;
}

void Team::Remove(std::vector<Player*>& list, const Player* p) {
  const auto it = std::find(list.begin(), list.end(), p);
  if (it != list.end()) list.erase(it);
}

void Team::Switch(const std::string& offField, const std::string& onField,
                  EntityFactory* entityFactory) {
  // Both ids are resolved before any change, so an unknown one throws with the team untouched.
  Player& in = GetPlayerByPlayerId(offField);
  Player& out = GetPlayerByPlayerId(onField);
  out.playerData.status = 3;
  // If the incoming player had bench place 7, the outgoing one now stores 7, and Formation reports
  // it as his "pos" once his slot reference is gone.
  out.posId = in.posId;
  players.push_back(&in);
  // ToNextPeriod of the team moves only players on the field, so a player coming on has to be
  // advanced here. The incoming player gets no slot in this method; RedefinePlayer can give him
  // one.
  in.ToNextPeriod();
  Remove(players, &out);
  substitutions.push_back(&out);
  // GenCalculator puts only players with a slot reference on the pitch, so clearing it keeps him
  // out of the next calculation.
  out.grid = nullptr;
  Remove(substitutions, &in);
  if (out.model) out.model->Destroy();
  if (entityFactory != nullptr) {
    in.model = entityFactory->CreateAPlayerModel();
    if (in.model) {
      in.model->SetPlayer(&in);
      in.model->Init();
    }
  }
  out.model.reset();
}

void Team::SendOff(const std::string& playerId) {
  Player& p = GetPlayerByPlayerId(playerId);
  Remove(players, &p);
  if (p.model) p.model->Destroy();
  p.model.reset();
}

void Team::RedefinePlayer(const std::string& playerId, int posId) {
  Grid& grid = GetGrid(posId);
  if (playerId == "0") {
    grid.SetPlayer(nullptr);
    return;
  }
  // The lookup runs before SetPlayer, so an unknown id throws and the slot keeps its holder.
  grid.SetPlayer(&GetPlayerByPlayerId(playerId));
}

Player& Team::GetPlayerByPlayerId(const std::string& playerId) const {
  const auto it = playersById.find(playerId);
  if (it == playersById.end()) {
    throw std::out_of_range("No player \"" + playerId + "\" in team " + std::to_string(teamID));
  }
  return *it->second;
}

std::unique_ptr<TeamCalculator> Team::GenCalculator(MatchCalculator& mc) const {
  auto calculator = std::make_unique<TeamCalculator>();
  for (const auto& g : grids) calculator->AddGrid(g->GenCalculator());
  // Starts at the highest row and drops to the lowest one held: holders in rows 1, 3 and 5 give 1,
  // and no holders leave 5.
  int lastLine = 5;
  for (const Player* p : playersMap) {
    PlayerCalculator& pc = calculator->AddPlayer(p->GenCalculator());
    if (p->injury) calculator->AddInjured(pc);
    if (p->grid != nullptr) {
      calculator->PutOnPitch(pc, p->grid->GetPosId());
      lastLine = std::min(lastLine, p->grid->Pos()[0]);
    }
  }
  calculator->lastLine = lastLine;
  calculator->SetTeamId(TeamEnum{teamID});
  calculator->match = &mc;
  // Init comes last, once slots, players, lastLine, team id and match are all set.
  calculator->Init();
  return calculator;
}

void Team::BindModels(EntityFactory& entityFactory) {
  for (Player* p : players) {
    if (p->model) p->model->Destroy();
    p->model = entityFactory.CreateAPlayerModel();
    if (p->model) p->model->SetPlayer(p);
  }
}

void Team::InitModels() {
  for (Player* p : players) {
    if (p->model) p->model->Init();
  }
}

void Team::DisplayModels() {
  for (Player* p : players) {
    if (p->model) p->model->Display();
  }
}

void Team::IdleModels() {
  for (Player* p : players) {
    if (p->model) p->model->Idle();
  }
}

void Team::DestroyModels() {
  for (Player* p : players) {
    if (p->model) p->model->Destroy();
  }
}

void Team::ReleaseModels() {
  for (Player* p : players) {
    if (p->model) p->model->Destroy();
    p->model.reset();
  }
}

void Team::Step(float time, float deltaTime) {
  for (Player* p : players) {
    // A player without a model is not stepped at all, so his commands do not advance here.
    if (p->model) p->Step(time, deltaTime);
  }
}

void Team::Update() {
  for (Player* p : players) p->Update();
}

void Team::ToNextPeriod() {
  for (Player* p : players) p->ToNextPeriod();
}

void Team::SetTime(float time) {
  for (Player* p : players) p->SetTime0(time);
}

void Team::ClearPeriods() {
  for (Player* p : players) p->ClearPeriods();
}

void Team::ResetModel() {
  // Goes through playersMap, unlike ReleaseModels, so models of players no longer on the field are
  // dropped as well.
  for (Player* p : playersMap) {
    if (p->model) p->model->Destroy();
    p->model.reset();
  }
}

void Team::ResetGrids() {
  for (const auto& g : grids) g->RemovePlayer();
}

}  // namespace Tobra
