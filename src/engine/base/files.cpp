#include "engine/base/files.h"

#include <fcntl.h>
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
    std::string bytes;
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
