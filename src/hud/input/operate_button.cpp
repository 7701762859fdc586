#include "hud/input/operate_button.h"

#include <cmath>
#include <limits>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"
#include "hud/world/hud_cover.h"

namespace {

/// The button pops up from this scale, and its line fades in to this alpha.
constexpr float kButtonPopScale = 0.3f;
constexpr float kButtonPopSeconds = 0.1f;
constexpr float kLineAlpha = 0.7f;
constexpr float kLineSeconds = 0.2f;
/// Screen pixels that the line stops short of her own name.
constexpr float kLineNameGap = 2;
/// The line's piece beyond her name, where her name lies on its way.
constexpr const char* kFarPiece = "Far";

/// Where along the way from `v2From` to `v2To`, as shares of it, the way is inside `box`: where it enters and where it
/// leaves; none where it misses it or starts inside it.
struct sThrough {
    float fIn;
    float fOut;
};
std::optional<sThrough> WhereItCrosses(engine::Vec2 v2From, engine::Vec2 v2To, const engine::Rect& box) {
    float fIn = 0, fOut = 1;
    for (int nAxis = 0; nAxis < 2; ++nAxis) {
        const float fStart = v2From[nAxis], fWay = v2To[nAxis] - v2From[nAxis];
        if (std::abs(fWay) <= std::numeric_limits<float>::epsilon()) {
            if (fStart < box.min[nAxis] || fStart > box.max[nAxis]) return std::nullopt;
            continue;
        }
        float fNear = (box.min[nAxis] - fStart) / fWay, fFar = (box.max[nAxis] - fStart) / fWay;
        if (fNear > fFar) std::swap(fNear, fFar);
        fIn = std::max(fIn, fNear);
        fOut = std::min(fOut, fFar);
    }
    if (fIn > fOut || fIn <= 0) return std::nullopt;
    return sThrough{fIn, fOut};
}

/// The shares of the way from the button to the point that the line is drawn over: all of it, unless her own name lies
/// on the way, where it stops short of the name and goes on from beyond it, so that the name is read whole rather than
/// crossed out by the line, and the line still ends at what the button works.
sThrough AroundHerName(engine::Vec2 v2From, engine::Vec2 v2To, float fHalfThick) {
    sThrough gap{1, 1};
    if (glm::distance(v2From, v2To) <= 0) return gap;
    for (const engine::Rect& name : OwnNamesOnTheScreen(engine::Camera::Main())) {
        const engine::Rect around{name.min - engine::Vec2{fHalfThick + kLineNameGap},
                                  name.max + engine::Vec2{fHalfThick + kLineNameGap}};
        const std::optional<sThrough> through = WhereItCrosses(v2From, v2To, around);
        if (!through) continue;
        gap.fIn = std::min(gap.fIn, through->fIn);
        gap.fOut = gap.fOut >= 1 ? through->fOut : std::max(gap.fOut, through->fOut);
    }
    return gap;
}

/// Lays the piece of the line beyond her name, from `fFrom` of its length to its end, or hides it where there is none.
void LayTheFarPiece(engine::Node& line, float fLength, float fFrom) {
    engine::Node* pFar = line.FindChild(kFarPiece);
    if (!pFar) return;
    const bool bShown = fFrom < 1;
    pFar->SetActive(bShown);
    if (!bShown) return;
    auto& rect = pFar->GetRect();
    rect.SetAnchoredPosition({fLength * fFrom, 0});
    rect.SetSizeDelta({fLength * (1 - fFrom), rect.SizeDelta().y});
}

}  // namespace

void AimOperateLine(engine::Node& line, const engine::Node& button, engine::Vec3 v3PointWorld,
                    const engine::Node& windowRoot) {
    // A conversation hides the button with its panel; a line left drawn would lead to nothing.
    line.SetActive(button.IsActiveInHierarchy());
    line.SetPosition(button.Position());
    const engine::Camera* pCamera = engine::Camera::Main();
    const engine::Vec2 v2Screen = pCamera ? pCamera->WorldToScreen({v3PointWorld.x, v3PointWorld.y}) : engine::Vec2{0};
    // The line lies in its parent's space, as its rectangle does.
    const engine::Node* pSpace = line.Parent() ? line.Parent() : &windowRoot;
    const engine::Vec3 v3Local = pSpace->ToLocal({v2Screen, 0});
    const engine::Vec3 v3Start = line.LocalPosition();
    const engine::Vec2 v2ToPoint = engine::Vec2{v3Local.x, v3Local.y} - engine::Vec2{v3Start.x, v3Start.y};
    auto& rect = line.GetRect();
    const engine::Vec2 v2FromScreen(pSpace->ToWorld(v3Start));
    const float fHalfThick =
        glm::distance(v2FromScreen, engine::Vec2(pSpace->ToWorld(v3Start + engine::Vec3{0, rect.SizeDelta().y, 0}))) /
        2;
    const sThrough gap = AroundHerName(v2FromScreen, v2Screen, fHalfThick);
    rect.SetSizeDelta({glm::length(v2ToPoint) * gap.fIn, rect.SizeDelta().y});
    LayTheFarPiece(line, glm::length(v2ToPoint), gap.fIn < 1 ? gap.fOut : 1);
    if (glm::length(v2ToPoint) <= 0) return;
    const float fAngle = std::atan2(v2ToPoint.y, v2ToPoint.x) * engine::kDegreesPerRadian;
    const float fTurn = engine::DeltaDegrees(line.LocalAngles().z, fAngle);
    if (std::abs(fTurn) > std::numeric_limits<float>::epsilon()) line.SetLocalAngles({0, 0, fAngle});
}

bool ReadyOperateButton(engine::Node& button, engine::Node& line) {
    const auto* pJoystick = button.Get<CUIJoystick>();
    const bool bReady = !pJoystick || pJoystick->IsInit();
    auto* pGroup = button.Get<engine::CanvasGroup>();
    if (!pGroup && bReady) return true;
    if (!pGroup) pGroup = &button.Add<engine::CanvasGroup>();
    pGroup->alpha = bReady ? 1.0f : 0.0f;
    pGroup->catchesPointer = bReady;
    if (bReady) return true;
    button.SetActive(true);
    line.SetActive(false);
    return false;
}

void PopOperateButton(engine::Node& button, engine::Node& line, const std::shared_ptr<engine::Sprite>& pIcon,
                      engine::Vec3 v3IconAngles) {
    if (engine::Node* pIconNode = button.Find("Img_Icon")) {
        if (auto* pImage = pIconNode->Get<engine::Image>()) {
            if (pImage->GetSprite() != pIcon) {
                pImage->SetSprite(pIcon);
                pImage->SetNativeSize();
            }
        }
        pIconNode->SetLocalAngles(v3IconAngles);
    }
    button.SetActive(true);
    engine::tween::Kill(button);
    button.SetLocalScale({kButtonPopScale, kButtonPopScale, 1});
    engine::tween::Scale(button, 1, kButtonPopSeconds).Linear();

    line.SetActive(button.IsActiveInHierarchy());
    engine::Node* pFar = line.FindChild(kFarPiece);
    for (engine::Node* pPiece : {&line, pFar}) {
        auto* pImage = pPiece ? pPiece->Get<engine::Image>() : nullptr;
        if (!pImage) continue;
        engine::tween::Kill(*pImage);
        engine::Color color = pImage->GetColor();
        color.a = 0;
        pImage->SetColor(color);
        engine::tween::Fade(*pImage, kLineAlpha, kLineSeconds);
        pImage->SetFillAmount(0);
        engine::tween::Fill(*pImage, 1, kLineSeconds);
    }
}
