/*
 * Puts the configuration table into the persistent folder once, through a temporary file in that
 * same folder, and leaves a table that is already there untouched.
 */
#include "apps/client/BundledUpdate.h"

#include <filesystem>

#include "platform_api/log/Console.h"

namespace client {

bool BundledUpdate::InstallConfigTable(const platform::Folders& folders) {
  const std::filesystem::path source = folders.data / "common.table";
  const std::filesystem::path target = folders.persistent / "common.table";
  std::error_code ec;
  // A missing source also counts as success: there is nothing to install.
  if (!std::filesystem::is_regular_file(source, ec) || std::filesystem::exists(target, ec))
    return true;
  // Written beside, then renamed: a broken copy never looks installed.
  const std::filesystem::path partial = folders.persistent / "common.table.part";
  // Overwriting lets a partial file left by an interrupted run be replaced.
  std::filesystem::copy_file(source, partial, std::filesystem::copy_options::overwrite_existing,
                             ec);
  if (!ec) std::filesystem::rename(partial, target, ec);
  if (ec) {
    std::filesystem::remove(partial, ec);
    platform::Console::LogError("Installing " + source.string() + " failed: " + ec.message());
    return false;
  }
  return true;
}

}  // namespace client
