// A fresh temporary folder per test, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace testing_support {

// Creates a uniquely named folder under the system's temporary directory and owns it until
// destruction, which is why it cannot be copied.
class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      auto candidate = base / ("client_test_" + std::to_string(rd()) + std::to_string(attempt));
      // False means the name already exists, so the next attempt tries another; other errors
      // throw.
      if (std::filesystem::create_directory(candidate)) {
        m_kPath = candidate;
        return;
      }
    }
    throw std::runtime_error("cannot create a temporary folder");
  }
  ~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_kPath, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return m_kPath; }
  std::filesystem::path operator/(const std::string& name) const { return m_kPath / name; }

 private:
  std::filesystem::path m_kPath;
};

}  // namespace testing_support
