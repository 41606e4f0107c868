// An operation that completes over frames (a load, a request). The producer reports progress and
// completion; routines await it with WaitUntilDone, others poll IsDone().
#pragma once

namespace platform {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return m_bDone; }
  float Progress() const { return m_bDone ? 1.0f : m_fProgress; }

  // Producer side.
  void SetProgress(float fProgress) { m_fProgress = fProgress; }
  void Complete() { m_bDone = true; }

 private:
  bool m_bDone = false;
  float m_fProgress = 0.0f;
};

}  // namespace platform
