#include "match_engine/timeline/Team.h"

#include <stdexcept>

#include "match_engine/facade/EntityFactory.h"

namespace Tobra {

Team::Team(Match* m, TeamEnum team) : match(m), teamID(static_cast<int>(team)) {}

void Team::Init(const TeamData* data) {
  if (data == nullptr) return;
  if (!inited) {
    InitFormation(data->playersData, true);
    InitFormation(data->subPlayersData, false);
    inited = true;
    return;
  }
  players.clear();
  substitutions.clear();
  for (const SPlayerData& entry : data->playersData) {
    Player& p = GetPlayerByPlayerId(entry.playerId);
    players.push_back(&p);
    p.playerData.card = entry.card;
    p.playerData.hurt = entry.hurt;
  }
  for (const SPlayerData& entry : data->subPlayersData) {
    Player& p = GetPlayerByPlayerId(entry.playerId);
    substitutions.push_back(&p);
    p.playerData.card = entry.card;
    p.playerData.hurt = entry.hurt;
  }
}

Player& Team::AddPlayer(const SPlayerData& entry) {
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
  playersMap.push_back(std::move(player));
  return p;
}

void Team::InitFormation(const std::vector<SPlayerData>& playersData, bool onField) {
  for (const SPlayerData& entry : playersData) {
    Player& p = AddPlayer(entry);
    if (onField) {
      players.push_back(&p);
    } else {
      substitutions.push_back(&p);
      p.posId = entry.pos[0] * 10 + entry.pos[1];
    }
  }
}

Player& Team::GetPlayerByPlayerId(const std::string& playerId) const {
  const auto it = playersById.find(playerId);
  if (it == playersById.end()) {
    throw std::out_of_range("No player \"" + playerId + "\" in team " + std::to_string(teamID));
  }
  return *it->second;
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
  for (const auto& p : playersMap) {
    if (p->model) p->model->Destroy();
    p->model.reset();
  }
}

}  // namespace Tobra
