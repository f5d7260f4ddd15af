#include "tests/programs/quendle/stored_sections.h"

#include "platform/text.h"

namespace qor::test {
namespace {

class tree_reader {
public:
    explicit tree_reader(std::string_view bytes) : bytes_{bytes} {}

    std::vector<stored_group> groups() {
        std::vector<stored_group> found;
        if (!is_record(28, 134)) return found;
        for (const int at : chain(link(28 + 16), 108, 16))
            found.push_back({at, text(at + 24, 80), sections(link(at + 20))});
        return found;
    }

private:
    std::vector<stored_section> sections(int first) {
        std::vector<stored_section> found;
        for (const int at : chain(first, 140, 16)) {
            const segment line{{real(at + 86), real(at + 94)}, {real(at + 102), real(at + 110)}};
            found.push_back({at, text(at + 24, 62), line, profiles(link(at + 20))});
        }
        return found;
    }

    std::vector<stored_profile> profiles(int first) {
        std::vector<stored_profile> found;
        for (const int at : chain(first, 108, 16)) {
            found.push_back({at, text(at + 24, 31), text(at + 55, 49)});
            for (const int point : chain(link(at + 20), 28, 4))
                found.back().points.push_back({point, real(point + 8), real(point + 16)});
        }
        return found;
    }

    std::vector<int> chain(int first, int length, int next_at) {
        std::vector<int> offsets;
        for (int at = first; at != 0 && is_record(at, length); at = link(at + next_at))
            offsets.push_back(at);
        return offsets;
    }

    bool is_record(int at, int length) {
        const bool sound = at > 0 && at + length <= std::ssize(bytes_) && link(at) == length &&
                           link(at + length - 4) == at && seen_.insert(at).second;
        EXPECT_TRUE(sound) << "no record of " << length << " bytes at " << at;
        return sound;
    }

    int link(int at) const { return number_at<std::int32_t>(bytes_, at); }
    double real(int at) const { return number_at<double>(bytes_, at); }

    std::string text(int at, int width) const {
        const std::string_view field = bytes_.substr(at, width);
        return std::string{field.substr(0, field.find('\0'))};
    }

    std::string_view bytes_;
    std::set<int> seen_;
};

/// Ends a list in which each item is followed by a blank.
void close_list(std::string& text, std::string_view ending) {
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
    for (const auto& [start, end] : lines)
        text += formatted("%d\r\n%.17g,%.17g\r\n%.17g,%.17g\r\n", ++number, start.x, start.y, end.x,
                          end.y);
    return text;
}

} // namespace qor::test
