#include "engine/canvas/prepare.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout.h"
#include "engine/platform/device.h"
#include "engine/platform/screen.h"
#include "engine/render/appearance.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

/// Puts the picture of every sprite below in the atlas.
void PlaceTree(Node& node, std::vector<std::shared_ptr<const Sprite>>& sprites) {
    for (Component* component : node.Components()) {
        const auto* holder = dynamic_cast<const SpriteHolder*>(component);
        if (!holder || !holder->GetSprite()) continue;
        holder->GetSprite()->GetTexture();
        sprites.push_back(holder->GetSprite());
    }
    for (Node* child : node.Children()) PlaceTree(*child, sprites);
}

}  // namespace

void PrepareToDraw(Node& root) {
    Device* device = Device::Opened();
    if (!device) return;
    std::vector<std::shared_ptr<const Sprite>> sprites;
    PlaceTree(root, sprites);
    // The painter asks these of every quad. Once all are placed, so that no later picture in a page undoes them.
    std::vector<const Texture*> textures;
    for (const auto& sprite : sprites) {
        const Texture& page = sprite->GetTexture();
        page.PaintedPart(sprite->Uv());
        page.OpaquePart(sprite->Uv());
        if (std::ranges::find(textures, &page) == textures.end()) textures.push_back(&page);
    }
    // What a showing draws: its letters, and the parts of its pictures that slicing and tiling cut, each with what
    // the painter asks of them, at the sizes that its layout gives.
    RebuildLayout(root);
    const Vec2 screen = Screen::Size();
    Painter painter;
    painter.Begin(screen);
    painter.LookAt({{0, 0}, screen});
    PaintAsShown(root, painter);
    painter.Finish();
    for (const DrawList::Batch& batch : painter.List().batches) {
        if (batch.texture && std::ranges::find(textures, batch.texture) == textures.end())
            textures.push_back(batch.texture);
    }
    for (const Texture* texture : textures) device->Upload(*texture);
}

}  // namespace engine
