#include "support/game/window_checks.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "ui/ui_view.h"

namespace {

std::map<eUIWnd, WindowSample::Opener>& Samples() {
    static std::map<eUIWnd, WindowSample::Opener> samples;
    return samples;
}

}  // namespace

void ExpectSoundInterface() {
    for (const engine::ShownGraphic& shown : engine::ShownGraphics()) {
        const auto* pText = dynamic_cast<const engine::Text*>(shown.graphic);
        if (pText && pText->Overflows())
            ADD_FAILURE() << pText->GetNode().Path() << " cannot hold: " << pText->GetText();
    }
    EXPECT_THAT(CUIView::MissedNodes(), testing::IsEmpty()) << "the code asks for parts that the templates lack";
}

WindowSample::WindowSample(eUIWnd eWnd, Opener open) {
    Samples()[eWnd] = std::move(open);
}

WindowSample::Opener WindowSample::Find(eUIWnd eWnd) {
    const auto found = Samples().find(eWnd);
    return found == Samples().end() ? nullptr : found->second;
}
