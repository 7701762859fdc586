#include "check/body_check.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/asset_bundle.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/queries.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/document.h"
#include "engine/scene/node.h"
#include "engine/scene/registry.h"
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
/// How long a stretch of a body's edge may run where nothing is drawn before it shows: a rounded corner or the gap
/// between two rails is not a stretch.
constexpr float kUndrawnStretch = 0.3f;
/// How far short of what is drawn a body may hold her up before she is seen to stop in the open.
constexpr float kOpenStop = 0.2f;
/// How much of a row across its body a low top such as a table's must draw solid to be its top, and how far past the
/// back of its body it may run before one who comes up from behind is seen to stand in it.
constexpr float kAcross = 0.9f;
constexpr float kTopSlack = 0.1f;
/// Less than this of a row drawn solid under a top is the open ground between its legs.
constexpr float kOpenUnder = 0.5f;
/// The bundle of the templates of what the player builds, and their ending.
constexpr std::string_view kBuiltBundle = "templates_buildings";
constexpr std::string_view kTemplateEnding = ".prefab";
/// A picture read in squares of `kStep`, where it stands in the world.
class Picture {
public:
    // A node turned over by a scale of -1, or half way round, draws its picture turned over too.
    explicit Picture(const engine::SpriteRenderer& renderer)
        : sprite_(*renderer.GetSprite()),
          flip_(renderer.FlipX() != (renderer.GetNode().LocalToWorld().x.x < 0)),
          flipY_(renderer.FlipY() != (renderer.GetNode().LocalToWorld().y.y < 0)) {
        area_ = renderer.WorldBounds();
        columns_ = std::max(1, engine::RoundToInt(area_.Size().x / kStep));
        rows_ = std::max(1, engine::RoundToInt(area_.Size().y / kStep));
        alpha_.resize(std::size_t(columns_) * std::size_t(rows_));
        for (int row = 0; row < rows_; ++row) {
            for (int column = 0; column < columns_; ++column) {
                Vec2 fraction{(column + 0.5f) / float(columns_), (row + 0.5f) / float(rows_)};
                if (flip_) fraction.x = 1 - fraction.x;
                if (flipY_) fraction.y = 1 - fraction.y;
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

    /// Whether a square at least that opaque lies within `within` of that point.
    bool Near(Vec2 at, float minAlpha, float within) const {
        const Vec2 square = area_.Size() / Vec2(float(columns_), float(rows_));
        const int firstColumn = std::max(0, int(std::floor((at.x - within - area_.min.x) / square.x)));
        const int lastColumn = std::min(columns_ - 1, int(std::floor((at.x + within - area_.min.x) / square.x)));
        const int firstRow = std::max(0, int(std::floor((at.y - within - area_.min.y) / square.y)));
        const int lastRow = std::min(rows_ - 1, int(std::floor((at.y + within - area_.min.y) / square.y)));
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                if (alpha_[Index(column, row)] >= minAlpha && glm::distance(At(column, row), at) <= within) return true;
            }
        }
        return false;
    }
    const Rect& Area() const { return area_; }

private:
    std::size_t Index(int column, int row) const {
        return std::size_t(row) * std::size_t(columns_) + std::size_t(column);
    }

    const engine::Sprite& sprite_;
    bool flip_;
    bool flipY_;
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
    /// Its body and those of its parts that have no picture of their own, such as the narrower top of a heap: the
    /// room that they leave between them and another piece is the room to walk through.
    std::vector<Rect> parts;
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

bool Upright(const engine::Node& node) {
    const engine::Affine& toWorld = node.LocalToWorld();
    return std::abs(toWorld.x.y) <= 1e-3f && std::abs(toWorld.y.x) <= 1e-3f;
}

void Say(Faults& faults, const std::string& scene, const engine::Node& node, const std::string& what) {
    faults.push_back(fmt::format("{}:0: {}: {}", scene, node.Path(), what));
}

/// Measures a piece and reports where its body and its picture part.
/// The solid body that a picture's node stands for: its own, or, for a picture drawn on a child of its own, such as a
/// bench raised on its legs, the body of the node that holds it, where that draws nothing else.
const engine::Collider* BodyOfPicture(const engine::Node& node) {
    if (const auto* own = node.Get<engine::Collider>()) return own;
    const engine::Node* holder = node.Parent();
    if (!holder || holder->Get<engine::SpriteRenderer>()) return nullptr;
    int pictures = 0;
    for (const engine::Node* child : holder->Children()) pictures += child->Get<engine::SpriteRenderer>() != nullptr;
    return pictures == 1 ? holder->Get<engine::Collider>() : nullptr;
}

/// The share of the squares across `from` to `to` at that height that the picture draws solid.
float SolidAcross(const Picture& picture, float from, float to, float y) {
    int solid = 0, all = 0;
    for (float x = from + kStep / 2; x < to; x += kStep, ++all)
        solid += picture.Near({x, y}, kSolidAlpha, kStep * 0.75f);
    return all == 0 ? 0 : float(solid) / float(all);
}

/// A table, its top drawn solid right across its body and raised on legs, not far behind the body: its body reaches
/// the back of that top, or one who comes up from behind stands with her feet on it and the rest of her under it. A
/// wall or a crown that stands higher than `kStandsUp` is walked behind, and fades for her.
void CheckLowTop(const std::string& scene, const engine::Node& node, const Picture& picture, const std::string& key,
                 const std::vector<Rect>& parts, float fFoot, Faults& faults) {
    Rect body = parts.front();
    for (const Rect& part : parts) body = {glm::min(body.min, part.min), glm::max(body.max, part.max)};
    // The part that reaches furthest back is what she meets there, right across.
    float from = body.max.x, to = body.min.x;
    for (const Rect& part : parts) {
        if (part.max.y < body.max.y - kStep) continue;
        from = std::min(from, part.min.x);
        to = std::max(to, part.max.x);
    }
    float top = body.max.y;
    while (top - body.max.y <= kStandsUp && SolidAcross(picture, from, to, top + kStep) >= kAcross) top += kStep;
    const float past = top - body.max.y;
    if (past <= kTopSlack || past > kStandsUp) return;
    // A top raised on legs, with open ground under it between them; a box or a wall drawn solid down to its foot
    // hides one behind it as anything that stands up does.
    float under = body.max.y;
    while (under > fFoot && SolidAcross(picture, from, to, under) >= kAcross) under -= kStep;
    bool open = false;
    for (float y = under; y > fFoot && !open; y -= kStep) open = SolidAcross(picture, from, to, y) < kOpenUnder;
    if (!open) return;
    Say(faults, scene, node,
        fmt::format("{} is drawn solid across its body {:.2f} behind it, up to {:.2f}, where she stands in it from "
                    "behind",
                    key, past, top));
}

std::optional<Piece> Measure(const std::string& scene, const engine::Node& pictured, Faults& faults) {
    const auto* renderer = pictured.Get<engine::SpriteRenderer>();
    const auto* collider = BodyOfPicture(pictured);
    if (!renderer || !renderer->GetSprite() || !collider || collider->IsTrigger() || collider->GetBody()) return {};
    const engine::Node& node = collider->GetNode();
    const engine::Sprite& sprite = *renderer->GetSprite();
    if (sprite.border.left + sprite.border.right + sprite.border.bottom + sprite.border.top > 0) return {};
    const std::optional<Rect> local = LocalBody(*collider);
    if (!local) return {};
    // A slanted picture's box is not where it is drawn.
    if (!Upright(node) || !Upright(pictured)) return {};
    const std::optional<Rect> body = ToWorld(node, *local);
    const Picture picture(*renderer);
    const std::optional<Rect> drawn = picture.Bounds(kDrawnAlpha);
    const std::optional<Rect> solid = picture.Bounds(kSolidAlpha);
    if (!drawn || !solid) return {};
    const bool round = dynamic_cast<const engine::CircleCollider*>(collider) != nullptr;
    // What stands on the ground is the lowest of the picture; a long piece of a line stands on the ground all along.
    // A roof's eaves or a crown higher up overhang the ground beside the body, where she may walk under them.
    const Vec2 size = body->Size();
    const bool along = !round && size.y >= kLineLength * size.x;
    const Rect band{
        {solid->min.x, solid->min.y},
        {solid->max.x, along ? std::max(solid->min.y + kFootDepth, body->max.y) : solid->min.y + kFootDepth}};
    const Rect foot = picture.Bounds(kSolidAlpha, band).value_or(band);
    // A round body stands alone, such as a trunk under its crown: what is drawn more than that behind its foot
    // overhangs the ground.
    const float back = round ? solid->min.y + kStandsUp : body->max.y + kStandsUp;
    const Rect standing{drawn->min, {drawn->max.x, std::min(drawn->max.y, back)}};
    const Rect ground = picture.Bounds(kDrawnAlpha, standing).value_or(standing);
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
    std::vector<Rect> parts{*body};
    for (const engine::Collider* part : node.GetAllInChildren<engine::Collider>(engine::Inactive::Include)) {
        const engine::Node& at = part->GetNode();
        if (&at == &node || &at == &pictured || part->IsTrigger() || part->GetBody() ||
            at.Get<engine::SpriteRenderer>())
            continue;
        const std::optional<Rect> partBody = LocalBody(*part);
        if (partBody && std::abs(at.LocalToWorld().x.y) <= 1e-3f && std::abs(at.LocalToWorld().y.x) <= 1e-3f)
            parts.push_back(ToWorld(at, *partBody));
    }
    if (!round && !along) CheckLowTop(scene, node, picture, sprite.key, parts, solid->min.y + kFootDepth, faults);
    return Piece{&node, sprite.key, *body, round, ground, reach, std::move(parts)};
}

bool Covers(const std::vector<Piece>& pieces, Vec2 at) {
    return std::ranges::any_of(pieces, [&](const Piece& piece) {
        return std::ranges::any_of(piece.parts, [&](const Rect& part) { return part.Contains(at); });
    });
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

/// Whether something under this node moves with a body of its own: a walker, whose picture is no scenery.
bool Moves(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        if (at->Get<engine::Body>()) return true;
    }
    return false;
}

/// Every picture that stands among the bodies of a place or overhangs them, read in squares.
std::vector<Picture> StandingPictures(const engine::Node& root) {
    std::vector<Picture> pictures;
    for (const engine::SpriteRenderer* renderer :
         root.GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include)) {
        const engine::SortingLayer layer = renderer->GetSortingLayer();
        if (layer != engine::SortingLayer::ShengWu && layer != engine::SortingLayer::Canopy) continue;
        if (!renderer->GetSprite() || renderer->blend != engine::Blend::Normal) continue;
        const engine::Sprite& sprite = *renderer->GetSprite();
        if (sprite.border.left + sprite.border.right + sprite.border.bottom + sprite.border.top > 0) continue;
        if (!Upright(renderer->GetNode()) || Moves(renderer->GetNode())) continue;
        pictures.emplace_back(*renderer);
    }
    return pictures;
}

/// A solid body of the scenery, with or without a picture of its own, where it stands in the world.
struct Stop {
    const engine::Node* node;
    Rect bounds;
    /// The radius of a round body; a box has none.
    std::optional<float> radius;

