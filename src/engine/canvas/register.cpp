/*
 * Tells the registry which component types the canvas has and which work it does in the Start,
 * Input and Layout phases.
 */
#include "engine/canvas/register.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/controls.h"
#include "engine/canvas/dropdown.h"
#include "engine/canvas/image.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/layout.h"
#include "engine/canvas/scroll_view.h"
#include "engine/canvas/text.h"
#include "engine/render/frame.h"
#include "engine/scene/registry.h"

namespace engine {

void RegisterCanvas(Registry& registry) {
    registry.Add<Canvas, CanvasScaler, WorldCanvas, CanvasGroup, Mask, StillView, Image, Text, Outline, LinePlates,
                 WorldText>();
    registry.Add<RowLayout, ColumnLayout, GridLayout, LayoutItem, SizeFitter, ScreenFitter, HeightFitter>();
    registry.Add<Button, Toggle, ToggleGroup, Slider, Dropdown, InputField, ScrollView, ScrollBar>();

    registry.AddStep(Phase::Start, [] { OnDrawOverlay().Add(&DrawCanvases); });
    // Both fits are added ahead of Dispatch, whose hit tests read the rectangles of nodes.
    registry.AddStep(Phase::Input, &FitCanvases);
    registry.AddStep(Phase::Input, &FitHeights);
    registry.AddStep(Phase::Input, &Pointer::Dispatch);
    // Layouts come first: a ScrollView settles on OnLaidOut and limits its content by the sizes
    // they give.
    registry.AddStep(Phase::Layout, [] {
        UpdateLayouts();
        Guarded(nullptr, [] { OnLaidOut()(); });
    });
}

}  // namespace engine
