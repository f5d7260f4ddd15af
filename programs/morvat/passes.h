#pragma once

// The passes over a list of points, each on the current surface. A point that has no answer there
// is announced and left out.

#include "platform/binary_file.h"
#include "platform/draft_file.h"
#include "programs/morvat/point_reader.h"

#include <list>

namespace qor {

/// The ran.txt of each surface that a run answers for. They are drafts until `keep`, so a run that
/// fails leaves the earlier ones as they were.
class query_results {
public:
    /// The draft for the current surface, or null when this run has written its results already.
    const draft_file* add_current_surface();
    /// The results of the first surface, as this run wrote them.
    const draft_file& first() const { return drafts_.front(); }

    /// Puts them all in place, and declares the run's work saved. Ends the run when that fails.
    void keep() const;

private:
    std::list<draft_file> drafts_;
};

/// Writes x, y and the elevation of each point into the surface's ran.txt, which is the first of
/// `drafts`. Without `name_records` the warning for a point inside the extents does not give its
/// number.
void write_elevations(point_reader& points, bool name_records, query_results& drafts);

/// Writes into the surface's ran.txt, for each of the first results: x, y, the elevation there and
/// here, and the rise. When both are one surface, its results stay as they are.
void write_comparison(query_results& drafts);

void draw_trails(point_reader& points, binary_file& drawing);

} // namespace qor
