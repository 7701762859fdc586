/*
 * Runs the packer on three folders and prints the faults; it exits with 0 when there are none, 1
 * on faults or an exception, and 2 on a wrong number of arguments.
 */
#include <fmt/format.h>

#include "pack/packer.h"

int main(int argc, char** argv) try {
    if (argc != 4) {
        fmt::print(stderr, "Usage: shelter_pack CONTENT_FOLDER OUTPUT_FOLDER CACHE_FOLDER\n");
        return 2;
    }
    const pack::PackReport report = pack::PackContent({argv[1], argv[2], argv[3]});
    for (const std::string& fault : report.faults) fmt::print(stderr, "{}\n", fault);
    return report.faults.empty() ? 0 : 1;
} catch (const std::exception& error) {
    fmt::print(stderr, "shelter_pack: {}\n", error.what());
    return 1;
}
