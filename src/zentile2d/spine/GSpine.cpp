/*
 * Plays and draws skeletal figures whose pictures come from one atlas. The constructor builds the
 * loader with which addSkeleton resolves a figure's attachments, and addSkeleton files the figure
 * and its animation state under one id. setActiveSkeleton picks such a pair and must come before
 * setAnimation. update then poses the bones, and render reads them to place the slots.
 */
#include "zentile2d/spine/GSpine.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/spine/GAtlasAttachmentLoader.h"
#include "zentile2d/spine/GAtlasTextureLoader.h"
#include "zentile2d/textures/GTexture.h"

#include <cmath>
#include <numbers>

namespace duzeva::zentile {

namespace {

// Builds the matrix of a region from its own turn, the lengths and the angle of the bone's axes,
// and the drawing scale. A picture stored turned in the atlas gets a quarter turn back: with a
// rotation of 90 degrees the first turn is -pi/2, or 0 when stored turned.
GMatrix matrixOf(const skeleton::RegionAttachment& region, bool isStoredRotated, const skeleton::Bone& bone,
                 double scaleX, double scaleY) {
    using std::numbers::pi;
    GMatrix matrix;
    matrix.rotate(-pi * region.rotation / 180 + (isStoredRotated ? pi / 2 : 0));
    matrix.scale(std::hypot(bone.a, bone.c), std::hypot(bone.b, bone.d));
    matrix.rotate(std::atan2(bone.c, bone.a));
    matrix.scale(region.scaleX * scaleX, region.scaleY * scaleY);
    // The region's offset goes through the bone's axes: a bone at x 10 with a = 1 and b = 0, a
    // region at x 5 and a scaleX of 2 give 30.
    matrix.translate((bone.worldX + region.x * bone.a + region.y * bone.b) * scaleX,
                     (bone.worldY + region.x * bone.c + region.y * bone.d) * scaleY);
    return matrix;
}

/// The pair of each triangle corner in turn.
std::vector<double> byCorner(const std::vector<double>& pairs, const std::vector<std::size_t>& triangles) {
    // Four vertices with the triangles 0 1 2 2 3 0 become six pairs, so twelve numbers.
    std::vector<double> corners;
    corners.reserve(triangles.size() * 2);
    for (const std::size_t vertex : triangles) {
        corners.push_back(pairs[vertex * 2]);
        corners.push_back(pairs[vertex * 2 + 1]);
    }
    return corners;
}

} // namespace

GSpine::GSpine(std::string_view atlas, GTexture* texture, std::string_view)
    : _attachmentLoader(
          make<GAtlasAttachmentLoader>(make<skeleton::Atlas>(atlas, *make<GAtlasTextureLoader>(texture)))) {}

void GSpine::addSkeleton(const std::string& id, std::string_view json) {
    const auto data = skeleton::SkeletonData::fromJson(json, *_attachmentLoader);
    const auto figure = make<skeleton::Skeleton>(data);
    // Gives the bones world values at once, so that a figure drawn before its first update has a
    // pose.
    figure->updateWorldTransform();
    _skeletons[id] = figure;
    _states[id] = make<skeleton::AnimationState>(data);
}

void GSpine::setActiveSkeleton(const std::string& id) {
    // Looking up an unknown id with [] would add a null entry and make it active.
    if (_skeletons.contains(id)) {
        _activeSkeleton = _skeletons[id];
        _activeState = _states[id];
    }
}

void GSpine::setAnimation(int trackIndex, std::string_view animationId, bool loop) {
    _activeState->setAnimationByName(trackIndex, animationId, loop);
}

void GSpine::update(double deltaTime) {
    if (!_activeState) {
        return;
    }
    skeleton::Skeleton& figure = *_activeSkeleton;
    // The state counts in seconds, so 16 becomes 0.016. Its pose must be applied before the world
    // transform, which render reads.
    _activeState->update(deltaTime / 1000);
    _activeState->apply(figure);
    figure.updateWorldTransform();
}

void GSpine::render(double x, double y, double scaleX, double scaleY, double alpha, bool updateMatrix) {
    if (!_activeSkeleton) {
        return;
    }
    IGContext& context = *Zentile2D::getInstance()->getContext();
    const auto& slots = _activeSkeleton->drawOrder();
    std::vector<GMatrix>& matrices = _slotMatrices[_activeSkeleton];
    // A first drawing has no earlier pose to keep.
    updateMatrix = updateMatrix || matrices.empty();
    // This must follow the test for an empty list, since it ends that state.
    matrices.resize(slots.size());

    for (std::size_t index = 0; index < slots.size(); ++index) {
        const skeleton::Slot& slot = slots[index];
        const skeleton::Bone& bone = _activeSkeleton->boneOf(slot);
        if (const auto region = as<skeleton::RegionAttachment>(slot.attachment)) {
            const auto texture = cast<GTexture>(region->rendererObject);
            GMatrix& m = matrices[index];
            if (updateMatrix) {
                m = matrixOf(*region, texture->rotate, bone, scaleX, scaleY);
            }
            // The position is added here and not kept in the matrix, so a kept pose still follows
            // x and y.
            context.drawMatrix(texture, GBlendMode::NORMAL, m.a, m.b, m.c, m.d, m.tx + x, m.ty + y, slot.red,
                               slot.green, slot.blue, slot.alpha * alpha);
        } else if (const auto mesh = as<skeleton::MeshAttachment>(slot.attachment)) {
            // Meshes are computed anew at each drawing, whatever updateMatrix says, and take the
            // scale here.
            context.drawPoly(cast<GTexture>(mesh->rendererObject), GBlendMode::NORMAL,
                             byCorner(mesh->computeWorldVertices(bone), mesh->triangles),
                             byCorner(mesh->uvs, mesh->triangles), x, y, scaleX, scaleY, 0, slot.red, slot.green,
                             slot.blue, slot.alpha * alpha);
        }
    }
}

} // namespace duzeva::zentile
