/*
 * Parses, checks and stores JSON object trees, then builds live objects from them as often as
 * asked. Decode and FromJson lead into Read, which checks every object node, stores the tree and
 * looks up its asset references. Instantiate leads into Build, which only reads that stored tree
 * and those assets, so instances share them. Build reads node fields without testing their types
 * again, so it depends on the checks in CheckNode.
 */
#include "platform_api/assets/ObjectTemplate.h"

#include "platform_api/assets/ComponentFactories.h"
#include "platform_api/log/Console.h"
#include "platform_api/scene/World.h"

namespace platform {
namespace {

// The root is depth 0 and depth 64 still passes, so a branch may hold 65 objects. The limit also
// bounds BuildObjects, which has no depth check of its own.
constexpr int kMaxDepth = 64;

std::string NodeName(const nlohmann::json& node) {
  if (node.is_object()) {
    auto it = node.find("name");
    if (it != node.end() && it->is_string()) return it->get<std::string>();
  }
  return "?";
}

bool IsVector3(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 3) return false;
  for (const auto& v : j) {
    if (!v.is_number()) return false;
  }
  return true;
}

Vector3 ToVector3(const nlohmann::json& j) {
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

// The path is lowercased but the type is not: a Sprite at UI/Card gives "Sprite|ui/card". Read and
// ReferencedAsset must build their keys the same way, or lookups would miss.
std::string RefKey(const std::string& strType, const std::string& strPath) {
  return strType + "|" + ToLowerAscii(strPath);
}

bool IsAssetRef(const nlohmann::json& j) {
  return j.is_object() && j.contains("$asset") && j["$asset"].is_string();
}

std::string RefTypeName(const nlohmann::json& ref) {
  auto it = ref.find("type");
  return it != ref.end() && it->is_string() ? it->get<std::string>() : "Asset";
}

// Checks one object node and its subtree.
bool CheckNode(const nlohmann::json& node, int depth, const std::string& where,
               std::string* pError) {
  auto fail = [&](const std::string& why) {
    if (pError) *pError = where + ": " + why;
    return false;
  };
  if (depth > kMaxDepth) return fail("objects nested too deeply");
  if (!node.is_object()) return fail("an object must be a JSON object");
  if (node.contains("name") && !node["name"].is_string()) return fail("\"name\" must be a text");
  if (node.contains("tag") && !node["tag"].is_string()) return fail("\"tag\" must be a text");
  if (node.contains("active") && !node["active"].is_boolean())
    return fail("\"active\" must be true or false");
  if (node.contains("layer") && !node["layer"].is_number_integer())
    return fail("\"layer\" must be a whole number");
  for (const char* key : {"position", "euler", "scale"}) {
    if (node.contains(key) && !IsVector3(node[key]))
      return fail(std::string("\"") + key + "\" must be [x, y, z]");
  }
  if (node.contains("components")) {
    const auto& comps = node["components"];
    if (!comps.is_array()) return fail("\"components\" must be a list");
    // Only the type text is checked; the other fields go unchecked to the factory of that type.
    for (const auto& c : comps) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        return fail("every component needs a \"type\" text");
      }
    }
  }
  if (node.contains("children")) {
    const auto& children = node["children"];
    if (!children.is_array()) return fail("\"children\" must be a list");
    for (const auto& child : children) {
      // The path grows with each level, so a nested error reads like "Shop/Panel/Title: ...". The
      // first failure ends the whole check.
      if (!CheckNode(child, depth + 1, where + "/" + NodeName(child), pError)) return false;
    }
  }
  return true;
}

// Every asset reference in the components of the subtree.
void CollectRefs(const nlohmann::json& j, std::vector<const nlohmann::json*>& out, int depth = 0) {
  // This depth counts JSON levels, not objects: a child lies two levels below its parent, through
  // the "children" list. In a template, an object at depth 64 is at level 128 and its component
  // fields at 131, which leaves room for nested fields up to 256. A reference below that is not
  // collected and later reads as null.
  if (depth > kMaxDepth * 4) return;
  if (IsAssetRef(j)) {
    out.push_back(&j);
    return;
  }
  if (j.is_object() || j.is_array()) {
    for (const auto& v : j) CollectRefs(v, out, depth + 1);
  }
}

// Answers the factories' questions during one Build call. It keeps references to that call's tree,
// root list and name, so a factory must not hold on to it after returning.
class BuildContext final : public TemplateContext {
 public:
  BuildContext(const ObjectTree& tree, const std::vector<SceneObject*>& roots, bool bScene,
               const std::string& strName)
      : m_rTree(tree), m_rRoots(roots), m_bScene(bScene), m_strName(strName) {}

