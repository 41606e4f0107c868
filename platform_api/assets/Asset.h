// Base of every loaded asset (text, texture, sprite, template, scene, ...) and the asset type
// handle loads are asked with. Assets are shared objects: the World's asset registry holds each
// loaded one until "unload unused" finds nobody else holding it (Assets.h); callers keep
// std::shared_ptr or std::weak_ptr. As platform Objects they also have instance ids and weak
// handles for the script binding.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "platform_api/core/Object.h"

namespace platform {

class Asset : public Object {
 public:
  ~Asset() override = default;
  // The asset's own name: its file name without folder and extension.
  const std::string& Name() const { return m_strName; }
  void SetName(std::string strName) { m_strName = std::move(strName); }

 protected:
  Asset() = default;

 private:
  std::string m_strName;
};

// The type a load asks for. Of<Asset>() asks for "whatever the entry naturally is".
class AssetType {
 public:
  template <class T>
  static AssetType Of() {
    static_assert(std::is_base_of_v<Asset, T>, "asset types derive platform::Asset");
    return AssetType(typeid(T),
                     [](const Asset* a) { return dynamic_cast<const T*>(a) != nullptr; });
  }
  static AssetType Any() { return Of<Asset>(); }

  bool IsAny() const { return *m_pInfo == typeid(Asset); }
  std::type_index Index() const { return std::type_index(*m_pInfo); }
  // The simple class name, e.g. "Sprite".
  std::string Name() const;
  // The asset is of this type or of a subclass.
  bool Accepts(const Asset* pAsset) const { return pAsset != nullptr && m_pIsA(pAsset); }

  friend bool operator==(const AssetType& a, const AssetType& b) {
    return *a.m_pInfo == *b.m_pInfo;
  }

 private:
  using IsA = bool (*)(const Asset*);
  AssetType(const std::type_info& type, IsA isA) : m_pInfo(&type), m_pIsA(isA) {}
  const std::type_info* m_pInfo;
  IsA m_pIsA;
};

// The asset as T, or null when it is another type.
template <class T>
std::shared_ptr<T> AssetAs(const std::shared_ptr<Asset>& p) {
  return std::dynamic_pointer_cast<T>(p);
}

}  // namespace platform
