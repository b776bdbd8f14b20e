// Writes one small synthetic document per release into a folder, so that the
// program can be tried without any InDesign files at hand.
#include "InddBuilder.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

using pagelore::fixtures::InddBuilder;
using pagelore::fixtures::kTypicalRecordAt;

namespace {

// One sample's file name, release code, minor code, byte order, version text and platform byte, in
// the order InddBuilder's constructor and recordAt take them.
struct Sample {
    std::string name;
    int code;
    int minor;
    bool bigEndian;
    std::string version;
    std::uint8_t platform;
};

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument, the output folder; otherwise the usage line and exit code 2.
    if (argc != 2) {
        std::cerr << "usage: make_samples FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // Creates the folder and any missing parents; an existing folder is accepted.
    std::filesystem::create_directories(folder);
    // Release codes 3 through 21, with code 7 twice (minor 0 and 5). Then one file with platform
    // byte 1, one big-endian file, and one with release code 22.
    const std::vector<Sample> samples = {
        {"03-cs.indd", 3, 0, false, "3.0.1.123", 0},
        {"04-cs2.indd", 4, 0, false, "4.0.5.688", 0},
        {"05-cs3.indd", 5, 0, false, "5.0.4.682", 0},
        {"06-cs4.indd", 6, 0, false, "6.0.6.622", 0},
        {"07-cs5.indd", 7, 0, false, "7.0.4.553", 0},
        {"07-cs5.5.indd", 7, 5, false, "7.5.3.301", 0},
        {"08-cs6.indd", 8, 0, false, "8.1.0.420", 0},
        {"09-cc.indd", 9, 0, false, "9.2.2.123", 0},
        {"10-cc2014.indd", 10, 0, false, "10.2.0.69", 0},
        {"11-cc2015.indd", 11, 0, false, "11.4.1.102", 0},
        {"12-cc2017.indd", 12, 0, false, "12.1.0.56", 0},
        {"13-cc2018.indd", 13, 0, false, "13.1.0.76", 0},
        {"14-cc2019.indd", 14, 0, false, "14.0.3.433", 0},
        {"15-2020.indd", 15, 1, false, "15.1.3.302", 0},
        {"16-2021.indd", 16, 4, false, "16.4.3.166", 0},
        {"17-2022.indd", 17, 4, false, "17.4.0.51", 0},
        {"18-2023.indd", 18, 5, false, "18.5.0.57", 0},
        {"19-2024.indd", 19, 0, false, "19.0.1.205", 0},
        {"20-2025.indd", 20, 0, false, "20.0.0.95", 0},
        {"21-2026.indd", 21, 0, false, "21.0.0.209", 0},
        {"windows-cs6.indd", 8, 0, false, "8.0.0.370", 1},
        {"bigendian-cs2.indd", 4, 0, true, "4.0.2.123", 0},
        {"unknown-release-22.indd", 22, 0, false, "22.0.0.1", 0},
    };
    for (const Sample& s : samples) {
        InddBuilder doc(s.code, s.minor, s.bigEndian);
        // With kTypicalRecordAt at 53900, the anchor lands at 52700 and the file is 65900 bytes
        // long, so the record sits well inside the file.
        doc.anchorAt(kTypicalRecordAt - 1200)
            .recordAt(kTypicalRecordAt, s.version, s.platform)
            .size(kTypicalRecordAt + 12000);
        // writeTo throws when the file cannot be written, which ends the program.
        doc.writeTo(folder / s.name);
    }
    return 0;
}
