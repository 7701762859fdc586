/*
 * Packs files into a zip on disk and unpacks one from memory, both through libzip. Open wraps
 * either kind of source in an owning handle that discards the archive, so an exception on the way
 * drops unsaved changes; Zip commits by closing the archive itself. Check turns libzip's failure
 * results into exceptions with the archive's own message. When unpacking, a name is normalised and
 * tested before anything is written for it.
 */
#include "core/zip_util.h"

#include <zip.h>

#include <ctime>
#include <fstream>

#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"

namespace fs = std::filesystem;

namespace {

constexpr int kDeflateLevel = 6;
constexpr std::size_t kChunkSize = 2048;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;
using Entry = std::unique_ptr<zip_file_t, decltype(&zip_fclose)>;

void Check(bool bSucc, zip_t* pArchive) {
    if (!bSucc) throw std::runtime_error(zip_strerror(pArchive));
}

/// `makeSource` says where the archive lies.
Archive Open(int nFlags, const std::function<zip_source_t*(zip_error_t*)>& makeSource) {
    zip_error_t error;
    zip_error_init(&error);
    // The text from zip_error_strerror belongs to this error object, so the guard may free it only
    // after the exception below has copied it.
    const engine::ScopeExit freeError([&] { zip_error_fini(&error); });
    zip_source_t* pSource = makeSource(&error);
    Archive pArchive(pSource ? zip_open_from_source(pSource, nFlags, &error) : nullptr, &zip_discard);
    if (pArchive) return pArchive;
    // A successful open takes the source over, but a failed one leaves it to be freed here.
    zip_source_free(pSource);
    throw std::runtime_error(zip_error_strerror(&error));
}

void AddFile(zip_t* pArchive, const fs::path& file, const std::string& szPassword) {
    zip_source_t* pSource = zip_source_file(pArchive, file.c_str(), 0, -1);
    Check(pSource, pArchive);
    // Only the bare file name is stored, so of two files with one name from different folders the
    // later replaces the earlier.
    const auto nIndex = zip_file_add(pArchive, file.filename().c_str(), pSource, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // The archive owns the source only once the add succeeds, so it must be freed before Check
    // throws.
    if (nIndex < 0) zip_source_free(pSource);
    Check(nIndex >= 0, pArchive);
    Check(zip_set_file_compression(pArchive, nIndex, ZIP_CM_DEFLATE, kDeflateLevel) == 0, pArchive);
    // The entry carries the time of packing, not the file's own.
    Check(zip_file_set_mtime(pArchive, nIndex, std::time(nullptr), 0) == 0, pArchive);
    if (szPassword.empty()) return;
    Check(zip_file_set_encryption(pArchive, nIndex, ZIP_EM_TRAD_PKWARE, szPassword.c_str()) == 0, pArchive);
}

fs::path WithForwardSlashes(std::string_view szPath) {
    return engine::ReplaceAll(szPath, "\\", "/");
}

bool StaysInside(const fs::path& name) {
    // A ".." part is refused wherever it stands, even in "a/../b", which would end up inside the
    // folder.
    return name.is_relative() && std::ranges::none_of(name, [](const fs::path& part) { return part == ".."; });
}

void Extract(zip_t* pArchive, zip_int64_t nIndex, const fs::path& file, bool bHasPassword) {
    // libzip leaks what it set up when it fails to open an entry that is locked with no password given, or that is
    // packed or locked in a way it does not know, so those are refused here.
    zip_stat_t stat;
    zip_stat_init(&stat);
    Check(zip_stat_index(pArchive, nIndex, 0, &stat) == 0, pArchive);
    // A field of the stat means something only when its bit is set in `valid`.
    const bool bLocked = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
    if (bLocked && (!bHasPassword || !zip_encryption_method_supported(stat.encryption_method, 0))) {
        throw std::runtime_error(file.filename().string() + " is locked in a way that cannot be opened");
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) {
        throw std::runtime_error(file.filename().string() + " is packed in a way that cannot be read");
    }
    const Entry pEntry(zip_fopen_index(pArchive, nIndex, 0), &zip_fclose);
    Check(pEntry != nullptr, pArchive);
    std::ofstream out;
    // Makes a failed open, write or close throw, as none of them is tested by hand.
    out.exceptions(std::ios::failbit | std::ios::badbit);
    out.open(file, std::ios::binary);
    char chunk[kChunkSize];
    // A read gives 0 at the end and -1 on failure, so a negative count enters the loop and is
    // thrown there.
    while (const zip_int64_t nRead = zip_fread(pEntry.get(), chunk, sizeof chunk)) {
        if (nRead < 0) throw std::runtime_error(zip_file_strerror(pEntry.get()));
        out.write(chunk, nRead);
    }
    // Closed explicitly because the destructor would swallow a failure to flush the last bytes.
    out.close();
}

}  // namespace

void CZipUtil::Zip(const std::vector<fs::path>& files, const fs::path& ZipedFileName, std::string_view Password) {
    auto listFile = files;
    // Filtering comes before the archive is opened, so with nothing left to pack an existing
    // target stays untouched.
    std::erase_if(listFile, [](const fs::path& file) { return !fs::is_regular_file(file); });
    if (listFile.empty()) throw std::runtime_error("未找到指定打包的文件");

    Archive pArchive = Open(ZIP_CREATE | ZIP_TRUNCATE, [&](zip_error_t* pError) {
        return zip_source_file_create(ZipedFileName.c_str(), 0, -1, pError);
    });
    for (const fs::path& file : listFile) AddFile(pArchive.get(), file, std::string(engine::Trim(Password)));
    // libzip reads the source files only now, so they must still exist. A failed close leaves the
    // archive open and still owned by the handle, which discards it as Check throws.
    Check(zip_close(pArchive.get()) == 0, pArchive.get());
    std::ignore = pArchive.release();  // Closing has freed it.
}

void CZipUtil::UnZip(std::string_view bytes, const fs::path& TargetDirectory, std::string_view Password, bool) {
    const fs::path folder = WithForwardSlashes(TargetDirectory.string());
    fs::create_directories(folder);
    const Archive pArchive = Open(ZIP_RDONLY, [&](zip_error_t* pError) {
        // The 0 tells libzip not to free the buffer, which stays the caller's and must last until
        // the unpacking ends.
        return zip_source_buffer_create(bytes.data(), bytes.size(), 0, pError);
    });
    if (!Password.empty()) zip_set_default_password(pArchive.get(), std::string(Password).c_str());

    for (zip_int64_t nIndex = 0; nIndex < zip_get_num_entries(pArchive.get(), 0); ++nIndex) {
        const char* szName = zip_get_name(pArchive.get(), nIndex, ZIP_FL_ENC_RAW);
        Check(szName, pArchive.get());
        // Converting first lets the test below see the ".." in a name written with backslashes,
        // also where a backslash is an ordinary character.
        const fs::path name = WithForwardSlashes(szName);
        if (!StaysInside(name)) continue;
        fs::create_directories(folder / name.parent_path());
        // A folder entry such as "a/" has no file name; its parent path is "a", so the line above
        // has already made it.
        if (name.has_filename()) Extract(pArchive.get(), nIndex, folder / name, !Password.empty());
    }
}
