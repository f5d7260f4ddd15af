/*
 * Rebuilds the tree of groups, sections, profiles and points from the raw bytes of a section file.
 * The reader starts at the header, goes down by `first` and along by `next`, and checks a record
 * before it reads the fields. All levels share one set of visited offsets, so no record may turn
 * up twice in the whole tree. The outline gives tests one short string to compare, and the section
 * text is input from which such a tree can be made.
 */
#include "tests/programs/quendle/stored_sections.h"

#include "platform/text.h"

namespace qor::test {
namespace {

namespace layout = section_layout;

// One reader is good for one pass: groups() marks the header as seen, so a second call on the same
// object would fail there.
class tree_reader {
public:
    explicit tree_reader(std::string_view bytes) : bytes_{bytes} {}

    std::vector<stored_group> groups() {
        std::vector<stored_group> found;
        using layout::header, layout::group;
        if (!is_record(header::at, header::size)) return found;
        for (const int at : chain(link(header::at + header::first), group::size, group::next))
            found.push_back({at, text(at + group::name, 80), sections(link(at + group::first))});
        return found;
    }

private:
    std::vector<stored_section> sections(int first) {
        std::vector<stored_section> found;
        using layout::section;
        for (const int at : chain(first, section::size, section::next)) {
            const int line_at = at + section::line;
            const segment line{{real(line_at), real(line_at + 8)},
                               {real(line_at + 16), real(line_at + 24)}};
            found.push_back(
                {at, text(at + section::name, 62), line, profiles(link(at + section::first))});
        }
        return found;
    }

    std::vector<stored_profile> profiles(int first) {
        std::vector<stored_profile> found;
        using layout::profile, layout::point;
        for (const int at : chain(first, profile::size, profile::next)) {
            found.push_back(
                {at, text(at + profile::surface, 31), text(at + profile::description, 49)});
            for (const int place : chain(link(at + profile::first), point::size, point::next))
                found.back().points.push_back(
                    {place, real(place + point::station), real(place + point::elevation)});
        }
        return found;
    }

    std::vector<int> chain(int first, int length, int next_at) {
        std::vector<int> offsets;
        // A link of 0 ends the chain quietly, while a bad record fails the test and ends it there.
        // A loop in the links ends too, because its second visit is refused.
        for (int at = first; at != 0 && is_record(at, length); at = link(at + next_at))
            offsets.push_back(at);
        return offsets;
    }

    bool is_record(int at, int length) {
        // The bounds come first, before link() reads the bytes, and the insert last, so that only
        // a sound record is marked. A point at 500 must hold 28 at 500 and 500 at 524.
        const bool sound = at > 0 && at + length <= std::ssize(bytes_) && link(at) == length &&
                           link(at + length - 4) == at && seen_.insert(at).second;
        EXPECT_TRUE(sound) << "no record of " << length << " bytes at " << at;
        return sound;
    }

    int link(int at) const { return number_at<std::int32_t>(bytes_, at); }
    double real(int at) const { return number_at<double>(bytes_, at); }

    std::string text(int at, int width) const {
        const std::string_view field = bytes_.substr(at, width);
        // Without a zero byte find() gives npos, and the whole width is the text.
        return std::string{field.substr(0, field.find('\0'))};
    }

    std::string_view bytes_;
    std::set<int> seen_;
};

/// Ends a list in which each item is followed by a blank.
void close_list(std::string& text, std::string_view ending) {
    // An empty list has no blank to drop, so "TWO(" simply becomes "TWO() ".
    if (text.ends_with(' ')) text.pop_back();
    text += ending;
}

} // namespace

std::vector<stored_group> read_groups(std::string_view bytes) {
    return tree_reader{bytes}.groups();
}

std::string outline(std::string_view bytes) {
    std::string text;
    for (const stored_group& group : read_groups(bytes)) {
        text += group.name + "[";
        for (const stored_section& section : group.sections) {
            text += section.name + "(";
            for (const stored_profile& profile : section.profiles)
                text += profile.surface + " ";
            close_list(text, ") ");
        }
        close_list(text, "] ");
    }
    close_list(text, "");
    return text;
}

std::string section_text(const std::vector<segment>& lines) {
    std::string text = "GROUP\r\nA\r\n";
    int number = 0;
    // Seventeen significant digits bring back the same double when the text is read.
    for (const auto& [start, end] : lines)
        text += formatted("%d\r\n%.17g,%.17g\r\n%.17g,%.17g\r\n", ++number, start.x, start.y, end.x,
                          end.y);
    return text;
}

} // namespace qor::test
