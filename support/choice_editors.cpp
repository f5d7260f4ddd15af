/*
 * Lets the user step through a choice_list, either in a cycle field that shows one label at a time
 * or in a pick list that also draws a box of all labels. Both take the list's heading apart from
 * left to right through one string_view, so the order of the reads is the format. The selection
 * made on the way holds the current choice and writes the caller's value and index, and an editor
 * around it supplies show and take to run_editor.
 */
#include "platform/text.h"
#include "support/field_editors.h"
#include "support/field_text.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace qor {
namespace {

std::string_view heading_of(const choice_list& choices) {
    return choices.empty() ? std::string_view{} : choices.front().label;
}

// A heading without a further number yields 0, which the selection takes as no choices or no valid
// initial index.
int next_number(std::string_view& heading) {
    return scan_int(heading).value_or(0);
}

colour next_colour(std::string_view& heading) {
    return static_cast<colour>(next_number(heading));
}

/// A position among the choices of a list, which keeps a field's value and index up to date.
class selection {
public:
    /// Takes the count and the initial index off `heading`. Neither they nor `index` are trusted.
    selection(const choice_list& choices, std::string_view& heading, std::string& value, int& index)
        : value_{value}, index_{index} {
        // The heading cannot claim more choices than there are nodes behind it: "5 2" at the head
        // of four nodes gives 3. An empty list gives -1 and ends at the check below.
        const int count = std::min(next_number(heading), static_cast<int>(choices.size()) - 1);
        const int initial = next_number(heading);
        if (count < 1) return;
        items_ = std::span{choices}.subspan(1, count);
        const auto is_listed = [count](int choice) { return choice >= 1 && choice <= count; };
        if (is_listed(index))
            current_ = index - 1;
        else if (is_listed(initial))
            current_ = initial - 1;
        // The value follows the current choice at once, even if no key is pressed, while index_ is
        // written only by move.
        value_ = items_[current_].value;
    }

    std::span<const choice_node> items() const { return items_; }
    int count() const { return static_cast<int>(items_.size()); }
    int current() const { return current_; }
    std::string_view value() const { return value_; }
    std::string_view label() const { return items_.empty() ? value_ : items_[current_].label; }

    void move(int step) {
        if (items_.empty()) return;
        // Adding the count before the remainder keeps a step of -1 from going negative: with three
        // items, position 0 becomes (0 - 1 + 3) % 3 = 2, and the index 3.
        current_ = (current_ + step + count()) % count();
        value_ = items_[current_].value;
        index_ = current_ + 1;
    }

private:
    // A view into the caller's list, which must outlive the selection and stay unchanged
    // meanwhile.
    std::span<const choice_node> items_;
    int current_ = 0;
    std::string& value_;
    int& index_;
};

void show_choice(field_place place, std::string_view text) {
    show_in_field(place, left_justified(text, std::abs(place.width)));
}

struct cycle_editor {
    field_place place;
    selection chosen;

    void show() const { show_choice(place, chosen.label()); }

    void take(key_code key) {
        if (key == ' ') chosen.move(1);
    }
};

struct pick_box {
    screen_area area;
    std::string_view title;
    window_colours colours{};
    colour item = 0;
};

/// `heading` is what follows the initial index: the four colours and the title.
pick_box lay_out_box(int top, int left, std::string_view heading, const selection& chosen) {
    pick_box box;
    box.colours.title = next_colour(heading);
    box.colours.fill = next_colour(heading);
    box.item = next_colour(heading);
    box.colours.frame = next_colour(heading);
    // Only the one space that separates the last colour from the title is dropped; further spaces
    // belong to the title.
    if (heading.starts_with(' ')) heading.remove_prefix(1);
    box.title = heading.substr(0, heading.find('\n'));

    std::size_t width = box.title.size();
    for (const choice_node& item : chosen.items())
        width = std::max(width, item.label.size());
    // The frame takes one cell on each side. Three choices at top 5 and left 10 with a widest text
    // of 8 give rows 5 to 9 and columns 10 to 19, with the labels in rows 6 to 8.
    box.area = {top, left, top + chosen.count() + 1, left + static_cast<int>(width) + 1};
    return box;
}

struct pick_editor {
    field_place place;
    selection chosen;
    pick_box box;

    void show() const {
        const int width = box.area.right - box.area.left - 1;
        for (int i = 0; i < chosen.count(); ++i) {
            put_text(box.area.top + 1 + i, box.area.left + 1,
                     left_justified(chosen.items()[i].label, width),
                     i == chosen.current() ? box.colours.fill : box.item);
        }
        show_choice(place, chosen.value());
    }

    void take(key_code key) {
        if (key == '+') chosen.move(1);
        if (key == '-') chosen.move(-1);
    }
};

} // namespace

key_code edit_cycle_choice(field_place place, std::string& value, const choice_list& choices,
                           int& index) {
    std::string_view heading = heading_of(choices);
    cycle_editor editor{place, {choices, heading, value, index}};
    return run_editor(editor);
}

key_code edit_pick_list(field_place place, std::string& value, const choice_list& choices,
                        int& index) {
    std::string_view heading = heading_of(choices);
    // The box position stands before the count, so it has to be taken off the heading before the
    // selection is built.
    const int top = next_number(heading);
    const int left = next_number(heading);
    const selection chosen{choices, heading, value, index};
    const pick_box box = lay_out_box(top, left, heading, chosen);

    const saved_window covered{box.area};
    draw_box(box.area, box.title, box.colours);
    // The editor moves its own copy of the selection, whose references still lead to the caller's
    // value and index.
    pick_editor editor{place, chosen, box};
    return run_editor(editor);
}

} // namespace qor
