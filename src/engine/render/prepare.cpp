#include "engine/render/prepare.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/platform/device.h"
#include "engine/render/appearance.h"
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
    std::vector<const Texture*> pages;
    for (const auto& sprite : sprites) {
        const Texture& page = sprite->GetTexture();
        page.PaintedPart(sprite->Uv());
        page.OpaquePart(sprite->Uv());
        if (std::ranges::find(pages, &page) == pages.end()) pages.push_back(&page);
    }
    for (const Texture* page : pages) device->Upload(*page);
}

}  // namespace engine