  std::shared_ptr<Asset> GetAsset(const nlohmann::json& node) const override {
    return m_rTree.ReferencedAsset(node);
  }
  SceneObject* GetObject(const nlohmann::json& node) const override {
    if (!node.is_object() || !node.contains("$object") || !node["$object"].is_string())
      return nullptr;
    std::string path = node.at("$object").get<std::string>();
    // A template has one root, whose name is not part of the path: "Panel/Title" is looked up
    // below the root, whatever the instance is called.
    if (!m_bScene) {
      if (m_rRoots.empty()) return nullptr;
      return path.empty() ? m_rRoots.front() : m_rRoots.front()->Find(path);
    }
    const std::size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* r : m_rRoots) {
      if (r->Name() != first) continue;
      if (slash == std::string::npos) return r;
      // Root names may repeat. When the rest of the path is not under this root, the search goes
      // on to the next root of the same name.
      if (SceneObject* o = r->Find(path.substr(slash + 1))) return o;
    }
    return nullptr;
  }
  const std::string& TemplateName() const override { return m_strName; }

 private:
  const ObjectTree& m_rTree;
  const std::vector<SceneObject*>& m_rRoots;
  bool m_bScene;
  const std::string& m_strName;
};

struct BuiltObject {
  const nlohmann::json* node;
  SceneObject* object;
};

// Makes an object and its subtree without components, adding each object to built before its
// children. The recursion passes false for bCloneName, so only the root of an instance gets the
// "(Clone)" ending.
SceneObject* BuildObjects(World& world, const nlohmann::json& node, SceneObject* pParent,
                          bool bCloneName, std::vector<BuiltObject>& built) {
  std::string name = node.value("name", std::string("Object"));
  if (bCloneName) name += "(Clone)";
  SceneObject* o = world.CreateObject(name, pParent);
  if (auto it = node.find("tag"); it != node.end()) o->SetTag(it->get<std::string>());
  if (auto it = node.find("layer"); it != node.end()) o->SetLayer(it->get<int>());
  Transform& t = o->GetTransform();
  if (auto it = node.find("position"); it != node.end()) t.SetLocalPosition(ToVector3(*it));
  if (auto it = node.find("euler"); it != node.end()) t.SetLocalEulerAngles(ToVector3(*it));
  if (auto it = node.find("scale"); it != node.end()) t.SetLocalScale(ToVector3(*it));
  if (auto it = node.find("active"); it != node.end() && !it->get<bool>()) o->SetActive(false);
  built.push_back({&node, o});
  if (auto it = node.find("children"); it != node.end()) {
    for (const auto& child : *it) BuildObjects(world, child, o, false, built);
  }
  return o;
}

}  // namespace

// ---------------------------------------------------------------- ObjectTree

