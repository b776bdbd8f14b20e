#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pagelore {

// Appends to `hits` every offset q >= from at which `pattern` lies wholly
// inside data[0, size), in increasing order. Positions are screened on the
// pattern's first and last byte with vector compares, and only the rare
// survivors are compared in full. The pattern must be 2 to 16 bytes.
void findPattern(const std::uint8_t* data, std::size_t size, std::size_t from,
                 std::string_view pattern, std::vector<std::size_t>& hits);

// The same, done naively; the reference the fast search is tested against.
void findPatternNaive(const std::uint8_t* data, std::size_t size, std::size_t from,
                      std::string_view pattern, std::vector<std::size_t>& hits);

} // namespace pagelore