    bool Holds(Vec2 at) const {
        if (radius) return glm::distance(at, bounds.Center()) < *radius - kStep;
        return at.x > bounds.min.x + kStep && at.x < bounds.max.x - kStep && at.y > bounds.min.y + kStep &&
               at.y < bounds.max.y - kStep;
    }
    /// Points along its edge, a step apart, going round.
    std::vector<Vec2> Edge() const {
        std::vector<Vec2> points;
        if (radius) {
            const int count = std::max(8, int(std::ceil(2 * std::numbers::pi_v<float> * *radius / kStep)));
            for (int i = 0; i < count; ++i) {
                const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(count);
                points.push_back(bounds.Center() + *radius * Vec2(std::cos(angle), std::sin(angle)));
            }
            return points;
        }
        const Vec2 corners[] = {bounds.min, {bounds.max.x, bounds.min.y}, bounds.max, {bounds.min.x, bounds.max.y}};
        for (int side = 0; side < 4; ++side) {
            const Vec2 from = corners[side];
            const Vec2 to = corners[(side + 1) % 4];
            const int count = std::max(1, int(std::ceil(glm::distance(from, to) / kStep)));
            for (int i = 0; i < count; ++i) points.push_back(glm::mix(from, to, float(i) / float(count)));
        }
        return points;
    }
};

bool Pictured(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        if (at->Get<engine::SpriteRenderer>()) return true;
    }
    return node.GetInChildren<engine::SpriteRenderer>(engine::Inactive::Include) != nullptr;
}

