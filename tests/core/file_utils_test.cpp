/*
 * Checks the file helpers: the byte scrambler for saves and resources, MD5 digests, and zip
 * archives. Scrambling puts a marker in front and combines the bytes with a repeating key by XOR,
 * so Decode undoes Encrypt with the same key. The zip tests pack and unpack in temporary folders,
 * and one builds its archive with libzip directly to get entry names that point outside.
 */
#include <zip.h>

#include "core/encrypt_helper.h"
#include "core/md5_util.h"
#include "core/zip_util.h"
#include "engine/base/preferences.h"
#include "support/engine_test.h"

namespace fs = std::filesystem;

namespace {

using Scrambler = EngineTest;

TEST_F(Scrambler, MarksTheBytesAndRepeatsTheKey) {
    // With the key bytes 1 and 2 in turn, 'a' (0x61) becomes 0x60 and 'b' (0x62) becomes 0x60 as
    // well. The marker also shows what is already scrambled: marked text passes through Encrypt
    // unchanged, and text without the whole marker passes through Decode.
    EXPECT_EQ(CEncryptHelper::Encrypt("abcde", "\x01\x02"), "%$@3^``bfd");
    EXPECT_EQ(CEncryptHelper::Decode("%$@3^``bfd", "\x01\x02"), "abcde");
    EXPECT_EQ(CEncryptHelper::Encrypt("", "k"), "%$@3^");
    EXPECT_EQ(CEncryptHelper::Encrypt("%$@3^abc", "k"), "%$@3^abc");
    EXPECT_EQ(CEncryptHelper::Decode("%$@3", "k"), "%$@3");
    EXPECT_THROW(CEncryptHelper::Decode("%$@3^abc", ""), std::invalid_argument);
}

// A save runs to many thousands of bytes: the key keeps its place across the whole of them, whatever its length.
TEST_F(Scrambler, KeepsTheKeysPlaceOverLongBytes) {
    for (const std::string_view szKey : {"k", "h3arth&moss#9-lamp~q", "seven!!"}) {
        // The sizes lie on both sides of 4096. The key of seven bytes stands at its second byte
        // there, so starting it afresh at such a boundary would give other bytes. The wanted text
        // is built one byte at a time as the plain rule to compare with.
        for (const std::size_t nSize : {4095u, 4096u, 4097u, 30001u}) {
            std::string szPlain(nSize, '\0');
            for (std::size_t i = 0; i < nSize; ++i) szPlain[i] = static_cast<char>(i * 31 % 251);
            std::string szWanted = "%$@3^";
            for (std::size_t i = 0; i < nSize; ++i) szWanted += static_cast<char>(szPlain[i] ^ szKey[i % szKey.size()]);

            const std::string szScrambled = CEncryptHelper::Encrypt(szPlain, szKey);
            EXPECT_EQ(szScrambled, szWanted) << szKey << " " << nSize;
            EXPECT_EQ(CEncryptHelper::Decode(szScrambled, szKey), szPlain) << szKey << " " << nSize;
        }
    }
}

TEST_F(Scrambler, KeysAreSettingsWhoseDefaultsExistingFilesDependOn) {
    EXPECT_EQ(CEncryptHelper::ENCRYPT_HEAD_DB(), "h3arth&moss#9-lamp~q");
    EXPECT_EQ(CEncryptHelper::ENCRYPT_HEAD_ASSETBUNDLE(), "cr8te!rope_4+tar:pin/z");

    dataFolder.Write("settings.ini", "key.save = mine\nkey.resources = theirs\n");
    // The settings are changed on disk, and the engine is started again to read them.
    Restart();
    EXPECT_EQ(CEncryptHelper::ENCRYPT_HEAD_DB(), "mine");
    EXPECT_EQ(CEncryptHelper::ENCRYPT_HEAD_ASSETBUNDLE(), "theirs");
}

TEST(Digest, IsLowercaseHexOfTextsListsAndFiles) {
    const TempFolder folder;
    EXPECT_EQ(CMD5Util::MD5("a"), "0cc175b9c0f1b6a831c399e269772661");
    // This is the digest of "abc": the texts of a list are joined with nothing between them.
    EXPECT_EQ(CMD5Util::MD5(std::vector<std::string>{"ab", "c"}), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CMD5Util::GetMD5FromFile(folder.Write("empty", "")), "d41d8cd98f00b204e9800998ecf8427e");
    // A missing file gives no digest, which keeps it apart from an empty one.
    EXPECT_EQ(CMD5Util::GetMD5FromFile(folder.Path() / "missing"), "");
}

TEST(Zip, PacksTheFilesThatExistFlatAndUnderThePassword) {
    const TempFolder folder;
    const fs::path zip = folder.Path() / "zip", out = folder.Path() / "out", missing = folder.Path() / "missing";
    const std::string szLong(5000, 'x');
    // With no file to pack it throws and leaves no archive behind.
    EXPECT_THROW(CZipUtil::Zip({missing}, zip), std::runtime_error);
    EXPECT_FALSE(fs::exists(zip));

    // The missing file is passed over and the other is stored without its folder. Spaces around
    // the password are dropped, since "secret" opens the archive below.
    CZipUtil::Zip({folder.Write("deep/存档", szLong), missing}, zip, " secret ");
    const std::string bytes = engine::ReadFile(zip).value();
    EXPECT_THROW(CZipUtil::UnZip(bytes, out, "wrong"), std::runtime_error);
    // Without the password it is refused; under the sanitizers, also without a leak.
    EXPECT_THROW(CZipUtil::UnZip(bytes, out), std::runtime_error);
    EXPECT_THROW(CZipUtil::UnZip(bytes.substr(0, 40), out, "secret"), std::runtime_error);

    // An older file of the same name is replaced.
    folder.Write("out/存档", "old");
    CZipUtil::UnZip(bytes, out, "secret", false);
    EXPECT_EQ(engine::ReadFile(out / "存档"), szLong);
}

TEST(Zip, UnpacksNothingOutsideItsFolder) {
    const TempFolder folder;
    const fs::path zip = folder.Path() / "zip";
    zip_t* pArchive = zip_open(zip.c_str(), ZIP_CREATE, nullptr);
    for (const std::string& szName :
         std::vector<std::string>{"a\\b.txt", "c/", "../up", "a\\..\\..\\up", folder.Path() / "up"}) {
        // The data is a literal that libzip must not free, hence the final 0 for the source. It is
        // read only when the archive is closed, so it has to live until then.
        zip_file_add(pArchive, szName.c_str(), zip_source_buffer(pArchive, "hi", 2, 0), 0);
    }
    ASSERT_EQ(zip_close(pArchive), 0);

    CZipUtil::UnZip(engine::ReadFile(zip).value(), folder.Path() / "out");

    EXPECT_EQ(engine::ReadFile(folder.Path() / "out/a/b.txt"), "hi");
    EXPECT_TRUE(fs::is_directory(folder.Path() / "out/c"));
    // "../up", its form with backslashes and the absolute path all aim at this one file, so a
    // single check covers them.
    EXPECT_FALSE(fs::exists(folder.Path() / "up"));
}

}  // namespace
