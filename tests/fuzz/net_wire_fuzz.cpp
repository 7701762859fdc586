// Reads the bytes as a string of wire values whose types the first bytes choose, and holds that whatever reads
// soundly writes back to the same bytes and reads again to the same values.

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/net/wire.h"

namespace {

using namespace engine;

// A record nested in a list, to test types that go over the wire through WireFields. A field left
// out of WireFields would keep its default in both readings and compare equal, so its loss would
// go unnoticed.
struct Sighting {
    std::int32_t nIndex = 0;
    bool bActive = false;
    Vec2 v2Pos;
    std::vector<std::string> listNames;

    template <class Visit>
    void WireFields(Visit& visit) {
        visit(nIndex);
        visit(bActive);
        visit(v2Pos);
        visit(listNames);
    }
    // The final comparison of items reaches this through the vector and the variant, so it has to
    // cover every field.
    bool operator==(const Sighting&) const = default;
};

using Item = std::variant<std::int32_t, std::uint32_t, std::int64_t, std::uint64_t, float, bool, std::string, Vec2,
                          Vec3, std::vector<Sighting>, std::optional<std::vector<std::string>>,
                          std::vector<std::vector<std::int32_t>>>;

// Picks the alternative at choice modulo 12, so 21 gives 9, the list of sightings. The cases
// follow the order of Item, and the default stands for index 11; a type added to Item without a
// case would come out as that last one.
Item Blank(std::uint8_t choice) {
    switch (choice % std::variant_size_v<Item>) {
        case 0: return std::int32_t{};
        case 1: return std::uint32_t{};
        case 2: return std::int64_t{};
        case 3: return std::uint64_t{};
        case 4: return float{};
        case 5: return bool{};
        case 6: return std::string{};
        case 7: return Vec2{};
        case 8: return Vec3{};
        case 9: return std::vector<Sighting>{};
        case 10: return std::optional<std::vector<std::string>>{};
        default: return std::vector<std::vector<std::int32_t>>{};
    }
}

// Reads one value per choice, in order. A failed read does not end the loop, so the result has as
// many items as choices, and they count only where sound is true.
std::vector<Item> ReadAll(const std::vector<std::uint8_t>& choices, std::span<const std::uint8_t> bytes, bool& sound) {
    WireReader reader(bytes);
    std::vector<Item> items;
    for (const std::uint8_t choice : choices) {
        Item item = Blank(choice);
        std::visit([&](auto& value) { reader.Get(value); }, item);
        items.push_back(std::move(item));
    }
    // Bytes left over make the input unsound too, as nothing would write them back.
    sound = !reader.Failed() && reader.AtEnd();
    if (reader.Failed() && reader.Error().empty()) std::abort();
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // One to eight values: a first byte of 10 gives 3, so bytes 1 to 3 choose the types and the
    // values start at byte 4.
    const std::size_t count = data[0] % 8 + 1;
    // Keeps the choices within the data and the subtraction below from wrapping round.
    if (size < 1 + count) return 0;
    const std::vector<std::uint8_t> choices(data + 1, data + 1 + count);
    const std::span<const std::uint8_t> bytes(data + 1 + count, size - 1 - count);

    bool sound = false;
    const std::vector<Item> items = ReadAll(choices, bytes, sound);
    if (!sound) return 0;

    WireWriter writer;
    for (const Item& item : items) std::visit([&](const auto& value) { writer.Put(value); }, item);
    if (writer.Failed()) std::abort();
    // Floats travel bit for bit, but -0 and 0 compare equal, so the values are compared rather than the bytes.
    bool again = false;
    const std::vector<Item> reread = ReadAll(choices, writer.Data(), again);
    if (!again || reread != items) std::abort();
    // With the values equal, another length means that the reader accepted a form that the writer
    // does not make.
    if (writer.Data().size() != bytes.size()) std::abort();
    return 0;
}
