// The built-in sample for the preview operations: a round-0-only match description and its home
// line-up as a bare player array.
#pragma once

namespace Tobra {

struct FormationData {
  static const char* const guidance;
  static const char* const f1;
};

}  // namespace Tobra
