/*
 * Looks up embedded files by path, decompresses them and names their MIME type. serve ties the
 * steps together: resolve picks an entry or falls back to the document, the type comes from that
 * entry's path, and decompress_asset fills the bytes. The entries are not owned and must be sorted
 * by path.
 */
#include "asset_table.h"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <utility>

namespace frelka {

std::string_view mime_type_for(std::string_view path) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 16> kTypes{{
      {".html", "text/html"},
      {".js", "text/javascript"},
      {".mjs", "text/javascript"},
      {".css", "text/css"},
      {".webp", "image/webp"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".json", "application/json"},
      {".map", "application/json"},
      {".wasm", "application/wasm"},
      {".woff2", "font/woff2"},
      {".woff", "font/woff"},
      {".txt", "text/plain"},
  }};
  const auto slash = path.rfind('/');
  const auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The dot is sought in the last path segment, so "/a.b/LICENSE" has no extension and gets the
  // default type.
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const auto ext = name.substr(dot);
    for (const auto& [suffix, type] : kTypes) {
      // Just the path's side is lowercased, so the suffixes in kTypes must be lowercase: ".JS"
      // matches ".js".
      if (std::equal(ext.begin(), ext.end(), suffix.begin(), suffix.end(),
                     [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; })) {
        return type;
      }
    }
  }
  return "application/octet-stream";
}

bool decompress_asset(const AssetEntry& entry, std::string& out) {
  out.resize(entry.size);
  // Goes in as the buffer's capacity and comes back as the bytes written. A stream longer than the
  // recorded size fails in the decoder; a shorter one is caught by the comparison below.
  std::size_t decoded = entry.size;
  const auto result = BrotliDecoderDecompress(
      entry.compressed.size(), reinterpret_cast<const uint8_t*>(entry.compressed.data()), &decoded,
      reinterpret_cast<uint8_t*>(out.data()));
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded != entry.size) {
    out.clear();
    return false;
  }
  return true;
}

const AssetEntry* AssetTable::find(std::string_view path) const {
  // lower_bound gives the first entry not less than path, which may be a neighbour or the end,
  // hence the test below.
  const auto it = std::lower_bound(entries_.begin(), entries_.end(), path,
                                   [](const AssetEntry& e, std::string_view p) { return e.path < p; });
  return it != entries_.end() && it->path == path ? &*it : nullptr;
}

const AssetEntry* AssetTable::resolve(std::string_view request_path) const {
  if (request_path.empty() || request_path == "/" || request_path == "index.html") {
    return find(kDocumentPath);
  }
  if (const auto* entry = find(request_path)) return entry;
  return find(kDocumentPath);
}

std::optional<ServedAsset> AssetTable::serve(std::string_view request_path) const {
  const auto* entry = resolve(request_path);
  if (entry == nullptr) return std::nullopt;
  // Typed by the entry's path, not the request's: a fallback for "/missing.js" is sent as
  // text/html.
  ServedAsset asset{entry->path, mime_type_for(entry->path), {}};
  if (!decompress_asset(*entry, asset.bytes)) return std::nullopt;
  return asset;
}

}  // namespace frelka
