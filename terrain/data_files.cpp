/*
 * Turns a surface's prefix and a file kind into a path in the project directory and opens the file
 * there. The three open functions share one template, which gets its path from `get_fname`, so the
 * prefix is checked before the file is opened. Callers need not test the result, since a failed
 * open ends the run.
 */
#include "terrain/data_files.h"

#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "terrain/run.h"

namespace qor {
namespace {

template <class File, class... Mode>
File open_or_fail(data_file name, std::string_view prefix, Mode... mode) {
    const std::string path = get_fname(prefix, name);
    // With an empty `mode` pack the file type alone decides how the path is opened.
    File file{path, mode...};
    if (!file.is_open()) fatal_error("Unable to open file " + path);
    return file;
}

} // namespace

void check_name(std::string_view name) {
    // The precision is needed because a `string_view` need not end in a null.
    if (leads_out_of_folder(name))
        fatal_error(formatted("Invalid name <%.*s>. A name may not hold \\, / or :, nor be . or ..",
                              static_cast<int>(name.size()), name.data()));
}

std::string project_file(std::string_view name) {
    check_name(name);
    // No separator is added, so `project_dir` must bring its own.
    return run.project_dir + std::string{name};
}

std::string get_fname(std::string_view prefix, std::string_view name) {
    const out_of_memory_message no_room{"Memory Allocation Error: get_fname"};
    check_name(prefix);
    return std::string{run.project_dir}.append(prefix).append(name);
}

std::string get_fname(std::string_view prefix, data_file file) {
    // The enumerator is the index, so enum and table must keep the same order: `msh_dta` is 1 and
    // gives "msh.dta".
    return get_fname(prefix, file_name_table[static_cast<std::size_t>(file)]);
}

binary_file open_data_file(data_file file, std::string_view prefix, file_mode mode) {
    return open_or_fail<binary_file>(file, prefix, mode);
}

text_reader open_data_text(data_file file, std::string_view prefix) {
    return open_or_fail<text_reader>(file, prefix);
}

text_writer create_data_text(data_file file, std::string_view prefix) {
    return open_or_fail<text_writer>(file, prefix);
}

std::string numbered_fname(std::string_view dir, std::string_view prefix, std::string_view name,
                           int number, std::string_view extension) {
    constexpr std::size_t longest_stem = 8;
    const std::string stem = std::string{prefix}.append(name) + std::to_string(number);
    // Digits count too: "ab", "sct" and 123 make 8 characters and pass, while 1000 makes 9 and
    // ends the run.
    if (stem.size() > longest_stem) fatal_error("File Name longer than 8 characters: " + stem);
    return std::string{dir}.append(stem).append(".").append(extension);
}

} // namespace qor
