// Everything the shell needs before it opens the window: identity, window
// configuration, the command environment and the asset table.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "asset_table.h"
#include "build_settings.h"
#include "commands.h"

namespace frelka {

struct ApplicationIdentity {
  std::string_view product_name = build_settings::app_name;
  std::string_view package_name = build_settings::app_name;
  std::string_view version = build_settings::app_version;
  std::string_view identifier = "is.tovra.frelka.desktop";
  std::string_view authors = "Frelka Desktop contributors";
  std::string_view description = "Frelka Desktop weather and atmosphere application";
};

struct WindowConfig {
  std::string_view label = "main";
  std::string_view document = "index.html";
  std::string_view title = build_settings::app_name;
  int width = 800;
  int height = 600;
};

// The build's settings as the context builder sees them.
struct BuildInputs {
  ServiceBases bases;
  std::string ca_bundle;
  std::string webview_trusted_certificate;
  std::string webview_trusted_host;
  std::span<const AssetEntry> assets;
};

struct AppContext {
  ApplicationIdentity identity;
  WindowConfig window;
  CommandEnvironment commands;
  AssetTable assets;
  std::string webview_trusted_certificate;
  std::string webview_trusted_host;
};

BuildInputs inputs_from_build_settings();

// The context, or why it cannot be built (a setting or the table is unusable).
std::variant<AppContext, std::string> build_app_context(const BuildInputs& inputs);

}  // namespace frelka
