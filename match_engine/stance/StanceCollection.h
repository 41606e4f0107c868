// The stance library: formation templates filed under 30 ball zones (nodes), read once from the
// resource "Localization/stancedata" and shared read-only by every match. The editing operations
// (new, remove, clone, move between nodes, place roles, write back) serve a stance editor and the
// data generator; the match flow never calls them.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "match_engine/math/CVector3.h"
#include "match_engine/pitch/Role.h"
#include "match_engine/stance/StanceJson.h"

namespace Tobra {

class PlayerPlaceholder {
 public:
  PlayerPlaceholder(bool atk, const std::array<float, 2>& pos);

  bool Atk() const { return atk; }
  // A new [x, y] pair; writing sets x and y.
  std::array<float, 2> GetPosition() const { return {pos.X(), pos.Y()}; }
  void SetPosition(const std::array<float, 2>& p);
  const CVector3& Pos() const { return pos; }
  const std::vector<Role>& GetRoles() const { return roles; }

  // Takes the role only while the placeholder holds none.
  bool AddRole(Role role);
  bool RemoveRole(Role role);

  void SetData(const JsonValue& data);
  std::string ToString() const;

 private:
  friend class Stance;
  bool atk;
  CVector3 pos;
  std::vector<Role> roles;
};

using PlaceholderPtr = std::shared_ptr<PlayerPlaceholder>;

class Stance {
 public:
  explicit Stance(int stanceId) : stanceId(stanceId) {}

  int StanceId() const { return stanceId; }
  int Type() const { return type; }
  void SetType(int t) { type = t; }

  const std::vector<PlaceholderPtr>& GetPlayers() const { return players; }
  const std::vector<PlaceholderPtr>& GetPossibleBallers() const { return possibleBallers; }
  const std::vector<Role>& GetAtkRemainRoles() const { return atkRemainRoles; }
  const std::vector<Role>& GetDefRemainRoles() const { return defRemainRoles; }

  // The default layout: 25 attacking and 25 defending placeholders of one role each.
  void Init();

  PlaceholderPtr AddPlayerPlaceHolder(bool atk, const std::array<float, 2>& pos);
  // Gives the placeholder's roles back to its side's remain list; it stays a possible carrier if
  // it was one. A placeholder of another stance is ignored.
  void RemovePlayerPlaceHolder(const PlaceholderPtr& pp);
  void AddPossibleBaller(const PlaceholderPtr& pp);
  void RemovePossibleBaller(const PlaceholderPtr& pp);
  // Moves a role from the side's remain list onto a placeholder that holds none yet.
  void AddRole(const PlaceholderPtr& pp, Role role);
  // Moves a role from one of this stance's placeholders back to the side's remain list.
  void RemoveRole(const PlaceholderPtr& pp, Role role);

  // Replaces the content (remain roles, placeholders, carriers) from a stance object.
  void SetData(const JsonValue& data);
  // The stance object of the resource; a possible carrier no longer among the placeholders is
  // left out.
  std::string ToString() const;

 private:
  int stanceId;
  int type = 0;
  std::vector<PlaceholderPtr> players;
  std::vector<PlaceholderPtr> possibleBallers;
  std::vector<Role> atkRemainRoles;
  std::vector<Role> defRemainRoles;
};

using StancePtr = std::shared_ptr<Stance>;

class Node {
 public:
  explicit Node(int nodeId) : nodeId(nodeId) {}

  int NodeId() const { return nodeId; }
  void SetNodeId(int id) { nodeId = id; }
  const std::vector<StancePtr>& Stances() const { return children; }
  void AddStance(StancePtr stance) { children.push_back(std::move(stance)); }

  // Appends the stances of a node array (after any already held).
  void SetData(const JsonValue& data);
  std::string ToString() const;

 private:
  friend class StanceCollection;
  int nodeId;
  std::vector<StancePtr> children;
};

// The zone graph, for editing: neighbours by lane (left/right) and band (back/front).
struct StanceGrid {
  StanceGrid* left = nullptr;
  StanceGrid* right = nullptr;
  StanceGrid* front = nullptr;
  StanceGrid* back = nullptr;
  Node* node = nullptr;
  int x = 0;  // lane 0..2
  int y = 0;  // band 0..9
  int id = 0;
};

class StanceCollection {
 public:
  static constexpr int NODE_COUNT = 30;

  StanceCollection();
  StanceCollection(const StanceCollection&) = delete;
  StanceCollection& operator=(const StanceCollection&) = delete;

  // Fills the library from the resource text. Stances are appended to what the nodes already
  // hold. On malformed data it throws StanceDataError and the library is left as it was.
  void Deserialize(std::string_view data);
  std::string Serialize() const;

  // In node `id`, the first stance with `stanceId`; none when there is none.
  StancePtr GetStance(int id, int stanceId) const;

  const std::vector<std::unique_ptr<Node>>& Nodes() const { return nodes; }
  const std::vector<std::unique_ptr<StanceGrid>>& Grids() const { return grids; }
  Node& GetNode(int id);
  const Node& GetNode(int id) const;
  int MaxStanceId() const { return maxStanceId; }
  void SetMaxStanceId(int id) { maxStanceId = id; }

  // Editing. Node ids outside 0..29 throw std::out_of_range.
  StancePtr NewStance(int id);
  void RemoveStance(int id, int stanceId);
  void ChangeStanceType(const StancePtr& stance, int newType);
  StancePtr Clone(const StancePtr& stance);

 private:
  void Init();
  void InitGrids();

  int maxStanceId = 0;
  std::vector<std::unique_ptr<Node>> nodes;
  std::vector<std::unique_ptr<StanceGrid>> grids;
};

class MatchCalculator;
struct RoundData;

// Stance helpers shared with the stance renderer, and the key-player generator.
struct Utils {
  static int RoleToPosId(Role role) { return RoleToSlot(role); }
  // Centre of ball zone z: (11 * band + 5.5, 25 * lane + 12.5, 0).
  static CVector3 GetAGridCentrePoint(int gridId);
  // Mirrors every point in place: x -> FIELD_X - x, y -> FIELD_Y - y.
  static void Opposite(std::span<CVector3> points);
  static void Opposite(CVector3& point);
  // Reworks a round's key-player stack for a build-up longer than the phases it names: the last
  // two phases and the final regions go to the round's key fields, intermediate passers are put
  // between the other pairs and further passers around the last one (calc/KeyPlayers.cpp).
  static void GenKeyPlayers(MatchCalculator& mc, RoundData& rd);
};

// Two small fixed stances for tests and previews.
struct StancesTestData {
  static StancePtr GetStance();
  static StancePtr GetStance1();
};

}  // namespace Tobra
