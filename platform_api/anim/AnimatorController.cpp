#include "platform_api/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace platform {
namespace {

using Json = nlohmann::json;

struct Reader {
  const std::string& asset;
  std::string* pError;
  bool ok = true;

  bool Fail(const std::string& key, const std::string& why) {
    if (ok && pError) *pError = "animator controller " + asset + ": \"" + key + "\" " + why;
    ok = false;
    return false;
  }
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
  bool Clip(const Json& o, const std::string& where, AnimationClipInfo& out) {
    if (!o.is_object()) return Fail(where, "must be an object");
    if (!Text(o, "name", where + ".", out.name, true)) return false;
    if (!Number(o, "length", where + ".", out.length, true)) return false;
    if (out.length < 0) return Fail(where + ".length", "must not be negative");
    return true;
  }
};

}  // namespace

int AnimatorController::FindState(const std::string& strName) const {
  for (std::size_t i = 0; i < m_kStates.size(); ++i) {
    if (m_kStates[i].name == strName || m_kStates[i].fullPath == strName)
      return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(const std::string& strText,
                                                              const std::string& strAssetName,
                                                              std::string* pError) {
  const Json doc = Json::parse(strText, nullptr, false);
  Reader r{strAssetName, pError};
  if (!doc.is_object()) {
    r.Fail("", "the text is not a JSON object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  if (!r.Text(doc, "layer", "", c->m_strLayer, false)) return nullptr;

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

  auto states = doc.find("states");
  if (states == doc.end() || !states->is_array() || states->empty()) {
    r.Fail("states", "must be a non-empty array");
    return nullptr;
  }
  for (std::size_t i = 0; i < states->size(); ++i) {
    const Json& s = (*states)[i];
    const std::string where = "states[" + std::to_string(i) + "]";
    if (!s.is_object()) {
      r.Fail(where, "must be an object");
      return nullptr;
    }
    State st;
    if (!r.Text(s, "name", where + ".", st.name, true) ||
        !r.Number(s, "speed", where + ".", st.speed, false))
      return nullptr;
    if (c->FindState(st.name) >= 0) {
      r.Fail(where + ".name", "repeats the state " + st.name);
      return nullptr;
    }
    if (auto loop = s.find("loop"); loop != s.end()) {
      if (!loop->is_boolean()) {
        r.Fail(where + ".loop", "must be true or false");
        return nullptr;
      }
      st.loop = loop->get<bool>();
    }
    st.fullPath = c->m_strLayer + "." + st.name;
    const bool hasClip = s.contains("clip");
    const bool hasBlend = s.contains("blend");
    if (hasClip == hasBlend) {
      r.Fail(where, "needs either \"clip\" or \"blend\"");
      return nullptr;
    }
    if (hasClip) {
      BlendChild one;
      if (!r.Clip(s["clip"], where + ".clip", one.clip)) return nullptr;
      st.motion.push_back(std::move(one));
    } else {
      const Json& b = s["blend"];
      const std::string bw = where + ".blend";
      if (!b.is_object()) {
        r.Fail(bw, "must be an object");
        return nullptr;
      }
      if (!r.Text(b, "parameter", bw + ".", st.blendParameter, true)) return nullptr;
      auto clips = b.find("clips");
      if (clips == b.end() || !clips->is_array() || clips->empty()) {
        r.Fail(bw + ".clips", "must be a non-empty array");
        return nullptr;
      }
      for (std::size_t k = 0; k < clips->size(); ++k) {
        const std::string cw = bw + ".clips[" + std::to_string(k) + "]";
        BlendChild child;
        if (!r.Clip((*clips)[k], cw, child.clip) ||
            !r.Number((*clips)[k], "threshold", cw + ".", child.threshold, true))
          return nullptr;
        st.motion.push_back(std::move(child));
      }
      std::stable_sort(
          st.motion.begin(), st.motion.end(),
          [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    }
    for (const BlendChild& m : st.motion) {
      if (std::none_of(c->m_kClips.begin(), c->m_kClips.end(),
                       [&](const AnimationClipInfo& k) { return k.name == m.clip.name; }))
        c->m_kClips.push_back(m.clip);
    }
    c->m_kStates.push_back(std::move(st));
  }

  std::string def;
  if (!r.Text(doc, "defaultState", "", def, false)) return nullptr;
  if (!def.empty()) {
    c->m_iDefaultState = c->FindState(def);
    if (c->m_iDefaultState < 0) {
      r.Fail("defaultState", "names no state");
      return nullptr;
    }
  }

  if (auto it = doc.find("transitions"); it != doc.end()) {
    if (!it->is_array()) {
      r.Fail("transitions", "must be an array");
      return nullptr;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      const Json& t = (*it)[i];
      const std::string where = "transitions[" + std::to_string(i) + "]";
      if (!t.is_object()) {
        r.Fail(where, "must be an object");
        return nullptr;
      }
      Transition tr;
      std::string from, to;
      if (!r.Text(t, "from", where + ".", from, true) || !r.Text(t, "to", where + ".", to, true) ||
          !r.Text(t, "trigger", where + ".", tr.trigger, false) ||
          !r.Number(t, "duration", where + ".", tr.duration, false) ||
          !r.Number(t, "exitTime", where + ".", tr.exitTime, false))
        return nullptr;
      if (t.contains("exitTime") && tr.exitTime < 0) {
        r.Fail(where + ".exitTime", "must not be negative");
        return nullptr;
      }
      if (tr.duration < 0) {
        r.Fail(where + ".duration", "must not be negative");
        return nullptr;
      }
      tr.from = from == "Any" ? -1 : c->FindState(from);
      if (from != "Any" && tr.from < 0) {
        r.Fail(where + ".from", "names no state");
        return nullptr;
      }
      tr.to = c->FindState(to);
      if (tr.to < 0) {
        r.Fail(where + ".to", "names no state");
        return nullptr;
      }
      if (tr.trigger.empty() && tr.exitTime < 0) {
        r.Fail(where, "needs a \"trigger\" or an \"exitTime\"");
        return nullptr;
      }
      if (!tr.trigger.empty() &&
          std::none_of(c->m_kParameters.begin(), c->m_kParameters.end(), [&](const Parameter& p) {
            return p.name == tr.trigger && p.type == ParamType::Trigger;
          })) {
        r.Fail(where + ".trigger", "names no trigger parameter");
        return nullptr;
      }
      c->m_kTransitions.push_back(std::move(tr));
    }
  }
  return c;
}

}  // namespace platform
