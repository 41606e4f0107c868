// The archive reader on arbitrary bytes: as a plain archive, and as an enciphered one (deciphered
// under the archive key first). Every entry of an archive that opens is read and decoded as its
// natural type and as text, as the loaders would.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform_api/assets/Archive.h"
#include "platform_api/assets/TextAsset.h"
#include "platform_api/crypto/Xxtea.h"
#include "platform_api/log/Console.h"

namespace {

void ReadAll(std::vector<std::uint8_t> bytes) {
  std::string why;
  std::shared_ptr<platform::Archive> archive = platform::Archive::Open(std::move(bytes), &why);
  if (!archive) return;
  for (const std::string& name : archive->GetAllAssetNames()) {
    archive->LoadEntry(name, platform::AssetType::Any());
    archive->LoadEntry(name, platform::AssetType::Of<platform::TextAsset>());
  }
  archive->LoadAllAssets();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Console::SetEcho(false);
    return true;
  }();
  (void)quiet;
  const std::span<const std::uint8_t> input(data, size);
  ReadAll(std::vector<std::uint8_t>(input.begin(), input.end()));
  if (std::optional<std::vector<std::uint8_t>> plain = platform::xxtea::Decrypt(input, "QV8")) {
    ReadAll(std::move(*plain));
  }
  return 0;
}
