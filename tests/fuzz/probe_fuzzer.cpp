// libFuzzer target: the probe must never crash, hang or read out of bounds,
// and must agree with the obvious window-by-window reading of the same bytes.
// The input's first 48 bytes are the header; the rest is placed where the
// scan looks, from offset 40960 on.
#include "Probe.h"
#include "ReferenceProbe.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string document(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 48));
    if (size > 48) {
        document.resize(40960, '\0');
        document.append(reinterpret_cast<const char*>(data) + 48, size - 48);
    }
    static const std::string path = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        return std::string(dir) + "/pagelore-fuzz-" + std::to_string(getpid()) + ".indd";
    }();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(document.data(), std::streamsize(document.size()));
    }
    const pagelore::InddFacts facts = pagelore::probe(path);
    const pagelore::InddFacts reference = referenceProbe(document);
    if (facts.releaseCode != reference.releaseCode || facts.scanState != reference.scanState
        || facts.versionText != reference.versionText || facts.edition != reference.edition) {
        std::fprintf(stderr, "probe and reference disagree\n");
        std::abort();
    }
    return 0;
}
