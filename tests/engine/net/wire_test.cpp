/*
 * Checks the wire format from the single value up to the whole packet. Values go into a WireWriter
 * and its bytes into a WireReader, while messages go into a PacketWriter and its packets into
 * DecodePacket. Hand-made byte lists then show what each reading side refuses. Failure is a
 * lasting state in the writer and the reader: the first error text stays, and later calls add or
 * read nothing. Error texts are matched by fragment, so rewording one in the engine can fail a
 * test here.
 */
#include "engine/net/wire.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "engine/net/messages.h"
#include "support/log_watch.h"

namespace {

using namespace engine;
using testing::HasSubstr;

/// A record as a networked component would send it: an index, a flag and a place.
struct Sighting {
    std::int32_t nIndex = 0;
    bool bActive = false;
    Vec2 v2Pos;

    // The same list of fields serves writing and reading, so this order is the order on the wire.
    template <class Visit>
    void WireFields(Visit& visit) {
        visit(nIndex);
        visit(bActive);
        visit(v2Pos);
    }
    bool operator==(const Sighting&) const = default;
};

// Needs a T that can be default-constructed. The AtEnd check catches a reader that takes fewer
// bytes than the writer put, which equal values alone would not show.
template <class T>
T RoundTrip(const T& value) {
    WireWriter writer;
    writer.Put(value);
    EXPECT_FALSE(writer.Failed()) << writer.Error();
    WireReader reader(writer.Data());
    T read{};
    EXPECT_TRUE(reader.Get(read)) << reader.Error();
    EXPECT_TRUE(reader.AtEnd());
    return read;
}

TEST(Wire, CarriesEveryKindOfValueAsItWas) {
    EXPECT_EQ(RoundTrip<std::int32_t>(-7), -7);
    EXPECT_EQ(RoundTrip<std::uint32_t>(0xFFFF'FFF0u), 0xFFFF'FFF0u);
    // The low 32 bits of this number are all zero, so a path that cut it to an int32 would return
    // 0.
    EXPECT_EQ(RoundTrip<std::int64_t>(-(std::int64_t{1} << 40)), -(std::int64_t{1} << 40));
    EXPECT_EQ(RoundTrip<std::uint64_t>(~std::uint64_t{0}), ~std::uint64_t{0});
    EXPECT_EQ(RoundTrip(0.1f), 0.1f);
    EXPECT_EQ(RoundTrip(true), true);
    // The two Chinese characters take three bytes each, so this text has 10 characters but 14
    // bytes, and a length counted in characters would cut it.
    EXPECT_EQ(RoundTrip<std::string>("木屋 shelter"), "木屋 shelter");
    EXPECT_EQ(RoundTrip(Vec3(1, -2, 3.5f)), Vec3(1, -2, 3.5f));
    const std::vector<Sighting> sightings{{0, true, {1, 2}}, {3, false, {-4, 5}}};
    EXPECT_EQ(RoundTrip(sightings), sightings);
    // No array and an empty array are different values and must not merge on the way.
    EXPECT_EQ(RoundTrip(std::optional<std::vector<int>>()), std::nullopt);
    EXPECT_EQ(RoundTrip(std::optional<std::vector<int>>(std::vector<int>{})), std::vector<int>{});
}

TEST(Wire, WritesLittleEndianWithAnInt32CountAndMinusOneForNoArray) {
    WireWriter writer;
    writer.Put(std::int32_t{0x01020304});
    writer.Put(std::optional<std::vector<bool>>());
    writer.Put(std::vector<bool>{true});
    // The int32 has its low byte first, the missing array is the count -1 as four 0xFF bytes, and
    // the last array is the count 1 followed by one byte for its bool.
    EXPECT_EQ(writer.Data(), (std::vector<std::uint8_t>{4, 3, 2, 1, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 1}));
}

TEST(Wire, ReadsMinusOneAsAnEmptyPlainArray) {
    const std::vector<std::uint8_t> none{0xFF, 0xFF, 0xFF, 0xFF};
    WireReader reader(none);
    // Starts with an item, so the test also shows that reading clears what the vector held before.
    std::vector<int> items{1};
    EXPECT_TRUE(reader.Get(items));
    EXPECT_TRUE(items.empty());
}

TEST(Wire, WriterRefusesWhatCannotTravel) {
    struct Case {
        const char* what;
        std::function<void(WireWriter&)> write;
    };
    // The text and the array are each one over their limit, and the Vec2 has a sound x, so the
    // check must get as far as y.
    const Case cases[] = {
        {"not finite", [](WireWriter& w) { w.Put(std::numeric_limits<float>::quiet_NaN()); }},
        {"not finite", [](WireWriter& w) { w.Put(Vec2(1, std::numeric_limits<float>::infinity())); }},
        {"more than", [](WireWriter& w) { w.Put(std::string(kMostTextBytes + 1, 'a')); }},
        {"more than", [](WireWriter& w) { w.Put(std::vector<bool>(kMostArrayItems + 1)); }},
    };
    for (const Case& fault : cases) {
        WireWriter writer;
        // The 7 is sound and comes before the fault, the 8 after it. Neither may remain, so a
        // failure has to drop earlier bytes as well as refuse later ones.
        writer.Put(7);
        fault.write(writer);
        writer.Put(8);
        EXPECT_TRUE(writer.Failed());
        EXPECT_THAT(writer.Error(), HasSubstr(fault.what));
        EXPECT_TRUE(writer.Data().empty()) << "a failed writer keeps nothing";
    }
}

// Takes ints so that numbers and characters can stand in one list. Each value keeps its low eight
// bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> bytes;
    for (const int value : values) bytes.push_back(static_cast<std::uint8_t>(value));
    return bytes;
}

TEST(Wire, ReaderFailsForGoodOnAnythingUnsound) {
    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
        std::function<void(WireReader&)> read;
    };
    const auto text = [](WireReader& r) { r.Text(); };
    const auto count = [](WireReader& r) { r.Count(); };
    // Counts are little-endian: 0x01, 0x40 is 0x4001 or 16385, and 0x01, 0x10 is 0x1001 or 4097,
    // each one over its limit. An array count may be -1 but not -2, while a text may not even be
    // -1. The Vector2 case holds only x, so "not finite" shows that x is judged before y is
    // missed. The bad UTF-8 is an overlong zero and a lone surrogate.
    const Case cases[] = {
        {"truncated", Bytes({1, 2, 3}), [](WireReader& r) { r.Int32(); }},
        {"a bool of 2", Bytes({2}), [](WireReader& r) { r.Bool(); }},
        {"not finite", Bytes({0, 0, 0xC0, 0x7F}), [](WireReader& r) { r.Float(); }},
        {"not finite", Bytes({0, 0, 0x80, 0x7F}), [](WireReader& r) { r.Vector2(); }},
        {"a text of -1 bytes", Bytes({0xFF, 0xFF, 0xFF, 0xFF}), text},
        {"a text of 16385 bytes", Bytes({0x01, 0x40, 0, 0}), text},
        {"truncated", Bytes({5, 0, 0, 0, 'a', 'b'}), text},
        {"not UTF-8", Bytes({2, 0, 0, 0, 0xC0, 0x80}), text},
        {"not UTF-8", Bytes({3, 0, 0, 0, 0xED, 0xA0, 0x80}), text},
        {"an array of -2 items", Bytes({0xFE, 0xFF, 0xFF, 0xFF}), count},
        {"an array of 4097 items", Bytes({0x01, 0x10, 0, 0}), count},
        {"truncated", Bytes({3, 0, 0, 0, 1, 0}),
         [](WireReader& r) {
             // The count promises three items but two bytes follow, so the items already read must
             // be dropped too.
             std::vector<bool> flags;
             r.Get(flags);
             EXPECT_TRUE(flags.empty()) << "a failed array keeps nothing";
         }},
    };
    for (const Case& fault : cases) {
        WireReader reader(fault.bytes);
        fault.read(reader);
        EXPECT_TRUE(reader.Failed()) << fault.why;
        EXPECT_THAT(reader.Error(), HasSubstr(fault.why));
        // This extra read could run past the end and report "truncated", so the check after it
        // proves that the first reason is not overwritten.
        EXPECT_EQ(reader.Int32(), 0) << "a failed reader reads nothing more";
        EXPECT_THAT(reader.Error(), HasSubstr(fault.why)) << "the first reason stays";
    }
}

