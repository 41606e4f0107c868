// A fresh temporary folder for one test with helpers to write and read files in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/TempDir.h"

namespace app::test {

class TempFolder {
 public:
  TempFolder() : m_path(m_kDir.Path().string()) {}

  const std::string& Path() const { return m_path; }
  std::string operator/(const std::string& rel) const { return m_path + "/" + rel; }

  // Writes a file (making its folders) and returns its path.
  std::string Write(const std::string& rel, const std::string& bytes) const {
    std::filesystem::path p = std::filesystem::path(m_path) / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  testing_support::TempDir m_kDir;
  std::string m_path;
};

}  // namespace app::test
