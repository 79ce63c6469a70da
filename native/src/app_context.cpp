/*
 * Gathers the build's settings and embedded assets into one input record, then checks them and
 * assembles the context the shell runs on. The checks run in a fixed order and the first failure
 * returns its text instead of a context, so a context that exists has passed them all.
 */
#include "app_context.h"

#include <fstream>

#include "build_settings.h"

namespace frelka {

namespace {

bool is_https_base(std::string_view url) {
  constexpr std::string_view scheme = "https://";
  return url.size() > scheme.size() && url.starts_with(scheme) && !url.ends_with('/') &&
         url.find_first_of(" \t\r\n?#") == std::string_view::npos;
}

bool readable(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

BuildInputs inputs_from_build_settings() {
  namespace s = build_settings;
  BuildInputs inputs;
  inputs.bases = {std::string(s::imo_xml_base_url),    std::string(s::imo_api_base_url),
                  std::string(s::swpc_base_url),       std::string(s::open_meteo_base_url),
                  std::string(s::vegagerdin_map_base_url), std::string(s::umferdin_base_url),
                  std::string(s::imo_avalanche_base_url), std::string(s::ust_base_url)};
  inputs.ca_bundle = s::ca_bundle;
  inputs.webview_trusted_certificate = s::webview_trusted_certificate;
  inputs.webview_trusted_host = s::webview_trusted_host;
  inputs.assets = embedded_assets();
  return inputs;
}

std::variant<AppContext, std::string> build_app_context(const BuildInputs& inputs) {
  const std::pair<std::string_view, const std::string*> bases[] = {
      {"imo_xml_base_url", &inputs.bases.imo_xml},     {"imo_api_base_url", &inputs.bases.imo_api},
      {"swpc_base_url", &inputs.bases.swpc},           {"open_meteo_base_url", &inputs.bases.open_meteo},
      {"vegagerdin_map_base_url", &inputs.bases.vegagerdin_map}, {"umferdin_base_url", &inputs.bases.umferdin},
      {"imo_avalanche_base_url", &inputs.bases.imo_avalanche},   {"ust_base_url", &inputs.bases.ust},
  };
  for (const auto& [key, value] : bases) {
    if (!is_https_base(*value)) {
      return std::string(key) + " is not an absolute https URL without trailing slash: \"" + *value + "\"";
    }
  }
  if (!inputs.ca_bundle.empty() && !readable(inputs.ca_bundle)) {
    return "cannot read the CA bundle " + inputs.ca_bundle;
  }
  // Comparing the two empty() results catches exactly one being set; both empty is allowed and
  // skips the file check below.
  if (inputs.webview_trusted_certificate.empty() != inputs.webview_trusted_host.empty()) {
    return std::string("webview_trusted_certificate and webview_trusted_host must be set together");
  }
  if (!inputs.webview_trusted_certificate.empty() && !readable(inputs.webview_trusted_certificate)) {
    return "cannot read the trusted certificate " + inputs.webview_trusted_certificate;
  }
  AssetTable assets(inputs.assets);
  // Binary search in AssetTable::find needs this order. The strict comparison also refuses
  // duplicate paths; an empty table passes the loop and stops at the document check.
  for (std::size_t i = 1; i < inputs.assets.size(); ++i) {
    if (!(inputs.assets[i - 1].path < inputs.assets[i].path)) return std::string("the asset table is not sorted");
  }
  if (assets.find(kDocumentPath) == nullptr) return std::string("the asset table has no /index.html");

  // The strings are copied, but the table keeps a span, so the entries behind inputs.assets must
  // outlive the context.
  AppContext context{{}, {}, {inputs.bases, inputs.ca_bundle, std::nullopt}, assets,
                     inputs.webview_trusted_certificate, inputs.webview_trusted_host};
  return context;
}

}  // namespace frelka
