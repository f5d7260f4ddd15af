#pragma once

// Importing the faults and breaklines that the drawing program writes as text. After a title line,
// every line is a marker and the x, y and z of a vertex. The marker S or P begins a fault of that
// kind; any other, usually a blank, continues it:
//
//     Faults of north
//     S1000.0 2000.0 100.5
//      1010.0 2010.0 101.0
//
// A coordinate that is missing or no number is that of the vertex before. A text that has been
// imported is set aside with the ending .bak; one that has not keeps its name.

namespace qor {

/// Adds the surface's flt.txt to its flt.bin, which is created when there is none.
void add_faults_from_text();

/// The same for brk.txt and brk.bin.
void convert_breaklines();

} // namespace qor
