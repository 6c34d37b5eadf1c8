/*
 * Decides which framework operations a page may call. The constructor turns the granted list into
 * a map from operation name to grants, and check walks the grants of one operation, testing origin
 * first and then the labels by glob. An operation without an entry is refused, so refusal is the
 * default. The second list never reaches that map; it serves only to let is_known tell a refused
 * operation from a name the host has never heard of.
 */
#include "config/capabilities.h"

#include <algorithm>

namespace nestkeep::config {
namespace {

// The granted set: the default set of every core area, plus setting the
// window title, restarting the process and the updater's default set.
constexpr std::string_view kGranted[] = {
    // Application information
    "app:version", "app:name", "app:framework_version", "app:identifier", "app:installer_kind",
    "app:supports_multiple_windows", "app:register_listener", "app:remove_listener",
    // Events
    "event:listen", "event:unlisten", "event:emit", "event:emit_to",
    // Images
    "image:new", "image:from_bytes", "image:from_path", "image:rgba", "image:size",
    // Menus
    "menu:new", "menu:create_default", "menu:append", "menu:prepend", "menu:insert", "menu:remove",
    "menu:remove_at", "menu:items", "menu:get", "menu:popup", "menu:text", "menu:set_text", "menu:is_enabled",
    "menu:set_enabled", "menu:is_checked", "menu:set_checked", "menu:set_accelerator", "menu:set_icon",
    "menu:set_as_app_menu", "menu:set_as_window_menu", "menu:set_as_windows_menu_for_nsapp",
    "menu:set_as_help_menu_for_nsapp",
    // Paths
    "path:resolve_directory", "path:resolve", "path:normalize", "path:join", "path:dirname", "path:extname",
    "path:basename", "path:is_absolute",
    // Resources
    "resources:close",
    // Tray
    "tray:new", "tray:get_by_id", "tray:remove_by_id", "tray:set_icon", "tray:set_menu", "tray:set_tooltip",
    "tray:set_title", "tray:set_visible", "tray:set_icon_as_template", "tray:set_icon_with_as_template",
    "tray:set_show_menu_on_left_click", "tray:set_temp_dir_path",
    // Web views
    "webview:get_all_webviews", "webview:webview_position", "webview:webview_size",
    "webview:internal_toggle_devtools",
    // Windows
    "window:get_all_windows", "window:scale_factor", "window:inner_position", "window:outer_position",
    "window:inner_size", "window:outer_size", "window:title", "window:theme", "window:is_fullscreen",
    "window:is_minimized", "window:is_maximized", "window:is_focused", "window:is_decorated",
    "window:is_resizable", "window:is_maximizable", "window:is_minimizable", "window:is_closable",
    "window:is_visible", "window:is_enabled", "window:is_always_on_top", "window:activity_name",
    "window:scene_identifier", "window:current_monitor", "window:primary_monitor", "window:monitor_from_point",
    "window:available_monitors", "window:cursor_position", "window:internal_toggle_maximize", "window:set_title",
    // Process
    "process:restart",
    // Updates
    "updater:check", "updater:download", "updater:install", "updater:download_and_install",
};

// Offered by the framework but not granted to the page.
constexpr std::string_view kNotGranted[] = {
    "opener:open_url", "opener:open_path", "opener:reveal_item_in_dir", "process:exit",
    "window:set_size", "window:set_position", "window:set_min_size", "window:set_max_size",
    "window:set_size_constraints", "window:set_resizable", "window:set_maximizable", "window:set_minimizable",
    "window:set_closable", "window:set_decorations", "window:set_shadow", "window:set_always_on_top",
    "window:set_always_on_bottom", "window:set_fullscreen", "window:set_simple_fullscreen", "window:set_focus",
    "window:set_focusable", "window:set_enabled", "window:set_icon", "window:set_theme",
    "window:set_title_bar_style", "window:set_skip_taskbar", "window:set_visible_on_all_workspaces",
    "window:set_content_protected", "window:set_cursor_grab", "window:set_cursor_icon",
    "window:set_cursor_position", "window:set_cursor_visible", "window:set_ignore_cursor_events",
    "window:set_background_color", "window:set_effects", "window:set_progress_bar", "window:set_badge_count",
    "window:set_badge_label", "window:set_overlay_icon", "window:center", "window:show", "window:hide",
    "window:minimize", "window:unminimize", "window:maximize", "window:unmaximize", "window:toggle_maximize",
    "window:close", "window:destroy", "window:start_dragging", "window:start_resize_dragging",
    "window:request_user_attention", "window:create", "webview:create_webview", "webview:create_webview_window",
    "webview:webview_close", "webview:webview_hide", "webview:webview_show", "webview:set_webview_size",
    "webview:set_webview_position", "webview:set_webview_focus", "webview:set_webview_zoom",
    "webview:set_webview_background_color", "webview:set_webview_auto_resize", "webview:clear_all_browsing_data",
    "webview:print", "webview:reparent", "app:app_hide", "app:app_show", "app:default_window_icon",
    "app:set_app_theme", "app:set_dock_visibility", "app:fetch_data_store_identifiers", "app:remove_data_store",
};

}  // namespace

// Matches without recursion by remembering the latest star and retrying from it. For "ma*n"
// against "main", "ma" matches directly, the star is noted with mark 2, "n" fails against "i", so
// mark moves to 3 and "n" then matches the last letter. The whole text must be consumed: "main"
// does not match "mainx".
bool glob_match(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == '*') {
      // The star first stands for nothing: the pattern moves past it while the text position stays
      // put.
      star = p++;
      mark = t;
    } else if (star != std::string_view::npos) {
      // On a mismatch the latest star takes in one more character and the rest of the pattern
      // starts over behind it. Since mark only grows, the loop ends.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Trailing stars were skipped because they can stand for nothing; other leftover pattern means
  // the text was too short. An empty pattern therefore matches only an empty text.
  return p == pattern.size();
}

CapabilityTable::CapabilityTable() {
  for (std::string_view op : kGranted) {
    // The three values are local origin only, window "main" and no webview patterns. With the last
    // list empty, a webview label alone can never satisfy these grants.
    allowed_[std::string(op)].push_back(CapabilityGrant{true, {"main"}, {}});
  }
}

// Returns a pointer into the table's own map, so it must not outlive the table. Null covers an
// operation that is not granted, a remote page and a label that does not match; callers that need
// to know whether the name exists at all ask is_known.
const CapabilityGrant* CapabilityTable::check(std::string_view operation, std::string_view window_label,
                                              std::string_view webview_label, bool is_local) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = allowed_.find(operation);
  if (it == allowed_.end()) return nullptr;
  for (const CapabilityGrant& grant : it->second) {
    // A grant limited to the local origin is skipped before its labels are looked at, so a remote
    // page in window "main" still gets nothing from it.
    if (grant.local_origin_only && !is_local) continue;
    bool window_ok = std::any_of(grant.window_patterns.begin(), grant.window_patterns.end(),
                                 [&](const std::string& p) { return glob_match(p, window_label); });
    bool webview_ok = std::any_of(grant.webview_patterns.begin(), grant.webview_patterns.end(),
                                  [&](const std::string& p) { return glob_match(p, webview_label); });
    // Either label is enough, and the first matching grant wins. An empty pattern list counts as
    // no match, not as a match for everything.
    if (window_ok || webview_ok) return &grant;
  }
  return nullptr;
}

const std::vector<std::string_view>& known_framework_operations() {
  // Built once on first use and shared afterwards. The views point at string literals, which live
  // as long as the program, so the returned reference and its elements stay valid. Granted names
  // come first, then the others; duplicates are not removed.
  static const std::vector<std::string_view> all = [] {
    std::vector<std::string_view> v(std::begin(kGranted), std::end(kGranted));
    v.insert(v.end(), std::begin(kNotGranted), std::end(kNotGranted));
    return v;
  }();
  return all;
}

bool CapabilityTable::is_known(std::string_view operation) const {
  const auto& all = known_framework_operations();
  // A linear search, because the joined list is grouped by area and not sorted.
  return std::find(all.begin(), all.end(), operation) != all.end();
}

std::string not_allowed_text(std::string_view operation) {
  return "Command " + std::string(operation) + " not allowed by ACL";
}

}  // namespace nestkeep::config
