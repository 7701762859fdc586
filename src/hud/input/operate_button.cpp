#include "hud/input/operate_button.h"

#include <cmath>
#include <limits>

#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/tween/tween.h"

namespace {

/// The button pops up from this scale, and its line fades in to this alpha.
constexpr float kButtonPopScale = 0.3f;
constexpr float kButtonPopSeconds = 0.1f;
constexpr float kLineAlpha = 0.7f;
constexpr float kLineSeconds = 0.2f;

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
    rect.SetSizeDelta({glm::length(v2ToPoint), rect.SizeDelta().y});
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
    if (auto* pImage = line.Get<engine::Image>()) {
        engine::tween::Kill(*pImage);
        engine::Color color = pImage->GetColor();
        color.a = 0;
        pImage->SetColor(color);
        engine::tween::Fade(*pImage, kLineAlpha, kLineSeconds);
        pImage->SetFillAmount(0);
        engine::tween::Fill(*pImage, 1, kLineSeconds);
    }
}