std::vector<Stop> SolidStops(const engine::Node& root) {
    engine::LayerMask walkers = 0;
    for (const char* name : {"Player", "Unit"}) {
        if (const auto layer = engine::Registry::Shared().FindLayer(name)) walkers |= engine::MaskOf(*layer);
    }
    std::vector<Stop> stops;
    for (const engine::Collider* collider : root.GetAllInChildren<engine::Collider>(engine::Inactive::Include)) {
        const engine::Node& node = collider->GetNode();
        if (collider->IsTrigger() || collider->GetBody() || (walkers & engine::MaskOf(node.Layer())) != 0) continue;
        const std::optional<Rect> local = LocalBody(*collider);
        if (!local || !Upright(node)) continue;
        // A body of its own picture, or of a picture above or below it: a hidden edge of the place is no scenery.
        if (!Pictured(node)) continue;
        const Rect world = ToWorld(node, *local);
        std::optional<float> radius;
        if (dynamic_cast<const engine::CircleCollider*>(collider)) radius = world.Size().x * 0.5f;
        stops.push_back({&node, world, radius});
    }
    return stops;
}

std::string Side(const Stop& stop, Vec2 at) {
    const Vec2 from = at - stop.bounds.Center();
    const Vec2 half = stop.bounds.Size() * 0.5f;
    if (std::abs(from.x) * half.y > std::abs(from.y) * half.x) return from.x < 0 ? "west" : "east";
    return from.y < 0 ? "south" : "north";
}

