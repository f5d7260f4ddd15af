#pragma once

#include "platform/binary_file.h"
#include "platform/scratch_file.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qor {

/// What a draft waits for before it takes its target's place.
enum class durability {
    forced, ///< the disk itself, content and folder, so that even after a power cut the target
            ///< is old or new
    cached, ///< the system's cache: a killed run still leaves it old or new, at no wait
};

/// How a file is changed all or nothing: its new content is written under a scratch name beside
/// it, closed, and then kept. Until then, and when the run fails, the target is as it was.
class draft_file {
public:
    /// Creates nothing. A second draft for one target needs a `mark` of its own.
    explicit draft_file(std::string_view target, durability kept = durability::forced,
                        std::string_view mark = usual_mark);

    /// The name that a draft for `target` takes.
    static std::string path_for(std::string_view target, std::string_view mark = usual_mark);

    const std::string& path() const { return scratch_.path(); }
    const std::string& target() const { return target_; }

    /// Renaming would get past a target's write protection, so ask this first.
    bool may_replace_target() const { return !is_write_protected(target_); }
    /// The empty draft. It is not open either when the target may not be replaced.
    binary_file create() const;

    /// Gives the closed draft the permissions of the target and, when forced, waits for the disk:
    /// the slow step.
    [[nodiscard]] bool get_ready() const;
    [[nodiscard]] bool put_in_place() const;
    [[nodiscard]] bool keep() const { return get_ready() && put_in_place(); }

private:
    static constexpr std::string_view usual_mark = "$new";

    std::string target_;
    durability kept_;
    scratch_file scratch_;
};

/// Keeps them all, in this order, with no slow step and no interruption between the renamings.
/// When all are in place, `then` runs before any signal gets through, so that what ends the run
/// from then on finds it as `then` leaves it. Gives the draft that could not be kept, or null.
[[nodiscard]] const draft_file* keep_together(std::span<const draft_file* const> drafts,
                                              const std::function<void()>& then = {});
[[nodiscard]] inline const draft_file* keep_together(const draft_file& first,
                                                     const draft_file& second) {
    return keep_together(std::array{&first, &second});
}

} // namespace qor
