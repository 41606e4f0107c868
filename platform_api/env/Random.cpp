#include "platform_api/env/Random.h"

namespace platform {

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps: exact floats, 0 and 1 both reachable.
  const std::uint32_t bits = m_kEngine() >> 8;
  return static_cast<float>(static_cast<double>(bits) / 16777215.0);
}

float Random::Range(float fMin, float fMax) { return fMin + (fMax - fMin) * Value(); }

int Random::Range(int iMin, int iMax) {
  if (iMax <= iMin) return iMin;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(iMax) - iMin);
  // Multiply-shift maps 32 random bits onto the span without a modulo.
  const std::uint64_t pick = (static_cast<std::uint64_t>(m_kEngine()) * span) >> 32;
  return static_cast<int>(static_cast<std::int64_t>(iMin) + static_cast<std::int64_t>(pick));
}

}  // namespace platform