TEST(Packets, SplitIntoMessagesAndRefuseWhatIsCutOrForeign) {
    PacketWriter writer;
    writer.Add(MessageKind::Ready, {});
    const std::vector<std::uint8_t> body{9, 8, 7};
    writer.Add(MessageKind::Command, body);
    const std::vector<std::uint8_t> packet = writer.Take().at(0);

    const DecodedPacket whole = DecodePacket(packet);
    ASSERT_TRUE(whole.error.empty()) << whole.error;
    // An ASSERT, because the lines below index the second message.
    ASSERT_EQ(whole.messages.size(), 2u);
    EXPECT_EQ(whole.messages[1].kind, MessageKind::Command);
    EXPECT_EQ(std::vector(whole.messages[1].body.begin(), whole.messages[1].body.end()), body);

    struct Case {
        const char* why;
        std::vector<std::uint8_t> bytes;
    };
    // Each broken packet is the sound one with a single change. Byte 4 belongs to the first
    // message's kind and byte 8 to its length, which was zero because Ready has no body.
    std::vector<std::uint8_t> unknownKind = packet;
    unknownKind[4] = 77;
    std::vector<std::uint8_t> hugeLength = packet;
    hugeLength[8] = 0x7F;
    // Seven bytes end inside the first message's header, and dropping the last byte cuts the
    // three-byte Command body. In that last case the Ready message before it is whole, yet it must
    // not be handed out either.
    const Case cases[] = {
        {"not one of ours", Bytes({'S', 'H', 'N', 2})},
        {"not one of ours", Bytes({'S'})},
        {"unknown kind 77", unknownKind},
        {"a message of", hugeLength},
        {"cut short in a message header", std::vector(packet.begin(), packet.begin() + 7)},
        {"cut short in a message", std::vector(packet.begin(), packet.end() - 1)},
        {"a packet of", std::vector<std::uint8_t>(kMostPacketBytes + 1)},
    };
    for (const Case& fault : cases) {
        const DecodedPacket decoded = DecodePacket(fault.bytes);
        EXPECT_THAT(decoded.error, HasSubstr(fault.why));
        EXPECT_TRUE(decoded.messages.empty()) << "no message of a broken packet is used";
    }
}

