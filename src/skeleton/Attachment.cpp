/*
 * Turns a mesh's vertices from its bone's space into the skeleton's, using the bone's matrix and
 * world position.
 */
#include "skeleton/Attachment.h"

#include "skeleton/Skeleton.h"

namespace duzeva::skeleton {

std::vector<double> MeshAttachment::computeWorldVertices(const Bone& bone) const {
    std::vector<double> world(vertices.size());
    // An odd number left at the end is no pair, and its result stays 0.
    for (std::size_t index = 0; index + 1 < vertices.size(); index += 2) {
        const double x = vertices[index];
        const double y = vertices[index + 1];
        world[index] = bone.a * x + bone.b * y + bone.worldX;
        world[index + 1] = bone.c * x + bone.d * y + bone.worldY;
    }
    return world;
}

} // namespace duzeva::skeleton
