#pragma once
#include <webkit2/webkit2.h>

#include <string>
#include <string_view>

#include "asset_table.h"
#include "commands.h"

namespace frelka {

// The application's own origin, answered from the embedded table.
inline constexpr std::string_view kAppScheme = "frelka";
inline constexpr std::string_view kAppOrigin = "frelka://localhost";

std::string document_uri(std::string_view document);

// Registers the scheme as secure and CORS-enabled so module scripts loaded
// with `crossorigin` and lazily imported modules work. Paths under "/api" are
// the relay routes (relay.h), answered off the main thread; everything else
// comes from the table, which must outlive the web context.
void register_asset_scheme(WebKitWebContext* web_context, const AssetTable& table, const CommandEnvironment& env);

}  // namespace frelka
