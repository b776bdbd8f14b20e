#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pagelore {

// Appends to `prefixHits` / `anchorHits` every offset q >= from at which the
// prefix / the anchor lies wholly inside data[0, size), in increasing order.
// One pass over the bytes for both patterns: each position is screened on
// the first and last byte of each pattern with vector compares, and only the
// rare survivors are compared in full. Both patterns must be 2 to 16 bytes.
void findPatterns(const std::uint8_t* data, std::size_t size, std::size_t from,
    std::string_view prefix, std::string_view anchor, std::vector<std::size_t>& prefixHits,
    std::vector<std::size_t>& anchorHits);

// The same, done naively; the reference the fast search is tested against.
void findPatternsNaive(const std::uint8_t* data, std::size_t size, std::size_t from,
    std::string_view prefix, std::string_view anchor, std::vector<std::size_t>& prefixHits,
    std::vector<std::size_t>& anchorHits);

} // namespace pagelore