/// How near to what is drawn the edge of a body must keep, and which bodies are held to it.
struct sEdgeRule {
    /// An edge this near to a square drawn solid is where it is drawn.
    float within;
    /// How long a stretch of an edge may run where nothing is drawn before it shows: a rounded corner or the gap
    /// between two rails is not a stretch.
    float stretch;
    /// How far short of what is drawn a body may hold her up before she is seen to stop in the open.
    float openStop;
    /// The pictures whose bodies are held to it; none names every body of the scenery.
    std::span<const std::string_view> pictures;
};

/// The picture that a body stands for: on its own node or the nearest above it.
const engine::Sprite* PictureOf(const engine::Node& node) {
    for (const engine::Node* at = &node; at; at = at->Parent()) {
        if (const auto* renderer = at->Get<engine::SpriteRenderer>()) return renderer->GetSprite().get();
    }
    return nullptr;
}

bool HeldToRule(const sEdgeRule& rule, const engine::Node& node) {
    if (rule.pictures.empty()) return true;
    const engine::Sprite* sprite = PictureOf(node);
    return sprite && std::ranges::find(rule.pictures, sprite->key) != rule.pictures.end();
}

/// A body whose edge runs on where nothing stands drawn stops her in the open, for no reason that she can see: its
/// edge keeps within reach of what is drawn, the shadow on the ground apart. An edge within another body, or off the
/// ground that she walks, is never met.
void CheckUndrawnEdges(const std::string& scene, const engine::Node& root, const sEdgeRule& rule, Faults& faults) {
    const std::vector<Picture> pictures = StandingPictures(root);
    const std::vector<Stop> stops = SolidStops(root);
    std::optional<Rect> ground;
    if (const auto* area = root.GetInChildren<engine::NavigationArea>(engine::Inactive::Include))
        ground = Rect{area->bounds.min + kSlack, area->bounds.max - kSlack};
    const auto met = [&](Vec2 at) {
        if (ground && !ground->Contains(at)) return false;
        return std::ranges::none_of(stops, [&](const Stop& other) { return other.Holds(at); });
    };
    const auto drawn = [&](Vec2 at) {
        return std::ranges::any_of(pictures, [&](const Picture& picture) {
            return Rect{picture.Area().min - rule.within, picture.Area().max + rule.within}.Contains(at) &&
                   picture.Near(at, kSolidAlpha, rule.within);
        });
    };
    for (const Stop& stop : stops) {
        if (!HeldToRule(rule, *stop.node)) continue;
        const std::vector<Vec2> edge = stop.Edge();
        // The longest stretch of the edge, going round, that she meets where nothing is drawn.
        std::size_t longest = 0, run = 0, longestEnd = 0;
        const std::size_t count = edge.size();
        for (std::size_t i = 0; i < 2 * count && run < count; ++i) {
            const Vec2 at = edge[i % count];
            if (met(at) && !drawn(at)) {
                if (++run > longest) longest = run, longestEnd = i % count;
            } else {
                run = 0;
            }
        }
        const float length = float(longest) * kStep;
        if (length <= rule.stretch) continue;
        const Vec2 middle = edge[(longestEnd + count - longest / 2) % count];
        float apart = rule.within;
        while (apart < 2 &&
               !std::ranges::any_of(
                   pictures, [&](const Picture& picture) { return picture.Near(middle, kSolidAlpha, apart); }))
            apart += kStep;
        if (apart <= rule.openStop) continue;
        Say(faults, scene, *stop.node,
            fmt::format(
                "its body stops her {:.2f} from what is drawn, along {:.2f} of its {} edge about ({:.2f}, {:.2f})",
                apart, length, Side(stop, middle), middle.x, middle.y));
    }
}

