// The member types that let the containers' pointer iterators work with the standard algorithms.
#pragma once

#include <cstddef>
#include <iterator>

template <typename T>
struct PointerIteratorTypes {
    using iterator_category = std::forward_iterator_tag;
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    using pointer = T**;
    using reference = T*;
};
