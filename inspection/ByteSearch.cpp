#include "ByteSearch.h"

#include <algorithm>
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
    return q + pattern.size() <= size && std::memcmp(data + q, pattern.data(), pattern.size()) == 0;
}

} // namespace

void findPatterns(const std::uint8_t* data, std::size_t size, std::size_t from,
    std::string_view prefix, std::string_view anchor, std::vector<std::size_t>& prefixHits,
    std::vector<std::size_t>& anchorHits)
{
    const std::size_t reach = std::max(prefix.size(), anchor.size()) - 1;
    const std::size_t pLastAt = prefix.size() - 1;
    const std::size_t aLastAt = anchor.size() - 1;
    const Block p0 = splat(std::uint8_t(prefix.front()));
    const Block pLast = splat(std::uint8_t(prefix.back()));
    const Block a0 = splat(std::uint8_t(anchor.front()));
    const Block aLast = splat(std::uint8_t(anchor.back()));

    auto confirm = [&](std::size_t q) {
        if (matchesAt(data, size, q, prefix))
            prefixHits.push_back(q);
        if (matchesAt(data, size, q, anchor))
            anchorHits.push_back(q);
    };

    std::size_t q = from;
    // Four blocks per round keep the loop's branch rare on ordinary data.
    while (q + 64 + reach <= size) {
        Block any = {};
        for (std::size_t k = 0; k < 64; k += 16) {
            const std::uint8_t* p = data + q + k;
            const Block first = load(p);
            any |= ((first == p0) & (load(p + pLastAt) == pLast))
                | ((first == a0) & (load(p + aLastAt) == aLast));
        }
        const Lanes lanes = reinterpret_cast<Lanes>(any);
        if ((lanes[0] | lanes[1]) != 0) {
            for (std::size_t k = 0; k < 64; ++k)
                confirm(q + k);
        }
        q += 64;
    }
    for (; q < size; ++q)
        confirm(q);
}

void findPatternsNaive(const std::uint8_t* data, std::size_t size, std::size_t from,
    std::string_view prefix, std::string_view anchor, std::vector<std::size_t>& prefixHits,
    std::vector<std::size_t>& anchorHits)
{
    for (std::size_t q = from; q < size; ++q) {
        if (matchesAt(data, size, q, prefix))
            prefixHits.push_back(q);
        if (matchesAt(data, size, q, anchor))
            anchorHits.push_back(q);
    }
}

} // namespace pagelore