std::shared_ptr<Asset> ObjectTree::ReferencedAsset(const nlohmann::json& node) const {
  if (!IsAssetRef(node)) return nullptr;
  auto it = m_kRefs.find(RefKey(RefTypeName(node), node.at("$asset").get<std::string>()));
  return it == m_kRefs.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Asset>> ObjectTree::ReferencedAssets() const {
  std::vector<std::shared_ptr<Asset>> out;
  for (const auto& [key, asset] : m_kRefs) {
    if (asset) out.push_back(asset);
  }
  return out;
}

// Fails only on a malformed tree. A missing asset or unknown asset type is logged and stays null;
// without a source, references of known types stay null with no warning.
bool ObjectTree::Read(nlohmann::json kData, TreeKind eKind, AssetSource* pSource,
                      const std::string& strName, std::string* pError) {
  if (eKind == TreeKind::Scene) {
    if (!kData.is_object() || !kData.contains("objects") || !kData["objects"].is_array()) {
      if (pError) *pError = strName + ": a scene needs \"objects\": [...]";
      return false;
    }
    for (const auto& root : kData["objects"]) {
      if (!CheckNode(root, 0, strName + "/" + NodeName(root), pError)) {
        return false;
      }
    }
  } else if (!CheckNode(kData, 0, strName, pError)) {
    return false;
  }
  // Stored only after the check passed, so a refused tree leaves m_kData as it was. References are
  // collected after the move because their pointers must lead into the stored tree.
  m_kData = std::move(kData);
  std::vector<const nlohmann::json*> refs;
  CollectRefs(m_kData, refs);
  for (const nlohmann::json* ref : refs) {
    const std::string typeName = RefTypeName(*ref);
    const std::string path = ref->at("$asset").get<std::string>();
    const std::string key = RefKey(typeName, path);
    if (m_kRefs.count(key)) continue;
    std::shared_ptr<Asset> asset;
    const std::optional<AssetType> type =
        typeName == "Asset" ? AssetType::Any() : AssetDecoders::TypeByName(typeName);
    if (!type) {
      Console::LogWarning(strName + ": unknown asset type " + typeName + " of " + path);
    } else if (pSource != nullptr) {
      asset = pSource->ResolveReference(path, *type);
      if (!asset) Console::LogWarning(strName + ": the " + typeName + " " + path + " is not found");
    }
    // A null result is stored too, so a missing asset used by ten components is looked up and
    // warned about once.
    m_kRefs[key] = asset;
  }
  return true;
}

// Works in two passes: first the objects of all roots, then their components in the same
// parent-first order. A factory can therefore resolve an "$object" that names an object later in
// the tree, though that object's own components are not made yet.
std::vector<SceneObject*> ObjectTree::Build(World& world,
                                            const std::vector<const nlohmann::json*>& roots,
                                            SceneObject* pParent, bool bCloneNames,
                                            const std::string& strName) const {
  std::vector<BuiltObject> built;
  std::vector<SceneObject*> rootObjects;
  for (const nlohmann::json* r : roots)
    rootObjects.push_back(BuildObjects(world, *r, pParent, bCloneNames, built));
  // Templates are built with clone names and scenes without, so the negated flag tells the context
  // how to read "$object" paths.
  BuildContext context(*this, rootObjects, !bCloneNames, strName);
  for (const BuiltObject& b : built) {
    auto it = b.node->find("components");
    if (it == b.node->end()) continue;
    for (const auto& data : *it) {
      const std::string type = data.at("type").get<std::string>();
      if (ComponentFactories::Create(type, *b.object, data, context) == nullptr) {
        Console::LogWarning(strName + ": no component type " + type + " (on " + b.object->Name() +
                            ")");
      }
    }
  }
  return rootObjects;
}

// ---------------------------------------------------------------- ObjectTemplate

TreeKind ObjectTemplate::Classify(const std::string& bytes) {
  // The false argument makes broken text give a discarded value instead of an exception; that
  // value is not an object, so the result is None.
  const nlohmann::json doc = nlohmann::json::parse(bytes, nullptr, false);
  if (!doc.is_object()) return TreeKind::None;
  // Scene is tested first, so a document with both "objects" and "components" lists is a scene. A
  // lone {"name": "Card"} gives None, although FromJson accepts it.
  if (doc.contains("objects") && doc["objects"].is_array()) return TreeKind::Scene;
  if ((doc.contains("components") && doc["components"].is_array()) ||
      (doc.contains("children") && doc["children"].is_array())) {
    return TreeKind::Template;
  }
  return TreeKind::None;
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Decode(const DecodeInput& input,
                                                       std::string* pError) {
  nlohmann::json doc = nlohmann::json::parse(input.bytes, nullptr, false);
  if (doc.is_discarded()) {
    if (pError) *pError = input.strEntry + ": not a JSON text";
    return nullptr;
  }
  return FromJson(std::move(doc), input.strName, &input.source, pError);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::FromJson(nlohmann::json kRoot, std::string strName,
                                                         AssetSource* pSource,
                                                         std::string* pError) {
  auto t = std::make_shared<ObjectTemplate>();
  // Read uses the name in its messages, so it must run before the name is moved into the asset.
  if (!t->Read(std::move(kRoot), TreeKind::Template, pSource, strName, pError)) return nullptr;
  t->SetName(std::move(strName));
  return t;
}

// One root goes in, so front() is valid. With the template at [1, 0, 0] and an unrotated, unscaled
// parent at [10, 0, 0], the instance lands at world [11, 0, 0] by default. With
// bWorldPositionStays it is built without a parent, components included, and attached afterwards,
// so it stays at [1, 0, 0].
SceneObject* ObjectTemplate::Instantiate(World& world, SceneObject* pParent,
                                         bool bWorldPositionStays) const {
  SceneObject* root =
      Build(world, {&m_kData}, bWorldPositionStays ? nullptr : pParent, true, Name()).front();
  if (bWorldPositionStays && pParent != nullptr) root->SetParent(pParent, true);
  return root;
}

const nlohmann::json* ObjectTemplate::RootComponentData(std::string_view strType) const {
  auto it = m_kData.find("components");
  if (it == m_kData.end()) return nullptr;
  for (const auto& c : *it) {
    if (c.at("type").get<std::string>() == strType) return &c;
  }
  return nullptr;
}

// ---------------------------------------------------------------- SceneAsset

std::shared_ptr<SceneAsset> SceneAsset::Decode(const DecodeInput& input, std::string* pError) {
  nlohmann::json doc = nlohmann::json::parse(input.bytes, nullptr, false);
  if (doc.is_discarded()) {
    if (pError) *pError = input.strEntry + ": not a JSON text";
    return nullptr;
  }
  return FromJson(std::move(doc), input.strName, &input.source, pError);
}

std::shared_ptr<SceneAsset> SceneAsset::FromJson(nlohmann::json kScene, std::string strName,
                                                 AssetSource* pSource, std::string* pError) {
  auto s = std::make_shared<SceneAsset>();
  if (!s->Read(std::move(kScene), TreeKind::Scene, pSource, strName, pError)) return nullptr;
  s->SetName(std::move(strName));
  return s;
}

// Passes pointers to the stored root nodes, so no JSON is copied. An empty "objects" list builds
// nothing and returns an empty list.
std::vector<SceneObject*> SceneAsset::Instantiate(World& world) const {
  std::vector<const nlohmann::json*> roots;
  for (const auto& r : m_kData.at("objects")) roots.push_back(&r);
  return Build(world, roots, nullptr, false, Name());
}

}  // namespace platform
