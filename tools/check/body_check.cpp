#include "check/body_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <optional>
#include <set>

#include "engine/assets/asset_bundle.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"

namespace check {
namespace {

using engine::Rect;
using engine::Vec2;

/// The side of the squares that a picture is read in, in world units.
constexpr float kStep = 1.0f / 32;
/// Opaque enough to be the thing itself rather than its shadow or a soft edge.
constexpr float kSolidAlpha = 0.6f;
/// Enough to be seen: the shadow on the ground counts.
constexpr float kDrawnAlpha = 0.15f;
/// How high above its lowest edge what is drawn still stands on the ground.
constexpr float kFootDepth = 0.3f;
/// What a body may miss of its foot, or reach past what is drawn, before it shows.
constexpr float kSlack = 0.15f;
/// Ahe's body is a circle this wide: a way as narrow as this between two bodies lets nobody through.
constexpr float kWalkerWidth = 0.6f;
/// Two pictures closer than this are drawn as one: a way narrower than half of her is not seen as a way.
constexpr float kTouching = 0.25f;
/// How far behind its body a picture still stands on the ground, seen from above at a slant: a fence's rails and
/// posts, not a tree's crown.
constexpr float kStandsUp = 1.0f;
/// A body this many times longer than wide is a piece of a line, such as a fence, whose pictures join.
constexpr float kLineLength = 4;
/// The places gone over so far. Elsewhere what is found is told as a warning, until those places are gone over too.
const std::set<std::string, std::less<>> kHeldScenes{
    "scene_bihusuo.scene", "scene_forest.scene",      "scene_town.scene",          "scene_quarry.scene",
    "scene_road.scene",    "scene_river.scene",       "scene_lair.scene",          "scene_workshop.scene",
    "scene_orchard.scene", "scene_boxing_ring.scene", "scene_scorpion_waste.scene"};

/// A picture read in squares of `kStep`, where it stands in the world.
class Picture {
public:
    explicit Picture(const engine::SpriteRenderer& renderer) : sprite_(*renderer.GetSprite()), flip_(renderer.FlipX()) {
        area_ = renderer.WorldBounds();
        columns_ = std::max(1, engine::RoundToInt(area_.Size().x / kStep));
        rows_ = std::max(1, engine::RoundToInt(area_.Size().y / kStep));
        alpha_.resize(std::size_t(columns_) * std::size_t(rows_));
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                Vec2 fraction{(column + 0.5f) / float(columns_), (row + 0.5f) / float(rows_)};
                if (flip_) fraction.x = 1 - fraction.x;
                alpha_[Index(column, row)] = sprite_.PixelAt(fraction).a;
            }
        }
    }

    Vec2 At(int column, int row) const {
        return area_.min + area_.Size() * Vec2((column + 0.5f) / float(columns_), (row + 0.5f) / float(rows_));
    }
    /// The squares at least that opaque, within `within` where given.
    std::optional<Rect> Bounds(float minAlpha, std::optional<Rect> within = {}) const {
        std::optional<Rect> bounds;
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                const Vec2 at = At(column, row);
                if (alpha_[Index(column, row)] < minAlpha || (within && !within->Contains(at))) continue;
                bounds = bounds ? Rect{glm::min(bounds->min, at), glm::max(bounds->max, at)} : Rect{at, at};
            }
        }
        return bounds;
    }

private:
    std::size_t Index(int column, int row) const {
        return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
    }

    const engine::Sprite& sprite_;
    bool flip_;
    Rect area_;
    int columns_ = 0, rows_ = 0;
    std::vector<float> alpha_;
};

/// A solid body of scenery with its picture on the same node, where both stand in the world.
struct Piece {
    const engine::Node* node;
    std::string picture;
    Rect body;
    /// A round body, which stands alone and is never a piece of a line.
    bool round;
    /// What the picture draws on the ground, up to `kStandsUp` behind the body.
    Rect ground;
    /// How far the piece is drawn along a line: from side to side its foot, from front to back all of it, since what
    /// stands up from the ground is drawn further back.
    Rect reach;
};

