/*
 * Holds the editable stances in 30 nodes and converts them to and from JSON text. Loading descends
 * from the collection through nodes and stances to placeholders, and saving takes the same path
 * back. Each level's SetData reads its input into locals before changing itself, so an exception
 * leaves it as it was, and then appends its lists of children rather than replacing them. The
 * collection owns the nodes and grid cells, while stances and placeholders are shared pointers
 * compared by identity. Stance ids come from one counter in the collection.
 */
#include "match_engine/stance/StanceCollection.h"

#include <algorithm>
#include <stdexcept>

#include "match_engine/config/FieldConfig.h"

namespace Tobra {

namespace {

// Here `where` just names the object in the error text. The result refers into the parsed tree, so
// that tree must outlive it.
const JsonValue& Member(const JsonValue& object, std::string_view key, std::string_view where) {
  if (!object.IsObject()) {
    throw StanceDataError("stance data: " + std::string(where) + " is not an object");
  }
  const JsonValue* value = object.Find(key);
  if (value == nullptr) {
    throw StanceDataError("stance data: " + std::string(where) + " has no \"" + std::string(key) +
                          "\"");
  }
  return *value;
}

const std::vector<JsonValue>& Items(const JsonValue& value, std::string_view what) {
  if (!value.IsArray()) {
    throw StanceDataError("stance data: " + std::string(what) + " is not an array");
  }
  return value.Items();
}

// Values are not range checked. Role has int as its underlying type, so an unknown number is kept
// and written back unchanged.
std::vector<Role> ReadRoles(const JsonValue& value, std::string_view what) {
  std::vector<Role> roles;
  for (const JsonValue& item : Items(value, what)) {
    roles.push_back(static_cast<Role>(StanceInt(item, what)));
  }
  return roles;
}

void AppendInts(std::string& out, const std::vector<Role>& roles) {
  out += '[';
  for (size_t i = 0; i < roles.size(); ++i) {
    if (i > 0) out += ',';
    out += std::to_string(static_cast<int>(roles[i]));
  }
  out += ']';
}

// Removes one occurrence at most and does nothing when the value is absent. For shared pointers
// equality means the same object, not equal content.
template <class T>
void EraseFirst(std::vector<T>& list, const T& value) {
  auto it = std::find(list.begin(), list.end(), value);
  if (it != list.end()) list.erase(it);
}

template <class T>
bool Contains(const std::vector<T>& list, const T& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Guards the calls that index `nodes` and have no way to answer "none"; GetStance returns null for
// a bad id instead.
void CheckNodeId(int id) {
  if (id < 0 || id >= StanceCollection::NODE_COUNT) {
    throw std::out_of_range("stance node " + std::to_string(id) + " is outside 0..29");
  }
}

// Stance.Init's default layout: five bands of five, one role each.
constexpr float kAtkBandX[5] = {0.10f, 0.18f, 0.26f, 0.34f, 0.42f};
// Each entry is 1 minus the attacking one (0.10 gives 0.90), which puts the defending bands at the
// opposite end of the pitch.
constexpr float kDefBandX[5] = {0.90f, 0.82f, 0.74f, 0.66f, 0.58f};
constexpr float kLaneY[5] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
// Rows are bands counted from the team's own goal and columns are lanes from its left. The 25
// entries cover every role from DL to WFR once; GK is absent, so a default stance has no
// goalkeeper placeholder.
constexpr Role kBandRoles[5][5] = {
    {Role::DL, Role::DCL, Role::DC, Role::DCR, Role::DR},
    {Role::WBL, Role::DMCL, Role::DMC, Role::DMCR, Role::WBR},
    {Role::ML, Role::MCL, Role::MC, Role::MCR, Role::MR},
    {Role::AML, Role::AMCL, Role::AMC, Role::AMCR, Role::AMR},
    {Role::WFL, Role::STL, Role::ST, Role::STR, Role::WFR},
};

}  // namespace

// ---- PlayerPlaceholder ----

PlayerPlaceholder::PlayerPlaceholder(bool atk, const std::array<float, 2>& p)
    : atk(atk), pos(p[0], p[1], 0) {}

void PlayerPlaceholder::SetPosition(const std::array<float, 2>& p) {
  pos.SetX(p[0]);
  pos.SetY(p[1]);
}

// Refuses a second role, whatever it is. SetData does not pass through here, so a loaded
// placeholder can hold several.
bool PlayerPlaceholder::AddRole(Role role) {
  if (!roles.empty()) return false;
  roles.push_back(role);
  return true;
}

bool PlayerPlaceholder::RemoveRole(Role role) {
  auto it = std::find(roles.begin(), roles.end(), role);
  if (it == roles.end()) return false;
  roles.erase(it);
  return true;
}

// Everything that can throw runs before the first assignment. Side and position are then replaced
// but roles are appended, so a second call on the same placeholder accumulates roles.
void PlayerPlaceholder::SetData(const JsonValue& data) {
  const bool side = StanceInt(Member(data, "atk", "a placeholder"), "placeholder \"atk\"") == 1;
  const auto& posItems = Items(Member(data, "pos", "a placeholder"), "placeholder \"pos\"");
  if (posItems.size() < 2) throw StanceDataError("stance data: placeholder \"pos\" needs [x, y]");
  const float x = StanceFloat(posItems[0], "placeholder \"pos\"");
  const float y = StanceFloat(posItems[1], "placeholder \"pos\"");
  std::vector<Role> read = ReadRoles(Member(data, "roles", "a placeholder"), "placeholder role");
  atk = side;
  pos = CVector3(x, y, 0);
  roles.insert(roles.end(), read.begin(), read.end());
}

// Writes the keys SetData reads. The z coordinate is not written; loading sets it to 0.
std::string PlayerPlaceholder::ToString() const {
  std::string out = "{\"atk\":";
  out += atk ? '1' : '0';
  out += ",\"pos\":[";
  out += StancePositionText(pos.X());
  out += ',';
  out += StancePositionText(pos.Y());
  out += "],\"roles\":";
  AppendInts(out, roles);
  out += '}';
  return out;
}

// ---- Stance ----

void Stance::Init() {
  // All four lists are emptied because the loops below place every outfield role on both sides,
  // leaving none in the remaining pools.
  players.clear();
  possibleBallers.clear();
  atkRemainRoles.clear();
  defRemainRoles.clear();
  for (int band = 0; band < 5; ++band) {
    for (int lane = 0; lane < 5; ++lane) {
      auto pp = AddPlayerPlaceHolder(
          true, {kAtkBandX[band] * FieldConfig::FIELD_X, kLaneY[lane] * FieldConfig::FIELD_Y});
      // Uses the placeholder's own AddRole: Stance::AddRole takes a role only from the remaining
      // pool, which is empty at this point.
      pp->AddRole(kBandRoles[band][lane]);
    }
  }
  // The defending side faces the other way: its left is y = FIELD_Y.
  for (int band = 0; band < 5; ++band) {
    for (int lane = 0; lane < 5; ++lane) {
      // The reversed lane index completes the point mirror: DL stands at (0.10, 0.1) of the pitch
      // when attacking and at (0.90, 0.9) when defending.
      auto pp = AddPlayerPlaceHolder(
          false, {kDefBandX[band] * FieldConfig::FIELD_X, kLaneY[4 - lane] * FieldConfig::FIELD_Y});
      pp->AddRole(kBandRoles[band][lane]);
    }
  }
}

// The caller shares the placeholder with the stance, so edits through the returned pointer show up
// in the stance.
PlaceholderPtr Stance::AddPlayerPlaceHolder(bool atk, const std::array<float, 2>& pos) {
  auto pp = std::make_shared<PlayerPlaceholder>(atk, pos);
  players.push_back(pp);
  return pp;
}

void Stance::RemovePlayerPlaceHolder(const PlaceholderPtr& pp) {
  if (!pp || !Contains(players, pp)) return;
  std::vector<Role>& remain = pp->Atk() ? atkRemainRoles : defRemainRoles;
  // The roles go back to the pool of the placeholder's side before it is dropped, so they can be
  // assigned again.
  remain.insert(remain.end(), pp->GetRoles().begin(), pp->GetRoles().end());
  EraseFirst(players, pp);
}

void Stance::AddPossibleBaller(const PlaceholderPtr& pp) {
  if (pp && !Contains(possibleBallers, pp)) possibleBallers.push_back(pp);
}

void Stance::RemovePossibleBaller(const PlaceholderPtr& pp) { EraseFirst(possibleBallers, pp); }

// Moves a role from the side's remaining pool to the placeholder. It leaves the pool only once the
// placeholder has accepted it, so a placeholder that already has a role changes nothing.
void Stance::AddRole(const PlaceholderPtr& pp, Role role) {
  if (!pp) return;
  std::vector<Role>& remain = pp->Atk() ? atkRemainRoles : defRemainRoles;
  if (!Contains(remain, role) || Contains(pp->GetRoles(), role)) return;
  if (pp->AddRole(role)) EraseFirst(remain, role);
}

// The reverse of AddRole: the role returns to the pool only if the placeholder held it, which
// keeps the pool from gaining a role nobody gave up.
void Stance::RemoveRole(const PlaceholderPtr& pp, Role role) {
  if (!pp || !Contains(players, pp)) return;
  if (pp->RemoveRole(role)) (pp->Atk() ? atkRemainRoles : defRemainRoles).push_back(role);
}

void Stance::SetData(const JsonValue& data) {
  std::vector<Role> atkRemain = ReadRoles(Member(data, "atk", "a stance"), "stance \"atk\" role");
  std::vector<Role> defRemain = ReadRoles(Member(data, "def", "a stance"), "stance \"def\" role");
  std::vector<PlaceholderPtr> readPlayers;
  for (const JsonValue& item : Items(Member(data, "players", "a stance"), "stance \"players\"")) {
    // The side and position given here are provisional; SetData overwrites both.
    auto pp = std::make_shared<PlayerPlaceholder>(false, std::array<float, 2>{0, 0});
    pp->SetData(item);
    readPlayers.push_back(std::move(pp));
  }
  std::vector<PlaceholderPtr> readBallers;
  for (const JsonValue& item :
       Items(Member(data, "posbBallers", "a stance"), "stance \"posbBallers\"")) {
    const int index = StanceInt(item, "stance \"posbBallers\" index");
    // Indices count within the players of this data, not within the stance's whole list, so they
    // stay right when the stance already holds placeholders.
    if (index < 0 || index >= static_cast<int>(readPlayers.size())) {
      throw StanceDataError("stance data: \"posbBallers\" index " + std::to_string(index) +
                            " is outside \"players\"");
    }
    readBallers.push_back(readPlayers[index]);
  }
  // The remaining pools are replaced, while players and ballers are added to those present.
  atkRemainRoles = std::move(atkRemain);
  defRemainRoles = std::move(defRemain);
  players.insert(players.end(), readPlayers.begin(), readPlayers.end());
  possibleBallers.insert(possibleBallers.end(), readBallers.begin(), readBallers.end());
}

// The type is not written, since the node a stance is stored under implies it. The id is written
// here but read by Node::SetData, not by Stance::SetData.
std::string Stance::ToString() const {
  std::string out = "{\"id\":" + std::to_string(stanceId) + ",\"atk\":";
  AppendInts(out, atkRemainRoles);
  out += ",\"def\":";
  AppendInts(out, defRemainRoles);
  out += ",\"players\":[";
  for (size_t i = 0; i < players.size(); ++i) {
    if (i > 0) out += ',';
    out += players[i]->ToString();
  }
  out += "],\"posbBallers\":[";
  bool first = true;
  for (const PlaceholderPtr& baller : possibleBallers) {
    auto it = std::find(players.begin(), players.end(), baller);
    // Ballers are saved as indices into `players`, so one whose placeholder is no longer in that
    // list has no index and is left out.
    if (it == players.end()) continue;
    if (!first) out += ',';
    // A separate flag is needed for the comma because skipped ballers make the loop position
    // useless for it.
    first = false;
    out += std::to_string(it - players.begin());
  }
  out += "]}";
  return out;
}

// ---- Node ----

void Node::SetData(const JsonValue& data) {
  std::vector<StancePtr> read;
  for (const JsonValue& item : Items(data, "a node")) {
    auto stance =
        std::make_shared<Stance>(StanceInt(Member(item, "id", "a stance"), "stance \"id\""));
    stance->SetData(item);
    // The type comes from the node being filled, as the data carries none.
    stance->SetType(nodeId);
    read.push_back(std::move(stance));
  }
  children.insert(children.end(), read.begin(), read.end());
}

std::string Node::ToString() const {
  std::string out = "[";
  for (size_t i = 0; i < children.size(); ++i) {
    if (i > 0) out += ',';
    out += children[i]->ToString();
  }
  out += ']';
  return out;
}

// ---- StanceCollection ----

StanceCollection::StanceCollection() { Init(); }

void StanceCollection::Init() {
  for (int i = 0; i < NODE_COUNT; ++i) {
    nodes.push_back(std::make_unique<Node>(i));
    auto grid = std::make_unique<StanceGrid>();
    grid->x = i / 10;
    grid->y = i % 10;
    grid->id = i;
    // A raw pointer is enough: the node is a separate heap object, so it stays put when `nodes`
    // grows.
    grid->node = nodes.back().get();
    grids.push_back(std::move(grid));
  }
  // Links are set in a second pass because a cell's right and front neighbours have higher ids and
  // do not exist yet while it is being built.
  InitGrids();
}

void StanceCollection::InitGrids() {
  for (auto& g : grids) {
    // A step in x changes the id by 10 and a step in y by 1: cell 14 gets left 4, right 24, back
    // 13 and front 15. The tests skip neighbours beyond the 3 by 10 grid.
    if (g->x - 1 >= 0) g->left = grids[g->id - 10].get();
    if (g->x + 1 <= 2) g->right = grids[g->id + 10].get();
    if (g->y - 1 >= 0) g->back = grids[g->id - 1].get();
    if (g->y + 1 <= 9) g->front = grids[g->id + 1].get();
  }
}

// Adds the stances to those already held and takes the counter from the data. Fewer than 30 arrays
// is accepted, and the nodes after the last one keep their content.
void StanceCollection::Deserialize(std::string_view data) {
  const JsonValue root = ParseStanceJson(data);
  const int readMax = StanceInt(Member(root, "maxStanceId", "the root"), "\"maxStanceId\"");
  const auto& nodeItems = Items(Member(root, "nodes", "the root"), "\"nodes\"");
  if (nodeItems.size() > static_cast<size_t>(NODE_COUNT)) {
    throw StanceDataError("stance data: \"nodes\" holds " + std::to_string(nodeItems.size()) +
                          " arrays, more than 30");
  }
  // Read everything first so that malformed data changes nothing.
  std::vector<Node> read;
  for (size_t i = 0; i < nodeItems.size(); ++i) {
    read.emplace_back(static_cast<int>(i));
    read.back().SetData(nodeItems[i]);
  }
  // NewStance and Clone hand this number out next, so the data must give a value above every
  // stance id in use for ids to stay unique.
  maxStanceId = readMax;
  for (size_t i = 0; i < read.size(); ++i) {
    Node& node = *nodes[i];
    node.SetNodeId(static_cast<int>(i));
    node.children.insert(node.children.end(), read[i].children.begin(), read[i].children.end());
  }
}

std::string StanceCollection::Serialize() const {
  std::string out = "{\"maxStanceId\":" + std::to_string(maxStanceId) + ",\"nodes\":[";
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (i > 0) out += ',';
    out += nodes[i]->ToString();
  }
  out += "]}";
  return out;
}

// The search covers the one node given, so a stance filed under another node is not found and
// gives null.
StancePtr StanceCollection::GetStance(int id, int stanceId) const {
  if (id < 0 || id >= NODE_COUNT) return nullptr;
  for (const StancePtr& stance : nodes[id]->Stances()) {
    if (stance->StanceId() == stanceId) return stance;
  }
  return nullptr;
}

Node& StanceCollection::GetNode(int id) {
  CheckNodeId(id);
  return *nodes[id];
}

const Node& StanceCollection::GetNode(int id) const {
  CheckNodeId(id);
  return *nodes[id];
}

StancePtr StanceCollection::NewStance(int id) {
  CheckNodeId(id);
  // The counter holds the next free id: at 7 the new stance gets 7 and the counter moves to 8.
  auto stance = std::make_shared<Stance>(maxStanceId++);
  stance->SetType(id);
  nodes[id]->AddStance(stance);
  stance->Init();
  return stance;
}

void StanceCollection::RemoveStance(int id, int stanceId) {
  CheckNodeId(id);
  auto& children = nodes[id]->children;
  auto it = std::find_if(children.begin(), children.end(),
                         [&](const StancePtr& s) { return s->StanceId() == stanceId; });
  if (it != children.end()) children.erase(it);
}

// The target is checked before anything moves, so a bad type throws and leaves the stance in its
// old node.
void StanceCollection::ChangeStanceType(const StancePtr& stance, int newType) {
  CheckNodeId(newType);
  if (!stance) return;
  // A stance whose type names no node has nothing to be removed from and is simply added to the
  // new one.
  if (stance->Type() >= 0 && stance->Type() < NODE_COUNT) {
    EraseFirst(nodes[stance->Type()]->children, stance);
  }
  nodes[newType]->AddStance(stance);
  stance->SetType(newType);
}

StancePtr StanceCollection::Clone(const StancePtr& stance) {
  if (!stance) return nullptr;
  CheckNodeId(stance->Type());
  // Going through text gives a deep copy: placeholders are new objects, and the baller indices
  // bind to the copy's own placeholders rather than to the original's. The id in the text is
  // ignored, so the copy keeps its new one.
  const JsonValue text = ParseStanceJson(stance->ToString());
  auto copy = std::make_shared<Stance>(maxStanceId);
  copy->SetData(text);
  copy->SetType(stance->Type());
  // Counting up after SetData means that a failed copy uses up no id.
  ++maxStanceId;
  nodes[stance->Type()]->AddStance(copy);
  return copy;
}

// ---- Utils and test stances ----

CVector3 Utils::GetAGridCentrePoint(int gridId) {
  // The last digit picks a tenth of the length and the tens digit a third of the width; the added
  // half cell moves to the centre. Id 14 gives 0.45 of FIELD_X and 0.5 of FIELD_Y.
  const float x = (gridId % 10) * FieldConfig::FIELD_X / 10 + FieldConfig::FIELD_X / 20;
  const float y = (gridId / 10) * FieldConfig::FIELD_Y / 3 + FieldConfig::FIELD_Y / 6;
  return CVector3(x, y, 0);
}

// Mirrors the point through the pitch centre in place, leaving z alone. Applying it twice restores
// the point, apart from rounding.
void Utils::Opposite(CVector3& point) {
  point.SetX(FieldConfig::FIELD_X - point.X());
  point.SetY(FieldConfig::FIELD_Y - point.Y());
}

void Utils::Opposite(std::span<CVector3> points) {
  for (CVector3& p : points) Opposite(p);
}

namespace {

// Builds two attacking placeholders and one defending one. The stance belongs to no collection,
// and its fixed id 1 does not touch the counter.
StancePtr MakeTestStance(const std::array<float, 2> (&pos)[3]) {
  auto stance = std::make_shared<Stance>(1);
  stance->SetType(14);
  stance->AddPlayerPlaceHolder(true, pos[0])->AddRole(Role::DL);
  stance->AddPlayerPlaceHolder(true, pos[1])->AddRole(Role::DCL);
  stance->AddPlayerPlaceHolder(false, pos[2])->AddRole(Role::DCL);
  return stance;
}

}  // namespace

StancePtr StancesTestData::GetStance() { return MakeTestStance({{10, 10}, {20, 20}, {30, 30}}); }

StancePtr StancesTestData::GetStance1() { return MakeTestStance({{50, 20}, {40, 10}, {55, 22}}); }

}  // namespace Tobra
