#pragma once

// Diagnostics of the record pools, for use from a debugger.

namespace qor {

/// Lists every block in heap.dmp in the current directory. A damaged pool ends the program.
void dump_heap();

/// Prints how many records of each kind are in use and how much is free.
void count_heap();

/// Gives a record back to its pool.
void reclaim_block(void* record);

} // namespace qor