/// Every scene of the content and every building that play puts into one, by its key: what is built in play stands
/// in no scene until then, so that each building's template is checked alone.
template <class Check>
void ForEachPlace(Check check) {
    const auto index = engine::ContentIndex();
    if (!index) return;
    for (const std::string& key : index->Keys()) {
        if (key.ends_with(engine::kSceneEnding) ||
            (key.ends_with(kTemplateEnding) && index->BundleOf(key) == kBuiltBundle))
            check(key);
    }
}

void CheckScene(const std::string& key, Faults& faults) {
    const std::string scene = key.substr(0, key.rfind('.'));
    engine::Node& root = engine::BuildDocument(engine::ContentEntry(key).info, scene, nullptr);
    const auto renderers = root.GetAllInChildren<engine::SpriteRenderer>(engine::Inactive::Include);
    // A building that draws nothing is the common ground of others, each checked with its own picture.
    const bool draws =
        std::ranges::any_of(renderers, [](const auto* renderer) { return renderer->GetSprite() != nullptr; });
    if (!draws && !key.ends_with(engine::kSceneEnding)) {
        root.DestroyNow();
        engine::FreeRetired();
        return;
    }
    std::vector<Piece> pieces;
    for (const engine::SpriteRenderer* renderer : renderers) {
        if (auto piece = Measure(key, renderer->GetNode(), faults)) pieces.push_back(std::move(*piece));
    }
    CheckLineEnds(key, pieces, faults);
    CheckUndrawnEdges(key, root, {kSlack, kUndrawnStretch, kOpenStop, {}}, faults);
    for (std::size_t first = 0; first < pieces.size(); ++first) {
        for (std::size_t second = first + 1; second < pieces.size(); ++second) {
            const Piece& a = pieces[first];
            const Piece& b = pieces[second];
            const float drawnApart = Gap(a.ground, b.ground);
            float bodiesApart = std::numeric_limits<float>::max();
            for (const Rect& partOfA : a.parts) {
                for (const Rect& partOfB : b.parts) bodiesApart = std::min(bodiesApart, Gap(partOfA, partOfB));
            }
            if (!IsLine(a) && !IsLine(b)) continue;
            // A way drawn as wide as she is between two pieces of lines, a gap in a fence, is one that she sees she
            // may take.
            if (IsLine(a) && IsLine(b) && drawnApart >= kWalkerWidth && bodiesApart < kWalkerWidth) {
                Say(faults, key, *a.node,
                    fmt::format("its picture leaves {:.2f} open beside that of {}, but their bodies close it to {:.2f}",
                                drawnApart, b.node->Path(), bodiesApart));
                continue;
            }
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

Faults CheckStopsAtPictures(std::span<const std::string_view> pictures, float within) {
    Faults faults;
    // A corner that is rounded in the picture is met only by one who comes at it aslant: a stretch no longer than the
    // tolerance is that corner.
    const sEdgeRule rule{within, within, within, pictures};
    ForEachPlace([&](const std::string& key) {
        engine::Node& root =
            engine::BuildDocument(engine::ContentEntry(key).info, key.substr(0, key.rfind('.')), nullptr);
        CheckUndrawnEdges(key, root, rule, faults);
        root.DestroyNow();
        engine::FreeRetired();
    });
    return faults;
}

Faults CheckBodies() {
    Faults faults;
    ForEachPlace([&](const std::string& key) { CheckScene(key, faults); });
    return faults;
}

}  // namespace check
