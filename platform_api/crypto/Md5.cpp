/*
 * Wraps one OpenSSL digest context that is initialised on construction, fed by Update and read by
 * FinalHex.
 */
#include "platform_api/crypto/Md5.h"

#include <openssl/evp.h>

namespace platform::digest {

struct Md5::Ctx {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  ~Ctx() { EVP_MD_CTX_free(ctx); }
};

Md5::Md5() : m_pCtx(std::make_unique<Ctx>()) { Reset(); }
// Defined here because unique_ptr can delete Ctx only where the type is complete.
Md5::~Md5() = default;

void Md5::Reset() { EVP_DigestInit_ex(m_pCtx->ctx, EVP_md5(), nullptr); }

void Md5::Update(std::string_view bytes) {
  EVP_DigestUpdate(m_pCtx->ctx, bytes.data(), bytes.size());
}

std::string Md5::FinalHex() {
  static const char* const kDigits = "0123456789abcdef";
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(m_pCtx->ctx, md, &n);
  std::string out;
  out.reserve(2u * n);
  for (unsigned int i = 0; i < n; ++i) {
    out.push_back(kDigits[md[i] >> 4]);
    out.push_back(kDigits[md[i] & 15]);
  }
  // A finalised context takes no more bytes until it is initialised again, so the object is ready
  // for the next digest.
  Reset();
  return out;
}

}  // namespace platform::digest
