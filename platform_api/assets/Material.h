// A material: a shader name and its properties. The stored properties (numbers, colours, texture
// names) come from the material file; code changes them at run time: colours, floats, vectors and
// textures by property name ("_MainTex" is the main texture, "_Color" the main colour). A copy
// (Material(const Material&)) gets its own properties, as an instance made for one renderer does.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform_api/assets/Asset.h"
#include "platform_api/assets/Texture.h"
#include "platform_api/math/Color.h"
#include "platform_api/math/Vector.h"

namespace platform {

class Material final : public Asset {
 public:
  Material(std::string strShader, nlohmann::json kProperties)
      : m_strShader(std::move(strShader)), m_kProperties(std::move(kProperties)) {}
  Material(const Material& o)
      : Asset(),
        m_strShader(o.m_strShader),
        m_kProperties(o.m_kProperties),
        m_kTextures(o.m_kTextures),
        m_kOffsets(o.m_kOffsets),
        m_kVectors(o.m_kVectors) {
    SetName(o.Name());
  }

  const std::string& Shader() const { return m_strShader; }
  void SetShader(std::string s) { m_strShader = std::move(s); }
  // The properties object; null when the material has none.
  const nlohmann::json& Properties() const { return m_kProperties; }
  bool HasProperty(const std::string& strName) const {
    return m_kTextures.count(strName) != 0 || m_kVectors.count(strName) != 0 ||
           (m_kProperties.is_object() && m_kProperties.contains(strName));
  }

  void SetFloat(const std::string& strName, float f) { m_kProperties[strName] = f; }
  // 0 when missing or not a number.
  float GetFloat(const std::string& strName) const;
  void SetColor(const std::string& strName, Color c) {
    m_kProperties[strName] = {c.r, c.g, c.b, c.a};
  }
  // White when missing or malformed.
  Color GetColor(const std::string& strName) const;
  void SetVector(const std::string& strName, Vector3 v) {
    m_kProperties[strName] = {v.x, v.y, v.z};
  }
  // Shader 4-vectors set at run time, kept apart from the stored properties so that setting
  // one every frame allocates nothing once it exists.
  void SetVector(std::string_view strName, Vector4 v) {
    auto it = m_kVectors.find(strName);
    if (it == m_kVectors.end()) {
      m_kVectors.emplace(std::string(strName), v);
    } else {
      it->second = v;
    }
  }
  // A vector set at run time, else a stored one of 3 or 4 numbers (w 0), else zero.
  Vector4 GetVector(std::string_view strName) const;
  void SetTexture(const std::string& strName, std::shared_ptr<Texture> t) {
    m_kTextures[strName] = std::move(t);
  }
  std::shared_ptr<Texture> GetTexture(const std::string& strName) const {
    auto it = m_kTextures.find(strName);
    return it == m_kTextures.end() ? nullptr : it->second;
  }
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
  Color GetMainColor() const { return GetColor("_Color"); }
  void SetMainColor(Color c) { SetColor("_Color", c); }
  // The uv offset of a texture property ((0, 0) until set).
  void SetTextureOffset(const std::string& strName, Vector2 v) { m_kOffsets[strName] = v; }
  Vector2 GetTextureOffset(const std::string& strName) const {
    auto it = m_kOffsets.find(strName);
    return it == m_kOffsets.end() ? Vector2{0, 0} : it->second;
  }
  // Activates a shader pass for the drawing that follows; the last one activated is kept.
  bool SetPass(int iPass) {
    m_iActivePass = iPass;
    ++m_iPassActivations;
    return iPass >= 0;
  }
  int ActivePass() const { return m_iActivePass; }
  int PassActivations() const { return m_iPassActivations; }

 private:
  std::string m_strShader;
  nlohmann::json m_kProperties;
  std::map<std::string, std::shared_ptr<Texture>> m_kTextures;
  std::map<std::string, Vector2> m_kOffsets;
  int m_iActivePass = -1;
  int m_iPassActivations = 0;
  std::map<std::string, Vector4, std::less<>> m_kVectors;
};

inline Vector4 Material::GetVector(std::string_view strName) const {
  if (auto v = m_kVectors.find(strName); v != m_kVectors.end()) return v->second;
  if (!m_kProperties.is_object()) return {};
  auto it = m_kProperties.find(std::string(strName));
  if (it == m_kProperties.end() || !it->is_array() || it->size() < 3 || it->size() > 4) return {};
  for (const auto& n : *it) {
    if (!n.is_number()) return {};
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 0.0f};
}

inline float Material::GetFloat(const std::string& strName) const {
  if (!m_kProperties.is_object()) return 0;
  auto it = m_kProperties.find(strName);
  return it != m_kProperties.end() && it->is_number() ? it->get<float>() : 0.0f;
}

inline Color Material::GetColor(const std::string& strName) const {
  if (!m_kProperties.is_object()) return Color::White();
  auto it = m_kProperties.find(strName);
  if (it == m_kProperties.end() || !it->is_array() || it->size() < 3) return Color::White();
  for (const auto& v : *it) {
    if (!v.is_number()) return Color::White();
  }
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
          it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}

}  // namespace platform
