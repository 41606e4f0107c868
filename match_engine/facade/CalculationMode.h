#pragma once

namespace Tobra {

// How a match computes its description: inside the hand-over, or on worker threads.
enum class CalculationMode : int { SingleThread = 0, MultiThread = 1 };

}  // namespace Tobra
