/*
 * Computes digests through OpenSSL's EVP interface and returns them as lower-case hex. Texts in
 * memory go through Of in one step, files are fed in blocks, and both end in Finish. A unique_ptr
 * owns each context, so early returns free it too.
 */
#include "platform_api/crypto/Digest.h"

#include <openssl/evp.h>

#include <fstream>
#include <memory>

namespace platform::digest {
namespace {

using Ctx = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string Hex(const unsigned char* p, unsigned int n) {
  static const char* const kDigits = "0123456789abcdef";
  std::string out;
  out.reserve(2u * n);
  for (unsigned int i = 0; i < n; ++i) {
    out.push_back(kDigits[p[i] >> 4]);
    out.push_back(kDigits[p[i] & 15]);
  }
  return out;
}

// Ends the digest; the context would need a new init before it could take more bytes.
std::string Finish(EVP_MD_CTX* ctx) {
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned int n = 0;
  EVP_DigestFinal_ex(ctx, md, &n);
  return Hex(md, n);
}

std::string Of(const EVP_MD* md, std::string_view bytes) {
  Ctx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), md, nullptr);
  EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size());
  return Finish(ctx.get());
}

}  // namespace

std::string Md5Hex(std::string_view bytes) { return Of(EVP_md5(), bytes); }
std::string Sha256Hex(std::string_view bytes) { return Of(EVP_sha256(), bytes); }

std::optional<std::string> FileMd5Hex(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  Ctx ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr);
  char buf[1 << 16];
  while (in) {
    in.read(buf, sizeof buf);
    // The last, short read sets the stream's fail state but still delivers bytes, so gcount
    // decides, not the stream.
    if (in.gcount() > 0) EVP_DigestUpdate(ctx.get(), buf, static_cast<std::size_t>(in.gcount()));
  }
  // End of file is the normal way out of the loop; only a real read error sets bad.
  if (in.bad()) return std::nullopt;
  return Finish(ctx.get());
}

}  // namespace platform::digest
