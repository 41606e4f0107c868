// The screen the client draws to: size in pixels (origin bottom-left, y up).
#pragma once

namespace platform {

class Screen {
 public:
  Screen(int iWidth, int iHeight) : m_iWidth(iWidth), m_iHeight(iHeight) {}
  int Width() const { return m_iWidth; }
  int Height() const { return m_iHeight; }
  bool FullScreen() const { return m_bFullScreen; }
  // Sizes below 1 pixel are refused (returns false).
  bool SetResolution(int iWidth, int iHeight, bool bFullScreen) {
    if (iWidth < 1 || iHeight < 1) return false;
    m_iWidth = iWidth;
    m_iHeight = iHeight;
    m_bFullScreen = bFullScreen;
    return true;
  }

 private:
  int m_iWidth;
  int m_iHeight;
  bool m_bFullScreen = true;
};

}  // namespace platform
