/*
 * Gives an asset type its readable name, taken from its type_info.
 */
#include "platform_api/assets/Asset.h"

#include "platform_api/core/TypeName.h"

namespace platform {

std::string AssetType::Name() const { return SimpleTypeName(*m_pInfo); }

}  // namespace platform
