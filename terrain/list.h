#pragma once

// Counted linked lists. A list owns its nodes, which come from the record pools; a node refers to
// its data and never owns it. A range-for visits the data.

#include "platform/memory.h"
#include "terrain/pool.h"

#include <cstdint>
#include <utility>

namespace qor {

/// What the kinds of list share: `count` nodes from `head` to `tail`, which are null when empty.
template <class Node> struct counted_list {
    int count = 0;
    Node* head = nullptr;
    Node* tail = nullptr;

    counted_list() = default;
    counted_list(counted_list&& other) noexcept { swap(other); }
    counted_list& operator=(counted_list&& other) noexcept {
        counted_list{std::move(other)}.swap(*this);
        return *this;
    }
    ~counted_list() {
        while (head)
            delete_record(std::exchange(head, head->next));
    }

    void swap(counted_list& other) noexcept {
        std::swap(count, other.count);
        std::swap(head, other.head);
        std::swap(tail, other.tail);
    }

    struct iterator {
        Node* node;

        auto& operator*() const { return *node->data; }
        void operator++() { node = node->next; }
        bool operator==(const iterator&) const = default;
    };
    iterator begin() const { return {head}; }
    iterator end() const { return {nullptr}; }
};

/// The node `steps` further on; 0 gives the node itself.
template <class Node> Node* nth_node(Node* node, int steps) {
    for (; steps > 0; --steps)
        node = node->next;
    return node;
}

/// Hands the nodes of `source` over to `destination`, since only one list can own them.
template <class Node>
void copy_list_header(counted_list<Node>& destination, counted_list<Node>& source) {
    destination = std::move(source);
}

namespace detail {

/// Chains a node that has only `next` behind `previous`, or at the head.
template <class Node> Node& chain_after(counted_list<Node>& list, Node* previous, Node& node) {
    Node*& link = previous ? previous->next : list.head;
    node.next = std::exchange(link, &node);
    if (!node.next) list.tail = &node;
    ++list.count;
    return node;
}

/// Chains a node that has `next` and `prev` before `following`, or at the tail.
template <class Node> Node& chain_before(counted_list<Node>& list, Node* following, Node& node) {
    node.next = following;
    node.prev = std::exchange(following ? following->prev : list.tail, &node);
    (node.prev ? node.prev->next : list.head) = &node;
    ++list.count;
    return node;
}

} // namespace detail

// Single lists

template <class T> struct single_node {
    T* data = nullptr;
    single_node* next = nullptr;
    std::uint8_t flag = 0;
};
template <class T> using single_list = counted_list<single_node<T>>;

template <class T> single_list<T> new_list() {
    return {};
}

template <class T> single_list<T> new_list_header() {
    return {};
}

template <class T> single_node<T>& new_node(T& data, single_node<T>* next = nullptr) {
    return *new_record<record_kind::single_node>(single_node<T>{&data, next});
}

/// Inserts behind `previous`, or at the head when that is null.
template <class T>
single_node<T>& ins_node(single_list<T>& list, std::type_identity_t<single_node<T>>* previous,
                         T& data) {
    return detail::chain_after(list, previous, new_node(data));
}

/// Appends at the tail.
template <class T> single_node<T>& app_dbly(single_list<T>& list, T& data) {
    return ins_node(list, list.tail, data);
}

/// Removes the node behind `previous`, or the head when that is null.
template <class T>
void remove_next(single_list<T>& list, std::type_identity_t<single_node<T>>* previous) {
    single_node<T>*& link = previous ? previous->next : list.head;
    if (link == list.tail) list.tail = previous;
    delete_record(std::exchange(link, link->next));
    --list.count;
}

template <class T> void clear_single_list(single_list<T>& list) {
    list = {};
}

// Double lists

template <class T> struct double_node {
    T* data = nullptr;
    double_node* next = nullptr;
    double_node* prev = nullptr;
    std::uint8_t flag = 0;
};
template <class T> using double_list = counted_list<double_node<T>>;

template <class T> double_list<T> new_dlist() {
    return {};
}

template <class T>
double_node<T>& new_dnode(T& data, double_node<T>* prev = nullptr, double_node<T>* next = nullptr) {
    return *new_record<record_kind::double_node>(double_node<T>{&data, next, prev});
}

/// Inserts before `following`, or at the tail when that is null.
template <class T>
double_node<T>& ins_dbly(double_list<T>& list, std::type_identity_t<double_node<T>>* following,
                         T& data) {
    return detail::chain_before(list, following, new_dnode(data));
}

template <class T> double_node<T>& app_double(double_list<T>& list, T& data) {
    return ins_dbly(list, nullptr, data);
}

template <class Node> void remove_dnode(counted_list<Node>& list, Node& node) {
    (node.prev ? node.prev->next : list.head) = node.next;
    (node.next ? node.next->prev : list.tail) = node.prev;
    --list.count;
    delete_record(&node);
}

template <class T> void clear_list(double_list<T>& list) {
    list = {};
}

/// Takes the list, and so frees its nodes.
template <class T> void free_dlist(double_list<T>&& list) {
    clear_list(list);
}

// Lists of lists

/// A node that carries a whole list, and data of its own such as the centre of that list's points.
template <class List, class T> struct link_node {
    List inner;
    T* data = nullptr;
    link_node* next = nullptr;
    std::uint8_t flag = 0;
};
template <class List, class T> using link_list = counted_list<link_node<List, T>>;

template <class List, class T>
link_node<List, T>& new_link(List inner, T* data, link_node<List, T>* next = nullptr) {
    return *new_record<record_kind::link_node>(link_node<List, T>{std::move(inner), data, next});
}

template <class List, class T>
link_node<List, T>& append_link(link_list<List, T>& links, List inner,
                                std::type_identity_t<T>* data = nullptr) {
    return detail::chain_after(links, links.tail, new_link(std::move(inner), data));
}

/// Appends a link with an empty list.
template <class List, class T>
link_node<List, T>& create_link(link_list<List, T>& links,
                                std::type_identity_t<T>* data = nullptr) {
    const out_of_memory_message no_room{"Unable to create new link"};
    return append_link(links, List{}, data);
}

template <class List, class T> link_node<List, T>* nth_link(link_node<List, T>* link, int steps) {
    return nth_node(link, steps);
}

/// Frees the links, and with them whatever lists they still own.
template <class List, class T> void free_links(link_list<List, T>& links) {
    links = {};
}

template <class List, class T> void free_list_of_lists(link_list<List, T>& links) {
    free_links(links);
}

/// `count` links with empty lists.
template <class List, class T> link_list<List, T> new_node_pool(int count) {
    const out_of_memory_message no_room{"\n FATAL ERROR: insufficient free memory for mesh",
                                        abort_program};
    link_list<List, T> links;
    while (links.count < count)
        append_link(links, List{});
    return links;
}

} // namespace qor
