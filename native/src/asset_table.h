// The user interface carried inside the program: one Brotli-compressed entry
// per built file, keyed by absolute path ("/index.html", "/assets/…").
#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace frelka {

struct AssetEntry {
  std::string_view path;        // absolute, e.g. "/assets/index-1a2b3c4d.js"
  std::string_view compressed;  // Brotli stream
  std::size_t size;             // size once decompressed
};

// The generated table, sorted by path.
std::span<const AssetEntry> embedded_assets();

struct ServedAsset {
  std::string_view path;  // the entry actually served
  std::string_view mime_type;
  std::string bytes;
};

inline constexpr std::string_view kDocumentPath = "/index.html";

std::string_view mime_type_for(std::string_view path);

// Decompresses one entry; false when the stream is damaged or its size is not
// the recorded one.
bool decompress_asset(const AssetEntry& entry, std::string& out);

class AssetTable {
 public:
  explicit AssetTable(std::span<const AssetEntry> entries) : entries_(entries) {}

  const AssetEntry* find(std::string_view path) const;

  // "/" and "index.html" name the document; a path not in the table falls
  // back to the document too, so the window never shows an error page.
  const AssetEntry* resolve(std::string_view request_path) const;

  // The decompressed entry for a request path; nullopt only when the table
  // has no document or an entry fails to decompress.
  std::optional<ServedAsset> serve(std::string_view request_path) const;

  std::span<const AssetEntry> entries() const { return entries_; }

 private:
  std::span<const AssetEntry> entries_;
};

}  // namespace frelka
