// Time to answer an entry from the asset table, decompression included:
// the main script module, the document and the largest entry.
// Prints one line per entry: "<path> <bytes> <stored bytes> <median µs> <p90 µs>".
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "asset_table.h"

namespace {

void measure(const frelka::AssetTable& table, const frelka::AssetEntry& entry, const char* role) {
  constexpr int kRounds = 200;
  std::vector<double> micros;
  std::size_t sink = 0;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const auto served = table.serve(entry.path);
    const auto end = std::chrono::steady_clock::now();
    sink += served ? served->bytes.size() : 0;
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  std::printf("%s %.*s %zu %zu %.0f %.0f\n", role, static_cast<int>(entry.path.size()), entry.path.data(), entry.size,
              entry.compressed.size(), micros[kRounds / 2], micros[kRounds * 9 / 10]);
  if (sink == 0) std::printf("(nothing served)\n");
}

}  // namespace

int main() {
  const frelka::AssetTable table(frelka::embedded_assets());
  const frelka::AssetEntry* main_module = nullptr;
  const frelka::AssetEntry* largest = nullptr;
  std::size_t total = 0, stored = 0;
  for (const auto& entry : table.entries()) {
    total += entry.size;
    stored += entry.compressed.size();
    if (entry.path.starts_with("/assets/index-") && entry.path.ends_with(".js")) main_module = &entry;
    if (largest == nullptr || entry.size > largest->size) largest = &entry;
  }
  std::printf("table %zu entries %zu bytes %zu stored\n", table.entries().size(), total, stored);
  if (main_module != nullptr) measure(table, *main_module, "main-module");
  measure(table, *table.find(frelka::kDocumentPath), "document");
  if (largest != nullptr) measure(table, *largest, "largest");
  return 0;
}
