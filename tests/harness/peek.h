#pragma once

// A look at this process's own screen in the middle of an edit.

#include "support/keys.h"

#include <functional>
#include <string>

namespace qor::test {

namespace keys {
/// Calls `peek_hook::on_peek` in the middle of an edit; the editors then ignore the key.
inline const std::string peek = "\x1b[3~";
} // namespace keys

/// From its making on, `keys::peek` calls `on_peek`.
class peek_hook {
public:
    peek_hook() {
        register_hot_key(scan_code::del, [] {
            on_peek();
            return key_code{0};
        });
    }
    ~peek_hook() { on_peek = nullptr; }

    static inline std::function<void()> on_peek;
};

} // namespace qor::test
