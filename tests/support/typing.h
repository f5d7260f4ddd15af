#pragma once

// Typing into this process's own screen.

#include "platform/video.h"
#include "support/keys.h"
#include "support/screen.h"
#include "tests/harness/keys.h"
#include "tests/harness/peek.h"
#include "tests/harness/project.h"

#include <functional>
#include <string>
#include <vector>

namespace qor::test {

class typing_test : public scratch_test, public peek_hook {
public:
    typing_test() {
        start_screen();
        fill_area(whole_screen, 7);
    }
    ~typing_test() override { end_screen(); }

    /// From now on `keys::peek` adds this row of the screen to `seen`.
    void watch_row(int row) {
        on_peek = [this, row] { seen.push_back(screen_row(row)); };
    }

    std::vector<std::string> seen;
};

} // namespace qor::test
