/*
 * Finds every occurrence of a short byte pattern, once with a vector screen and once naively as a
 * reference. The fast search tests 64 positions per round by comparing 16-byte blocks against the
 * pattern's first byte and, lastAt bytes further on, its last byte. A round with any candidate is
 * then checked position by position with matchesAt. The positions left over after the last full
 * round are checked the same way.
 */
#include "ByteSearch.h"

#include <cstring>

namespace pagelore {

namespace {

using Block = std::uint8_t __attribute__((vector_size(16)));
using Lanes = std::uint64_t __attribute__((vector_size(16)));

Block load(const std::uint8_t* p)
{
    Block b;
    std::memcpy(&b, p, sizeof b);
    return b;
}

Block splat(std::uint8_t v)
{
    Block b;
    for (int i = 0; i < 16; ++i)
        b[i] = v;
    return b;
}

bool matchesAt(const std::uint8_t* data, std::size_t size, std::size_t q, std::string_view pattern)
{
    // The bounds test comes first, so memcmp never reads past size.
    return q + pattern.size() <= size && std::memcmp(data + q, pattern.data(), pattern.size()) == 0;
}

} // namespace

void findPattern(const std::uint8_t* data, std::size_t size, std::size_t from,
                 std::string_view pattern, std::vector<std::size_t>& hits)
{
    const std::size_t lastAt = pattern.size() - 1;
    const Block first = splat(std::uint8_t(pattern.front()));
    const Block last = splat(std::uint8_t(pattern.back()));

    std::size_t q = from;
    // Four blocks per round keep the loop's branch rare on ordinary data.
    while (q + 64 + lastAt <= size) {
        Block any = {};
        for (std::size_t k = 0; k < 64; k += 16) {
            const std::uint8_t* p = data + q + k;
            any |= (load(p) == first) & (load(p + lastAt) == last);
        }
        const Lanes lanes = reinterpret_cast<Lanes>(any);
        // Vector compares set a lane to all ones on a match, so any nonzero bit in either half
        // marks a candidate somewhere in the round.
        if ((lanes[0] | lanes[1]) != 0) {
            for (std::size_t k = 0; k < 64; ++k)
                if (matchesAt(data, size, q + k, pattern))
                    hits.push_back(q + k);
        }
        q += 64;
    }
    for (; q < size; ++q)
        if (matchesAt(data, size, q, pattern))
            hits.push_back(q);
}

void findPatternNaive(const std::uint8_t* data, std::size_t size, std::size_t from,
                      std::string_view pattern, std::vector<std::size_t>& hits)
{
    for (std::size_t q = from; q < size; ++q)
        if (matchesAt(data, size, q, pattern))
            hits.push_back(q);
}

} // namespace pagelore
