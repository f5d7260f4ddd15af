#pragma once

// Reading and changing the section file. All changes of a run, the new sections and every profile
// of every surface, go into one copy, which takes the file's place at the end of the run: a run
// that fails or is interrupted before that leaves the file as it was.

#include "platform/draft_file.h"
#include "programs/quendle/section_layout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

/// The records of a chain, in order.
template <class Record> struct chain {
    std::vector<Record> records;
    bool broken = false; ///< it went on to something that is no such record
};

/// The records under which, or behind which, a new one is linked; 0 where there is none.
struct current_records {
    file_offset group = 0;
    file_offset section = 0;
    file_offset surface = 0;
    file_offset point = 0;
};

class section_file {
public:
    /// Works on a copy of the file at `path`, or without one on a new file that has no groups.
    explicit section_file(const std::string& path);

    /// Whether a file can be put at that path.
    bool is_open() const { return records_.file.is_open(); }

    /// Puts the copy in the file's place; when it cannot, the run ends with `failure`.
    void keep(std::string_view failure);

    /// Puts the copy in the file's place and removes the text whose sections it took in, when there
    /// is one, both or neither, and declares the run's work saved. When it cannot, the run ends
    /// with `failure` and both files are as they were. A run killed within it leaves the text set
    /// aside (`used_input_path`), for the next run to finish with `finish_used_input`.
    void commit(std::string_view failure, const std::optional<std::string>& merged_text);

    /// False for anything but a sound record of this kind that is where it says it is.
    template <class Record> [[nodiscard]] bool read(file_offset offset, Record& record) {
        return read_record_at(records_, offset, record) && record.own_offset == offset &&
               is_sound(record);
    }

    /// Writes a record at its own offset, or ends the run with `failure`.
    template <class Record> void write(const Record& record, std::string_view failure) {
        if (!write_record_at(records_, record.own_offset, record)) fail_to_write(failure);
    }

    /// Ends the run when the chain runs in a circle.
    template <class Record> chain<Record> read_chain(file_offset first) {
        chain<Record> found;
        chain_guard guard{records_, layout_size<Record>};
        for (file_offset offset = first; offset != 0;) {
            Record record;
            found.broken = !read(offset, record);
            if (found.broken) break;
            if (!guard.step()) fail_in_circle();
            offset = found.records.emplace_back(record).next;
        }
        return found;
    }

    /// Ends the run when it cannot be read.
    xs_file_head file_head();
    /// Where the next record is appended.
    file_offset end() { return recfile_size(records_); }

    current_records current;

private:
    static bool is_sound(const auto& /*record*/) { return true; }
    static bool is_sound(const xs_section_head& section);

    void write_new_head();
    [[noreturn]] static void fail_to_write(std::string_view failure);
    [[noreturn]] void fail_in_circle() const;

    draft_file copy_;
    record_file records_;
};

// Each of these writes a record and makes it the current one of its kind. One that has an own
// offset is written there. Any other is appended and linked behind the current one of its kind, or
// without one as the first under the current record of the kind above. Returns the own offset.

file_offset link_group_head(section_file& file, xs_group_head group);
file_offset link_section_head(section_file& file, xs_section_head section);
file_offset link_surface_head(section_file& file, xs_surface_head surface);
file_offset link_section_point(section_file& file, xs_section_point point);

// Values without a record frame, at the file's position. A failed write ends the run.

/// A 16-bit length and the characters.
void w_name(binary_file& file, std::string_view name);
/// These two return the position at which they wrote.
std::int64_t w_ghead(binary_file& file, std::int32_t first, std::int32_t second,
                     std::int16_t third);
std::int64_t w_shead(binary_file& file, std::int16_t value);

} // namespace qor
