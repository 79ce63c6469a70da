// The generated table against the files it was built from.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "asset_table.h"

namespace frelka {
namespace {

namespace fs = std::filesystem;

// Compares the table with the build directory in both directions: each file on disk must be found,
// unpack to the same bytes and be served, and the equal count at the end shows that the table
// holds nothing more.
TEST(AssetTable, EveryBuiltFileRoundTrips) {
  const AssetTable table(embedded_assets());
  const fs::path dist(FRELKA_TEST_DIST_DIR);
  std::size_t files = 0;
  for (const auto& item : fs::recursive_directory_iterator(dist)) {
    if (!item.is_regular_file()) continue;
    ++files;
    std::string key(1, '/');
    // A file assets/a.js below dist gets the key "/assets/a.js", with forward slashes on any
    // platform.
    key += fs::relative(item.path(), dist).generic_string();
    SCOPED_TRACE(key);
    std::ifstream in(item.path(), std::ios::binary);
    std::ostringstream expected;
    expected << in.rdbuf();
    const AssetEntry* entry = table.find(key);
    ASSERT_NE(entry, nullptr);
    std::string bytes;
    ASSERT_TRUE(decompress_asset(*entry, bytes));
    EXPECT_EQ(bytes, expected.str());
    const auto served = table.serve(key);
    ASSERT_TRUE(served.has_value());
    // serve answers an unknown path with the document, so having a value is not enough: the path
    // shows that the file itself was served.
    EXPECT_EQ(served->path, key);
  }
  EXPECT_EQ(table.entries().size(), files);
}

TEST(AssetTable, DocumentAndFallback) {
  const AssetTable table(embedded_assets());
  // The first three are ways to ask for the document itself; the last two name no entry and fall
  // back to it, even where the path looks like a script.
  for (const char* path : {"/", "index.html", "/index.html", "/assets/missing-0000abcd.js", "/nothing/here"}) {
    SCOPED_TRACE(path);
    const auto served = table.serve(path);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->path, "/index.html");
    EXPECT_EQ(served->mime_type, "text/html");
    EXPECT_NE(served->bytes.find("<html"), std::string::npos);
  }
}

TEST(AssetTable, MimeTypesByExtension) {
  // The upper-case ".JS" must match as well, and in "/assets.d/noext" the dot belongs to a
  // directory, so it must not be taken for the start of an extension.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/index.html", "text/html"},
      {"/assets/index-1a2b3c4d.js", "text/javascript"},
      {"/assets/index-1a2b3c4d.css", "text/css"},
      {"/assets/frelka-horizon-v1-1a2b3c4d.webp", "image/webp"},
      {"/assets/maplibre-gl-worker-1a2b3c4d.JS", "text/javascript"},
      {"/assets/data.json", "application/json"},
      {"/assets/noext", "application/octet-stream"},
      {"/assets.d/noext", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(mime_type_for(path), type) << path;
}

TEST(AssetTable, DamagedEntryIsNotServed) {
  // The entry is found but cannot be unpacked, and since it is the document itself there is
  // nothing else to fall back to.
  const AssetEntry entries[] = {{"/index.html", "not brotli at all", 40}};
  const AssetTable table(entries);
  EXPECT_FALSE(table.serve("/").has_value());
  // An empty table has no document either, so even "/" gives no value.
  EXPECT_FALSE(AssetTable(std::span<const AssetEntry>{}).serve("/").has_value());
}

}  // namespace
}  // namespace frelka
