#pragma once

namespace engine {

class Node;

/// Readies what the node and everything below it would draw: each sprite's picture, shown or hidden, goes into the
/// atlas with what the painter asks of its pixels, and the tree is painted once as if it were shown, though nothing is
/// drawn, so that its letters are rasterised and the parts of pictures that it draws are looked at. The textures go to
/// the graphics card at once, so that the first showing of a window waits for none of it. Until drawing has begun, as
/// in a test that never draws, it does nothing.
void PrepareToDraw(Node& root);

}  // namespace engine
