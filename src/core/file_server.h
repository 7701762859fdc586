#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace BaseCore {

/// The framework's file service, created and released with the framework.
class IFileServer {
public:
    virtual ~IFileServer() = default;

    /// Called as the framework starts and ends; this service has nothing to open, so Create always succeeds.
    virtual bool Create() = 0;
    virtual void Release() = 0;
};

/// The framework's file service. Files are read through loaders, so it holds nothing.
class CFileServer final : public IFileServer {
public:
    bool Create() override { return true; }
    void Release() override {}
};

/// Reads one whole file, unscrambling it if it is scrambled.
class CFileLoader {
public:
    virtual ~CFileLoader() = default;

    /// Throws when the file cannot be read, or is scrambled and there is no key.
    virtual bool LoadFile(const std::filesystem::path& szFileName, std::string_view EncryptKey = {});
    const std::string& GetStream() const { return m_byStream; }

protected:
    std::string m_byStream;
};

/// Reads one plain text file in UTF-8 or code page 936.
class CTextLoader final : public CFileLoader {
public:
    /// False on any failure, which leaves the content as it was. The key is not used.
    bool LoadFile(const std::filesystem::path& szFileName, std::string_view EncryptKey = {}) override;
    /// UTF-8. A byte-order mark stays in it.
    const std::string& GetContent() const { return m_szContent; }

    /// Judges by the shape of the bytes alone. Throws when they end inside a character.
    static bool IsUTF8Bytes(std::string_view data);

private:
    std::string m_szContent;
};

}  // namespace BaseCore
