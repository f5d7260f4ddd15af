#pragma once

// The names of a surface's files: the project directory, the surface as a prefix, a fixed ending.

#include "platform/binary_file.h"
#include "platform/text_file.h"

#include <array>
#include <string>
#include <string_view>

namespace qor {

// clang-format off
enum class data_file {
    pnt_txt, msh_dta, msh_bin, msh_dxb, flt_txt, ctr_txt, ctr_dxf, ran_dta, sct_dta,
    bnd_dta, grd_dxb, sct_bin, ran_txt, sct_txt, gcf_bin, gcf_dta, gcf_shd, pcf_bin,
    pcf_shd, pcf_pln, pcf_pgn, pcf_lbl, gcf_ctr, gct_dxf, gcf_lbl, new_pgn, grd_bin,
    prj_dta, prj_dxb, gtv_dxf, gcf_dxb, gcf_pgn, new_txt, old_txt, pnt_bin, brk_txt,
};

inline constexpr std::array<std::string_view, 36> file_name_table{
    "pnt.txt", "msh.dta", "msh.bin", "msh.dxb", "flt.txt", "ctr.txt", "ctr.dxf", "ran.dta", "sct.dta",
    "bnd.dta", "grd.dxb", "sct.bin", "ran.txt", "sct.txt", "gcf.bin", "gcf.dta", "gcf.shd", "pcf.bin",
    "pcf.shd", "pcf.pln", "pcf.pgn", "pcf.lbl", "gcf.ctr", "gct.dxf", "gcf.lbl", "new.pgn", "grd.bin",
    "prj.dta", "prj.dxb", "gtv.dxf", "gcf.dxb", "gcf.pgn", "new.txt", "old.txt", "pnt.bin", "brk.txt",
};
// clang-format on

/// Ends the run, before any file is touched, when a name that becomes part of a path would lead out
/// of the project directory (`leads_out_of_folder`).
void check_name(std::string_view name);

/// The path of a file that the user names, in the project directory. Checks the name.
std::string project_file(std::string_view name);

/// The path of `prefix` + `name` in the project directory. Checks the prefix, a surface's name.
std::string get_fname(std::string_view prefix, std::string_view name);
std::string get_fname(std::string_view prefix, data_file file);

/// Each ends the run with "Unable to open file %s" when the file does not open.
binary_file open_data_file(data_file file, std::string_view prefix, file_mode mode);
text_reader open_data_text(data_file file, std::string_view prefix);
text_writer create_data_text(data_file file, std::string_view prefix);

/// dir + prefix + name + number + "." + extension. Ends the run when what stands before the dot
/// is longer than 8 characters.
std::string numbered_fname(std::string_view dir, std::string_view prefix, std::string_view name,
                           int number, std::string_view extension);

} // namespace qor
