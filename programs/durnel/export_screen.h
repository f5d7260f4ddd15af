#pragma once

// What durnel shows and asks.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qor {

using point_name_set = std::set<std::string>;

void draw_export_window(std::string_view project);

/// The names that the user types; none when every point is wanted.
std::optional<point_name_set> ask_point_ranges();

void show_record_label();
void show_record_count(std::int64_t count);
void show_written_count(std::int64_t count);

void wait_for_user();

} // namespace qor
