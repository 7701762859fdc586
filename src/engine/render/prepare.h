#pragma once

namespace engine {

class Node;

/// Readies what the node and everything below it, shown or hidden, would draw with a sprite: each picture goes into
/// the atlas, with what the painter asks of its pixels, so that the first showing of a window waits for none of it.
/// The pages go to the graphics card at once. Until drawing has begun, as in a test that never draws, it does nothing.
void PrepareToDraw(Node& root);

}  // namespace engine
