/*
 * Turns the JSON text of an animator controller into an AnimatorController, or into null plus a
 * message naming the key at fault. Parse reads the parameters first, then the base layer from the
 * top level, then the entries of "layers". Every layer goes through ParseLayer, which reads states
 * before transitions because transitions are stored as state indices. One Reader travels through
 * all of it, checking values and recording the first failure. The layers add their clips to one
 * shared list. A failure at any step drops the half-built controller, so callers get a complete
 * one or none.
 */
#include "platform_api/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

// Checked reads for one Parse call. The asset name is held by reference, so a Reader must not
// outlive the string it was built from.
struct Reader {
  const std::string& asset;
  std::string* pError;
  bool ok = true;

  // Returns false in every case, so a caller can report and leave in one statement. Only the first
  // failure writes *pError. For asset hero with a text in states[1].speed it reads: animator
  // controller hero: "states[1].speed" must be a number.
  bool Fail(const std::string& key, const std::string& why) {
    if (ok && pError) *pError = "animator controller " + asset + ": \"" + key + "\" " + why;
    ok = false;
    return false;
  }
  // An absent optional key leaves out untouched, so the caller's preset value stands. A present
  // but empty string fails even when optional, which lets later code take an empty string to mean
  // that the key was not given.
  bool Text(const Json& o, const char* key, const std::string& where, std::string& out,
            bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(where + key, "is missing") : true;
    if (!it->is_string() || it->get<std::string>().empty())
      return Fail(where + key, "must be a non-empty text");
    out = it->get<std::string>();
    return true;
  }
  bool Number(const Json& o, const char* key, const std::string& where, float& out, bool required) {
    auto it = o.find(key);
    if (it == o.end()) return required ? Fail(where + key, "is missing") : true;
    if (!it->is_number()) return Fail(where + key, "must be a number");
    out = it->get<float>();
    return true;
  }
  // The length is read before the events because each event time is checked against it.
  bool Clip(const Json& o, const std::string& where, AnimationClipInfo& out) {
    if (!o.is_object()) return Fail(where, "must be an object");
    if (!Text(o, "name", where + ".", out.name, true)) return false;
    if (!Number(o, "length", where + ".", out.length, true)) return false;
    if (out.length < 0) return Fail(where + ".length", "must not be negative");
    auto events = o.find("events");
    if (events == o.end()) return true;
    if (!events->is_array()) return Fail(where + ".events", "must be an array");
    for (std::size_t i = 0; i < events->size(); ++i) {
      const Json& e = (*events)[i];
      const std::string ew = where + ".events[" + std::to_string(i) + "]";
      if (!e.is_object()) return Fail(ew, "must be an object");
      AnimationClipEvent ev;
      if (!Text(e, "function", ew + ".", ev.function, true) ||
          !Number(e, "time", ew + ".", ev.time, true))
        return false;
      // Both ends are allowed: with length 0.8, events at 0 and 0.8 pass and one at 0.9 fails the
      // clip.
      if (ev.time < 0 || ev.time > out.length)
        return Fail(ew + ".time", "must lie within the clip's length");
      out.events.push_back(std::move(ev));
    }
    // The text may list events in any order, while AnimationClipInfo promises them by time. Events
    // with equal times keep their order from the text.
    std::stable_sort(out.events.begin(), out.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return true;
  }
};

}  // namespace

