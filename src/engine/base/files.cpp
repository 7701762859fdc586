#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "engine/base/globals.h"

namespace engine {
namespace {

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::filesystem::path& file, const char* mode) {
    return {std::fopen(file.c_str(), mode), &std::fclose};
}

bool WriteAndSync(const std::filesystem::path& file, std::string_view bytes) {
    const File out = Open(file, "wb");
    if (!out) return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), bytes.size(), 1, out.get()) == 1;
    return written && std::fflush(out.get()) == 0 && fsync(fileno(out.get())) == 0;
}

}  // namespace

const std::filesystem::path& DataFolder() {
    return Global<Folders>().data;
}

const std::filesystem::path& ContentFolder() {
    return Global<Folders>().content;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    const File in = Open(file, "rb");
    if (!in) return std::nullopt;
    // Read into room for the whole file at once, rather than growing the text a block at a time; a file that grows
    // meanwhile, or has no size, such as a pipe, is read on to its end all the same.
    std::string bytes;
    struct stat status{};
    if (fstat(fileno(in.get()), &status) == 0 && S_ISREG(status.st_mode)) {
        bytes.resize(static_cast<std::size_t>(status.st_size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in.get()));
        if (std::ferror(in.get())) return std::nullopt;
    }
    char block[1 << 16];
    while (!std::feof(in.get())) {
        bytes.append(block, std::fread(block, 1, sizeof block, in.get()));
        if (std::ferror(in.get())) return std::nullopt;
    }
    return bytes;
}

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path next = file.string() + ".new";
    if (WriteAndSync(next, bytes) && std::rename(next.c_str(), file.c_str()) == 0) return true;
    std::remove(next.c_str());
    return false;
}

}  // namespace engine