TEST(Packets, BatchAFramesMessagesAndStartANewPacketWhenOneIsFull) {
    PacketWriter writer;
    const std::vector<std::uint8_t> body(kMostMessageBytes);
    for (int i = 0; i < 5; ++i) writer.Add(MessageKind::Rpc, body);
    const auto packets = writer.Take();
    // A message is not split over packets: three of the largest bodies fit in one, and the fourth
    // opens the next, so five become 3 and 2.
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(DecodePacket(packets[0]).messages.size(), 3u);
    EXPECT_EQ(DecodePacket(packets[1]).messages.size(), 2u);
    EXPECT_TRUE(writer.IsEmpty());

    // Small messages fill a packet up to the most that a reader takes.
    for (int i = 0; i <= kMostMessagesPerPacket; ++i) writer.Add(MessageKind::Ready, {});
    // The loop adds one message more than a packet may hold, so the last one travels alone.
    const auto many = writer.Take();
    ASSERT_EQ(many.size(), 2u);
    EXPECT_EQ(DecodePacket(many[0]).messages.size(), static_cast<std::size_t>(kMostMessagesPerPacket));
    EXPECT_EQ(DecodePacket(many[1]).messages.size(), 1u);
}

TEST(Packets, TheWriterAndTheReaderHoldToOneLimitOfAMessage) {
    PacketWriter writer;
    // Exactly the limit is still allowed, and the Ready after it shows that decoding finds the
    // next header behind so large a body.
    writer.Add(MessageKind::Command, std::vector<std::uint8_t>(kMostMessageBytes));
    writer.Add(MessageKind::Ready, {});
    const DecodedPacket atLimit = DecodePacket(writer.Take().at(0));
    ASSERT_TRUE(atLimit.error.empty()) << atLimit.error;
    ASSERT_EQ(atLimit.messages.size(), 2u);
    EXPECT_EQ(atLimit.messages[0].body.size(), static_cast<std::size_t>(kMostMessageBytes));

    // One byte over stays with its writer, and the frame's other messages travel without it.
    ExpectErrorLine("a command message of 65537 bytes");
    ExpectErrorLine("a sync message of 65537 bytes");
    writer.Add(MessageKind::Command, std::vector<std::uint8_t>(kMostMessageBytes + 1));
    // The size of this body is known only once the function has run, so the limit must be checked
    // there as well as in Add.
    writer.AddLater(MessageKind::Sync, [] { return std::vector<std::uint8_t>(kMostMessageBytes + 1); });
    writer.Add(MessageKind::Ready, {});
    const DecodedPacket over = DecodePacket(writer.Take().at(0));
    ASSERT_TRUE(over.error.empty()) << over.error;
    ASSERT_EQ(over.messages.size(), 1u);
    EXPECT_EQ(over.messages[0].kind, MessageKind::Ready);
}

TEST(Packets, NamesThatArriveArePlainKeysAndNeverPaths) {
    // A single slash between two parts is allowed; it is not what makes a name a path.
    for (const char* name : {"lantern.prefab", "lan/Room", "scene_bihusuo"}) EXPECT_TRUE(IsPlainName(name)) << name;
    // Refused are the empty name, a leading or trailing slash, an empty part, a ".." part, a
    // backslash and a control character.
    for (const char* name : {"", "/etc/passwd", "../saves", "a/../../b", "a\\b", "room\n", "a//b", "lan/"}) {
        EXPECT_FALSE(IsPlainName(name)) << name;
    }
}

}  // namespace
