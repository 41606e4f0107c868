// The configuration table the scripts read from the persistent folder ("common.table",
// gzip-compressed) is installed there from the data folder when the persistent folder has none,
// before start-up: the bundled sample ships no version manifest, so the hot update finds no
// version and installs nothing (a newer table it downloads replaces this one).
#pragma once

#include "platform_api/files/Folders.h"

namespace client {

class BundledUpdate {
 public:
  // Copies <data>/common.table to <persistent>/common.table unless that exists; false (with an
  // error line) when the copy fails.
  static bool InstallConfigTable(const platform::Folders& folders);
};

}  // namespace client
