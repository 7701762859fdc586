// The game's text tokens and the colour tags that they become, as a label lays them out in lines.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/string_format.h"
#include "engine/canvas/text.h"
#include "engine/canvas/text/text_block.h"
#include "fuzz/fuzz_engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    StartFuzzEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string replaced = CStringFormat::GetStringAfterReplace(text);
    (void)CStringFormat::GetStringChangeColorOnBlackPanel(replaced);
    (void)engine::StripMarkup(replaced);
    (void)engine::TextBlock::Parse(text, false);
    engine::TextBlock block(replaced);
    block.Flow(size % 2 == 0 ? 3.5f : 0.5f);
    for (std::size_t line = 0; line < block.Lines().size(); ++line) (void)block.LineText(line);
    return 0;
}
