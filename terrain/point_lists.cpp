/*
 * Builds lists of points and inserts into them by a linear walk that compares directions from a
 * centre. Both insertions rely on the list being in ascending order already, and keep it so. They
 * differ on ties: `insbyang` goes ahead of an equal direction, `ins_by_ang` behind the last one.
 */
#include "terrain/point_lists.h"

#include "platform/memory.h"

namespace qor {
namespace {

// Picks the message by where the point would go: into an empty list, to the front, between two
// entries, or behind the tail.
out_of_memory_message no_room_behind(const single_list<tin_point>& list,
                                     const single_node<tin_point>* previous) {
    using message = out_of_memory_message;
    if (list.count == 0) return message{"Out of RAM: ins_by_ang"};
    if (!previous) return message{"FATAL : insufficient memory : ins_node,insbyang"};
    if (previous != list.tail) return message{"FATAL: insufficient memory : ins_node,insbyang"};
    return message{"\n FATAL ERROR: memory allocation: app_dbly, insbyang"};
}

} // namespace

double_list<tin_point> cr_double(int count) {
    double_list<tin_point> list = new_dlist<tin_point>();
    while (list.count < count) {
        const out_of_memory_message no_point{"\n FATAL: Memory allocation error"};
        tin_point* point = new_record<record_kind::point>(tin_point{});
        const out_of_memory_message no_node{"\n FATAL: ERROR appending list : cr_double"};
        app_double(list, *point);
    }
    return list;
}

double_node<tin_point>& insbyang(double_list<tin_point>& list, const point3& centre,
                                 tin_point& point) {
    const out_of_memory_message no_room{"memory allocation: ins_dbly,insbyang"};
    const double angle = direction_angle(centre, point);
    double_node<tin_point>* following = list.head;
    while (following && direction_angle(centre, *following->data) < angle)
        following = following->next;
    if (following && same_point(*following->data, point, 0.001)) return *following;
    return ins_dbly(list, following, point);
}

single_node<tin_point>& ins_by_ang(link_node<single_list<tin_point>, tin_point>& link,
                                   tin_point& point) {
    const double angle = direction_angle(*link.data, point);
    single_node<tin_point>* previous = nullptr;
    // With directions 1, 2, 2, 3 and a new 2, `previous` ends at the second 2. It stays null when
    // every entry is greater, and the point then belongs at the front.
    for (auto* node = link.inner.head; node; node = node->next)
        if (direction_angle(*link.data, *node->data) <= angle) previous = node;
    const out_of_memory_message no_room = no_room_behind(link.inner, previous);
    return ins_node(link.inner, previous, point);
}

} // namespace qor
