// Writes benchmark inputs: one big document without anchor or record (the
// case that is read whole, twice over in the original design), or a folder of
// real-sized documents.
//   make_corpus big FILE MEBIBYTES
//   make_corpus folder DIR COUNT
#include "InddBuilder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

using pagelore::fixtures::InddBuilder;

namespace {

// Incompressible-looking filler, like the image data that fills big documents.
struct Noise {
    std::uint64_t state;
    std::uint64_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    void fill(std::string& bytes, std::size_t from)
    {
        for (std::size_t i = from; i + 8 <= bytes.size(); i += 8) {
            const std::uint64_t v = next();
            bytes.replace(i, 8, reinterpret_cast<const char*>(&v), 8);
        }
    }
};

int usage()
{
    std::cerr << "usage: make_corpus big FILE MEBIBYTES | make_corpus folder DIR COUNT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return usage();
    const std::string mode = argv[1];
    Noise noise {0x9E3779B97F4A7C15ull};
    if (mode == "big") {
        const std::size_t total = std::size_t(std::atoll(argv[3])) << 20;
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        InddBuilder head(16, 4);
        std::string block = head.size(1 << 20).bytes();
        noise.fill(block, 48);
        for (std::size_t written = 0; written < total; written += block.size()) {
            out.write(block.data(), std::streamsize(block.size()));
            noise.fill(block, 0);
        }
        return out ? 0 : 1;
    }
    if (mode == "folder") {
        const std::filesystem::path dir = argv[2];
        std::filesystem::create_directories(dir);
        const int count = std::atoi(argv[3]);
        for (int i = 0; i < count; ++i) {
            const std::size_t size = 100'000 + std::size_t(noise.next() % 4'900'000);
            InddBuilder doc(17, 4);
            std::string bytes = doc.size(size).bytes();
            noise.fill(bytes, 48);
            InddBuilder filled = InddBuilder::raw(bytes);
            // One in five has no anchor text, so only reading it whole finds its record.
            if (i % 5 != 0) {
                filled.bytesAt(50000, std::string("\x0D\x4E\x0E\x66\x6A\x30\xE6\x30", 8));
            }
            const std::string record = "\x09@17.4.0.51";
            filled.bytesAt(53900 - 14, std::string(1, '\0')).bytesAt(53900 - 1, record);
            filled.writeTo(dir / ("doc-" + std::to_string(i) + ".indd"));
        }
        return 0;
    }
    return usage();
}