int AnimatorController::FindState(const std::string& strName, int iLayer) const {
  // The sign is tested before the cast, since a negative layer would turn into a huge unsigned
  // index.
  if (iLayer < 0 || static_cast<std::size_t>(iLayer) >= m_kLayers.size()) return -1;
  const auto& states = m_kLayers[static_cast<std::size_t>(iLayer)].states;
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == strName || states[i].fullPath == strName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Matches short names only, unlike FindState, which also takes full paths. ParseLayer uses it both
// to spot repeated state names and to turn names into indices.
int FindIn(const AnimatorController::Layer& l, const std::string& strName) {
  for (std::size_t i = 0; i < l.states.size(); ++i) {
    if (l.states[i].name == strName) return static_cast<int>(i);
  }
  return -1;
}

// One layer's states, default state and transitions from the object `o`; `where` prefixes the
// keys in errors ("" for the base layer, "layers[1]." for others).
bool ParseLayer(Reader& r, const Json& o, const std::string& where,
                const std::vector<AnimatorController::Parameter>& params,
                AnimatorController::Layer& layer, std::vector<AnimationClipInfo>& clips) {
  using State = AnimatorController::State;
  auto states = o.find("states");
  if (states == o.end() || !states->is_array() || states->empty())
    return r.Fail(where + "states", "must be a non-empty array");
  for (std::size_t i = 0; i < states->size(); ++i) {
    const Json& s = (*states)[i];
    const std::string sw = where + "states[" + std::to_string(i) + "]";
    if (!s.is_object()) return r.Fail(sw, "must be an object");
    State st;
    if (!r.Text(s, "name", sw + ".", st.name, true) ||
        !r.Number(s, "speed", sw + ".", st.speed, false))
      return false;
    // The layer holds just the states before this one, so a hit means a repeat. Unique names keep
    // the lookups for transitions and the default state unambiguous.
    if (FindIn(layer, st.name) >= 0) return r.Fail(sw + ".name", "repeats the state " + st.name);
    if (auto loop = s.find("loop"); loop != s.end()) {
      if (!loop->is_boolean()) return r.Fail(sw + ".loop", "must be true or false");
      st.loop = loop->get<bool>();
    }
    // Needs layer.name, so the caller must set it before ParseLayer runs. State Idle in "Base
    // Layer" gets "Base Layer.Idle".
    st.fullPath = layer.name + "." + st.name;
    const bool hasClip = s.contains("clip");
    const bool hasBlend = s.contains("blend");
    // The flags are equal when both keys are present and when neither is, so this one test rejects
    // both cases.
    if (hasClip == hasBlend) return r.Fail(sw, "needs either \"clip\" or \"blend\"");
    if (hasClip) {
      AnimatorController::BlendChild one;
      // A single clip is stored as a motion of one child with threshold 0 and no blend parameter,
      // so later code can walk motion the same way for both kinds.
      if (!r.Clip(s["clip"], sw + ".clip", one.clip)) return false;
      st.motion.push_back(std::move(one));
    } else {
      const Json& b = s["blend"];
      const std::string bw = sw + ".blend";
      if (!b.is_object()) return r.Fail(bw, "must be an object");
      if (!r.Text(b, "parameter", bw + ".", st.blendParameter, true)) return false;
      auto bc = b.find("clips");
      if (bc == b.end() || !bc->is_array() || bc->empty())
        return r.Fail(bw + ".clips", "must be a non-empty array");
      for (std::size_t k = 0; k < bc->size(); ++k) {
        const std::string cw = bw + ".clips[" + std::to_string(k) + "]";
        AnimatorController::BlendChild child;
        if (!r.Clip((*bc)[k], cw, child.clip) ||
            !r.Number((*bc)[k], "threshold", cw + ".", child.threshold, true))
          return false;
        st.motion.push_back(std::move(child));
      }
      // Thresholds given as 1, 0, 0.5 end up as 0, 0.5, 1. Children with equal thresholds keep
      // their order from the text.
      std::stable_sort(st.motion.begin(), st.motion.end(),
                       [](const auto& a, const auto& c) { return a.threshold < c.threshold; });
    }
    // Clips are told apart by name alone. If two states use a clip named idle with different
    // lengths, the shared list keeps the first, while each state keeps its own copy in motion.
    for (const auto& m : st.motion) {
      if (std::none_of(clips.begin(), clips.end(),
                       [&](const AnimationClipInfo& k) { return k.name == m.clip.name; }))
        clips.push_back(m.clip);
    }
    layer.states.push_back(std::move(st));
  }

  std::string def;
  if (!r.Text(o, "defaultState", where, def, false)) return false;
  // Without the key the index stays 0, the first state, which exists because an empty state array
  // was refused above.
  if (!def.empty()) {
    layer.defaultState = FindIn(layer, def);
    if (layer.defaultState < 0) return r.Fail(where + "defaultState", "names no state");
  }

  auto it = o.find("transitions");
  if (it == o.end()) return true;
  if (!it->is_array()) return r.Fail(where + "transitions", "must be an array");
  // All states are known by now, so a transition may lead to a state listed anywhere in the layer.
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& t = (*it)[i];
    const std::string tw = where + "transitions[" + std::to_string(i) + "]";
    if (!t.is_object()) return r.Fail(tw, "must be an object");
    AnimatorController::Transition tr;
    std::string from, to;
    if (!r.Text(t, "from", tw + ".", from, true) || !r.Text(t, "to", tw + ".", to, true) ||
        !r.Text(t, "trigger", tw + ".", tr.trigger, false) ||
        !r.Number(t, "duration", tw + ".", tr.duration, false) ||
        !r.Number(t, "exitTime", tw + ".", tr.exitTime, false))
      return false;
    // A negative exitTime is the internal mark for "none", so a written -1 would pass for a
    // missing key. Testing for the key itself tells the two apart.
    if (t.contains("exitTime") && tr.exitTime < 0)
      return r.Fail(tw + ".exitTime", "must not be negative");
    if (tr.duration < 0) return r.Fail(tw + ".duration", "must not be negative");
    // "Any" is recognised before the name lookup and stored as -1. FindIn also gives -1 for an
    // unknown name, hence the extra check on the text in the next line.
    tr.from = from == "Any" ? -1 : FindIn(layer, from);
    if (from != "Any" && tr.from < 0) return r.Fail(tw + ".from", "names no state");
    tr.to = FindIn(layer, to);
    if (tr.to < 0) return r.Fail(tw + ".to", "names no state");
    // Without either condition nothing would say when to leave the source state. From Run to Idle
    // with just a duration is refused here.
    if (tr.trigger.empty() && tr.exitTime < 0)
      return r.Fail(tw, "needs a \"trigger\" or an \"exitTime\"");
    // The type has to match as well: a bool parameter of the same name does not count as a
    // trigger.
    if (!tr.trigger.empty() &&
        std::none_of(params.begin(), params.end(), [&](const AnimatorController::Parameter& p) {
          return p.name == tr.trigger && p.type == AnimatorController::ParamType::Trigger;
        }))
      return r.Fail(tw + ".trigger", "names no trigger parameter");
    layer.transitions.push_back(std::move(tr));
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& strText,
                                                              const std::string& strAssetName,
                                                              std::string* pError) {
  // With exceptions turned off, broken JSON yields a discarded value, which is not an object. The
  // check below therefore covers both syntax errors and a wrong top-level type.
  const Json doc = Json::parse(strText, nullptr, false);
  Reader r{strAssetName, pError};
  if (!doc.is_object()) {
    r.Fail("", "the text is not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();

  // Parameters come before the layers because ParseLayer checks trigger names against them. The
  // key is optional.
  if (auto it = doc.find("parameters"); it != doc.end()) {
    if (!it->is_array()) {
      r.Fail("parameters", "must be an array");
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& p = (*it)[i];
      const std::string where = "parameters[" + std::to_string(i) + "]";
      if (!p.is_object()) {
        r.Fail(where, "must be an object");
        return nullptr;
      }
      Parameter param;
      std::string type = "float";
      // The default must be a number for every type, so a bool parameter takes 0 or 1 and a
      // written true is refused.
      if (!r.Text(p, "name", where + ".", param.name, true) ||
          !r.Text(p, "type", where + ".", type, false) ||
          !r.Number(p, "default", where + ".", param.defaultValue, false))
        return nullptr;
      if (type == "float") {
        param.type = ParamType::Float;
      } else if (type == "int") {
        param.type = ParamType::Int;
      } else if (type == "bool") {
        param.type = ParamType::Bool;
      } else if (type == "trigger") {
        param.type = ParamType::Trigger;
      } else {
        r.Fail(where + ".type", "must be float, int, bool or trigger");
        return nullptr;
      }
      c->m_kParameters.push_back(std::move(param));
    }
  }

  Layer base;
  // Preset before the optional "layer" key is read, so it stands when the key is absent. The name
  // must be final before ParseLayer builds the full paths.
  base.name = "Base Layer";
  if (!r.Text(doc, "layer", "", base.name, false) ||
      !ParseLayer(r, doc, "", c->m_kParameters, base, c->m_kClips))
    return nullptr;
  c->m_kLayers.push_back(std::move(base));

  if (auto it = doc.find("layers"); it != doc.end()) {
    if (!it->is_array()) {
      r.Fail("layers", "must be an array");
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& l = (*it)[i];
      const std::string where = "layers[" + std::to_string(i) + "]";
      if (!l.is_object()) {
        r.Fail(where, "must be an object");
        return nullptr;
      }
      Layer layer;
      if (!r.Text(l, "name", where + ".", layer.name, true)) return nullptr;
      // The base layer is already in the list, so a further layer cannot take its name either.
      if (std::any_of(c->m_kLayers.begin(), c->m_kLayers.end(),
                      [&](const Layer& k) { return k.name == layer.name; })) {
        r.Fail(where + ".name", "repeats the layer " + layer.name);
        return nullptr;
      }
      if (!ParseLayer(r, l, where + ".", c->m_kParameters, layer, c->m_kClips)) return nullptr;
      c->m_kLayers.push_back(std::move(layer));
    }
  }
  return c;
}

}  // namespace platform
