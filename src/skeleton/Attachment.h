#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::skeleton {

struct Bone;

/// A picture that a slot can show.
class Attachment : public virtual Object {
public:
    explicit Attachment(std::string name) : name(std::move(name)) {}

    std::string name;
    /// Whatever the attachment loader chose to draw it with.
    Ref<Object> rendererObject;
    /// The picture's size as drawn.
    double regionWidth = 0;
    double regionHeight = 0;
};

/// A whole picture, with its centre at a point of its bone.
class RegionAttachment final : public Attachment {
public:
    using Attachment::Attachment;

    double x = 0;
    double y = 0;
    /// Degrees, anticlockwise.
    double rotation = 0;
    double scaleX = 1;
    double scaleY = 1;
};

/// Triangles cut from a picture, which move with their bone.
class MeshAttachment final : public Attachment {
public:
    using Attachment::Attachment;

    /// The vertices in the skeleton's space, as x, y pairs.
    std::vector<double> computeWorldVertices(const Bone& bone) const;

    /// Set by the loader, so that the reader can turn the UVs to match.
    bool regionRotated = false;
    /// Pairs of x and y in the bone's space.
    std::vector<double> vertices;
    /// A pair for each vertex: fractions of the region as it is stored.
    std::vector<double> uvs;
    /// Three vertex numbers to a triangle.
    std::vector<std::size_t> triangles;
};

/// Makes the attachments of a skeleton while it is read. Null leaves that attachment out.
class IAttachmentLoader : public virtual Object {
public:
    virtual Ref<RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) = 0;
    virtual Ref<MeshAttachment> newMeshAttachment(const std::string& name, const std::string& path) = 0;
};

} // namespace duzeva::skeleton
