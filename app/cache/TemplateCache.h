// The window templates of one template folder, by template name; CacheMgr<TemplateCache> holds
// one per folder.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform_api/assets/ObjectTemplate.h"

namespace app {

class TemplateCache {
 public:
  void Set(const std::string& strName, std::shared_ptr<platform::ObjectTemplate> kTemplate) {
    m_kTemplates[strName] = std::move(kTemplate);
  }
  // The template, or null.
  std::shared_ptr<platform::ObjectTemplate> Get(const std::string& strName) const {
    auto it = m_kTemplates.find(strName);
    return it == m_kTemplates.end() ? nullptr : it->second;
  }
  bool Has(const std::string& strName) const { return m_kTemplates.count(strName) != 0; }
  std::size_t Count() const { return m_kTemplates.size(); }
  const std::map<std::string, std::shared_ptr<platform::ObjectTemplate>>& Templates() const {
    return m_kTemplates;
  }

 private:
  std::map<std::string, std::shared_ptr<platform::ObjectTemplate>> m_kTemplates;
};

}  // namespace app
