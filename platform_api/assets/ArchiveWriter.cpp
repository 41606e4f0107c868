/*
 * Builds a zip in memory through libzip and returns its bytes. Entries are only registered at
 * first; zip_close compresses them and writes into a buffer source, which is then reopened and
 * read out. An extra reference keeps that source alive past zip_close, and each way out after
 * taking it has to give it back.
 */
#include "platform_api/assets/ArchiveWriter.h"

#include <zip.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform_api/assets/Archive.h"

namespace platform {
namespace {

// DOS times start at 1980-01-01, so the extra day keeps the value in range where local time is
// behind UTC.
constexpr time_t kFixedTime = 315532800 + 86400;  // 1980-01-02, the first full day DOS times hold

}  // namespace

std::optional<std::vector<std::uint8_t>> WriteArchive(const std::string& strArchiveName,
                                                      const std::vector<ArchiveEntry>& kEntries,
                                                      std::string* pError) {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
    if (pError) *pError = why;
    return std::nullopt;
  };
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (out == nullptr) {
    const std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  // The opened archive takes over one reference and drops it when closed or discarded; this second
  // one lets the buffer be read afterwards.
  zip_source_keep(out);
  zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (za == nullptr) {
    const std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    // The open failed, so both references are still held here: the one from creation and the one
    // from zip_source_keep.
    zip_source_free(out);
    zip_source_free(out);
    return fail(why);
  }
  zip_error_fini(&err);
  auto abandon = [&](const std::string& why) {
    // The message is copied first, because zip_discard frees za together with its error text.
    const std::string text = why + ": " + zip_strerror(za);
    zip_discard(za);
    zip_source_free(out);
    return fail(text);
  };
  for (const ArchiveEntry& e : kEntries) {
    // The final 0 leaves the bytes owned by the caller. libzip reads them as late as zip_close, so
    // kEntries must stay unchanged until then.
    zip_source_t* data = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    if (data == nullptr) return abandon("entry " + e.strName);
    const zip_int64_t idx = zip_file_add(za, e.strName.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (idx < 0) {
      // zip_file_add takes ownership of the source only when it succeeds.
      zip_source_free(data);
      return abandon("entry " + e.strName);
    }
    if (zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 9) != 0 ||
        zip_file_set_mtime(za, static_cast<zip_uint64_t>(idx), kFixedTime, 0) != 0) {
      return abandon("entry " + e.strName);
    }
  }
  nlohmann::ordered_json header;
  header["format"] = Archive::kFormat;
  header["name"] = strArchiveName;
  const std::string comment = header.dump();
  if (zip_set_archive_comment(za, comment.data(), static_cast<zip_uint16_t>(comment.size())) != 0) {
    return abandon("header");
  }
  if (zip_close(za) != 0) return abandon("writing");

  std::vector<std::uint8_t> bytes;
  if (zip_source_open(out) != 0) {
    zip_source_free(out);
    return fail("reading the written archive");
  }
  zip_source_seek(out, 0, SEEK_END);
  const zip_int64_t size = zip_source_tell(out);
  zip_source_seek(out, 0, SEEK_SET);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    if (zip_source_read(out, bytes.data(), static_cast<zip_uint64_t>(size)) != size) {
      zip_source_close(out);
      zip_source_free(out);
      return fail("reading the written archive");
    }
  }
  zip_source_close(out);
  zip_source_free(out);
  return bytes;
}

}  // namespace platform