std::optional<Rect> LocalBody(const engine::Collider& collider) {
    const Vec2 offset = collider.Offset();
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider))
        return Rect{offset - box->Size() * 0.5f, offset + box->Size() * 0.5f};
    if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(&collider))
        return Rect{offset - circle->Radius(), offset + circle->Radius()};
    return std::nullopt;
}

Rect ToWorld(const engine::Node& node, const Rect& local) {
    const engine::Affine& toWorld = node.LocalToWorld();
    Rect world{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    for (const Vec2& corner : {local.min, local.max, Vec2(local.min.x, local.max.y), Vec2(local.max.x, local.min.y)}) {
        const Vec2 at = engine::Vec2(toWorld.origin) + Vec2(toWorld.x) * corner.x + Vec2(toWorld.y) * corner.y;
        world = {glm::min(world.min, at), glm::max(world.max, at)};
    }
    return world;
}

float Gap(const Rect& a, const Rect& b) {
    const Vec2 apart = glm::max(glm::max(a.min - b.max, b.min - a.max), Vec2(0));
    return glm::length(apart);
}

bool IsLine(const Piece& piece) {
    const Vec2 size = piece.body.Size();
    return !piece.round && std::max(size.x, size.y) >= kLineLength * std::min(size.x, size.y);
}

void Say(Faults& faults, const std::string& scene, const engine::Node& node, const std::string& what) {
    faults.push_back(fmt::format("{}:0: {}: {}", scene, node.Path(), what));
}

/// Measures a piece and reports where its body and its picture part.
std::optional<Piece> Measure(const std::string& scene, const engine::Node& node, Faults& faults) {
    const auto* renderer = node.Get<engine::SpriteRenderer>();
    const auto* collider = node.Get<engine::Collider>();
    if (!renderer || !renderer->GetSprite() || !collider || collider->IsTrigger() || collider->GetBody()) return {};
    const engine::Sprite& sprite = *renderer->GetSprite();
    if (sprite.border.left + sprite.border.right + sprite.border.bottom + sprite.border.top > 0) return {};
    const std::optional<Rect> local = LocalBody(*collider);
    if (!local) return {};
    // A slanted picture's box is not where it is drawn.
    const engine::Affine& toWorld = node.LocalToWorld();
    if (std::abs(toWorld.x.y) > 1e-3f || std::abs(toWorld.y.x) > 1e-3f) return {};
    const std::optional<Rect> body = ToWorld(node, *local);
    const Picture picture(*renderer);
    const std::optional<Rect> drawn = picture.Bounds(kDrawnAlpha);
    const std::optional<Rect> solid = picture.Bounds(kSolidAlpha);
    if (!drawn || !solid) return {};
    const Rect band{{solid->min.x, solid->min.y}, {solid->max.x, std::max(solid->min.y + kFootDepth, body->max.y)}};
    const Rect foot = picture.Bounds(kSolidAlpha, band).value_or(band);
    const Rect standing{drawn->min, {drawn->max.x, std::min(drawn->max.y, body->max.y + kStandsUp)}};
    const Rect ground = picture.Bounds(kDrawnAlpha, standing).value_or(standing);
    const bool round = dynamic_cast<const engine::CircleCollider*>(collider) != nullptr;
    if (body->min.x < drawn->min.x - kSlack || body->max.x > drawn->max.x + kSlack ||
        body->min.y < drawn->min.y - kSlack || body->max.y > drawn->max.y + kSlack) {
        Say(faults, scene, node,
            fmt::format("its body ({:.2f}, {:.2f} to {:.2f}, {:.2f}) reaches past what {} shows ({:.2f}, {:.2f} to "
                        "{:.2f}, {:.2f})",
                        body->min.x, body->min.y, body->max.x, body->max.y, sprite.key, drawn->min.x, drawn->min.y,
                        drawn->max.x, drawn->max.y));
    }
    if (body->min.x > foot.min.x + kSlack || body->max.x < foot.max.x - kSlack) {
        Say(faults, scene, node,
            fmt::format("its body ({:.2f}, {:.2f} to {:.2f}, {:.2f}) leaves the foot of {} ({:.2f}, {:.2f} to {:.2f}, "
                        "{:.2f}) open to walk into",
                        body->min.x, body->min.y, body->max.x, body->max.y, sprite.key, foot.min.x, foot.min.y,
                        foot.max.x, foot.max.y));
    }
    const Rect reach{{foot.min.x, solid->min.y}, {foot.max.x, solid->max.y}};
    return Piece{&node, sprite.key, *body, round, ground, reach};
}

bool Covers(const std::vector<Piece>& pieces, Vec2 at) {
    return std::ranges::any_of(pieces, [&](const Piece& piece) { return piece.body.Contains(at); });
}

/// A piece of a line whose picture runs on past the end of its body, with no other body there, lets her walk through
/// the end of what is drawn: the last post of a fence, seen from above at a slant, stands out past its foot.
void CheckLineEnds(const std::string& scene, const std::vector<Piece>& pieces, Faults& faults) {
    for (const Piece& piece : pieces) {
        if (!IsLine(piece)) continue;
        const int along = piece.body.Size().y > piece.body.Size().x ? 1 : 0;
        const int across = 1 - along;
        Vec2 at;
        at[across] = (piece.body.min[across] + piece.body.max[across]) * 0.5f;
        for (const float direction : {-1.0f, 1.0f}) {
            const float bodyEnd = direction < 0 ? piece.body.min[along] : piece.body.max[along];
            const float drawnEnd = direction < 0 ? piece.reach.min[along] : piece.reach.max[along];
            // How far past the body's end the picture is drawn with nothing in the way, counted from the body out.
            float open = 0;
            for (float past = kStep; past <= (drawnEnd - bodyEnd) * direction; past += kStep) {
                at[along] = bodyEnd + past * direction;
                if (!Covers(pieces, at)) open = past;
            }
            if (open <= kSlack) continue;
            Say(faults, scene, *piece.node,
                fmt::format("{} is drawn {:.2f} past the {} end of its body, where nothing stops her", piece.picture,
                            open,
                            along == 1 ? (direction < 0 ? "south" : "north") : (direction < 0 ? "west" : "east")));
        }
    }
}

void CheckScene(const std::string& key, Faults& faults) {
    const std::string scene = key.substr(0, key.rfind('.'));
    engine::Node& root = engine::BuildDocument(engine::ContentEntry(key).info, scene, nullptr);
    std::vector<Piece> pieces;
    for (const engine::SpriteRenderer* renderer :
         root.GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        if (auto piece = Measure(key, renderer->GetNode(), faults)) pieces.push_back(std::move(*piece));
    }
    CheckLineEnds(key, pieces, faults);
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        for (std::size_t second = first + 1; second < pieces.size(); ++second) {
            const Piece& a = pieces[first];
            const Piece& b = pieces[second];
            const float drawnApart = Gap(a.ground, b.ground);
            const float bodiesApart = Gap(a.body, b.body);
            if (!IsLine(a) && !IsLine(b)) continue;
            if (drawnApart > kTouching || bodiesApart < kWalkerWidth) continue;
            Say(faults, key, *a.node,
                fmt::format("its picture meets that of {} on the ground, but their bodies leave {:.2f} to walk through",
                            b.node->Path(), bodiesApart));
        }
    }
    root.DestroyNow();
    engine::FreeRetired();
}

}  // namespace

Faults CheckBodies() {
    const auto index = engine::ContentIndex();
    if (!index) return {};
    Faults faults;
    for (const std::string& key : index->Keys()) {
        if (!key.ends_with(engine::kSceneEnding)) continue;
        Faults later;
        CheckScene(key, kHeldScenes.contains(key) ? faults : later);
        for (const std::string& fault : later) fmt::print(stderr, "warning: {}\n", fault);
    }
    return faults;
}

}  // namespace check
