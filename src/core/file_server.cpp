/*
 * Reads a file whole and unscrambles it; the text loader builds on that, testing the bytes for the
 * shape of UTF-8 and converting them from code page 936 when they fail the test.
 */
#include "core/file_server.h"

#include <iconv.h>

#include <bit>
#include <stdexcept>

#include "core/encrypt_helper.h"
#include "engine/base/files.h"
#include "engine/base/scope_exit.h"
#include "engine/base/strings.h"

namespace BaseCore {
namespace {

constexpr int kLongestCharacter = 6;

/// A byte that is no part of a character becomes "?".
std::string FromCodePage936(std::string szBytes) {
    const iconv_t converter = iconv_open("UTF-8", "CP936");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("code page 936 is not installed");
    const engine::ScopeExit close([&] { iconv_close(converter); });

    // One input byte gives at most three bytes of UTF-8; the unused tail is cut off below.
    std::string szText(szBytes.size() * 3, '\0');
    char* pIn = szBytes.data();
    char* pOut = szText.data();
    std::size_t nIn = szBytes.size();
    std::size_t nOut = szText.size();
    // iconv stops at a bad byte with the pointers and counts moved up to it, so each round resumes
    // there.
    while (iconv(converter, &pIn, &nIn, &pOut, &nOut) == static_cast<std::size_t>(-1) && nIn > 0 && nOut > 0) {
        ++pIn, --nIn;
        *pOut++ = '?', --nOut;
    }
    szText.resize(szText.size() - nOut);
    return szText;
}

}  // namespace

bool CFileLoader::LoadFile(const std::filesystem::path& szFileName, std::string_view EncryptKey) {
    const auto szBytes = engine::ReadFile(szFileName);
    if (!szBytes) throw std::runtime_error("cannot read " + szFileName.string());
    m_byStream = CEncryptHelper::Decode(*szBytes, EncryptKey);
    return true;
}

bool CTextLoader::LoadFile(const std::filesystem::path& szFileName, std::string_view) {
    try {
        // No key is passed on, so a scrambled file throws in Decode and ends as false.
        if (!CFileLoader::LoadFile(szFileName)) return false;
        const std::string szUtf8 = IsUTF8Bytes(m_byStream) ? m_byStream : FromCodePage936(m_byStream);
        m_szContent = engine::EncodeUtf8(engine::DecodeUtf8(szUtf8));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool CTextLoader::IsUTF8Bytes(std::string_view data) {
    int nToCome = 0;
    for (const unsigned char nByte : data) {
        const int nLeadingOnes = std::countl_one(nByte);
        const bool bContinues = nLeadingOnes == 1;
        // The bytes C4 E3 fail here: C4 has two leading ones and awaits one more byte, but E3,
        // with three, is no continuation.
        if (bContinues != (nToCome > 0) || nLeadingOnes > kLongestCharacter) return false;
        if (bContinues) {
            --nToCome;
        } else if (nLeadingOnes > 0) {
            nToCome = nLeadingOnes - 1;
        }
    }
    // LoadFile catches this, so such a text is not tried as code page 936.
    if (nToCome > 0) throw std::runtime_error("非预期的byte格式");
    return true;
}

}  // namespace BaseCore
