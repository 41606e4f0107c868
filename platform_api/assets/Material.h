// A material: a shader name and its properties (numbers, colours, texture names) as stored.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform_api/assets/Asset.h"

namespace platform {

class Material final : public Asset {
 public:
  Material(std::string strShader, nlohmann::json kProperties)
      : m_strShader(std::move(strShader)), m_kProperties(std::move(kProperties)) {}
  const std::string& Shader() const { return m_strShader; }
  // The properties object; null when the material has none.
  const nlohmann::json& Properties() const { return m_kProperties; }
  bool HasProperty(const std::string& strName) const {
    return m_kProperties.is_object() && m_kProperties.contains(strName);
  }

 private:
  std::string m_strShader;
  nlohmann::json m_kProperties;
};

}  // namespace platform
