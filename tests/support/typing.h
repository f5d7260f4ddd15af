#pragma once

// Typing into this process's own screen.

#include "platform/video.h"
#include "support/keys.h"
#include "support/screen.h"
#include "tests/harness/keys.h"
#include "tests/harness/project.h"

#include <functional>
#include <string>
#include <vector>

namespace qor::test {

namespace keys {
/// Calls `typing_test::on_peek` in the middle of an edit; the editors then ignore the key.
inline const std::string peek = "\x1b[3~";
} // namespace keys

class typing_test : public scratch_test {
public:
    typing_test() {
        start_screen();
        fill_area(whole_screen, 7);
        register_hot_key(scan_code::del, [] {
            on_peek();
            return key_code{0};
        });
    }
    ~typing_test() override {
        on_peek = nullptr;
        end_screen();
    }

    /// From now on `keys::peek` adds this row of the screen to `seen`.
    void watch_row(int row) {
        on_peek = [this, row] { seen.push_back(screen_row(row)); };
    }

    static inline std::function<void()> on_peek;
    std::vector<std::string> seen;
};

} // namespace qor::test
