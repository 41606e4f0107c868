// An incremental MD5 digest (OpenSSL EVP): bytes fed in pieces, the lower-case hex text at the end.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform::digest {

class Md5 {
 public:
  Md5();
  ~Md5();
  Md5(const Md5&) = delete;
  Md5& operator=(const Md5&) = delete;

  void Update(std::string_view bytes);
  // The digest of everything fed since construction or the last Reset, as 32 hex digits.
  std::string FinalHex();
  void Reset();

 private:
  struct Ctx;
  std::unique_ptr<Ctx> m_pCtx;
};

}  // namespace platform::digest
