#pragma once

#include "zentile2d/proto/IGPrototypable.h"

namespace duzeva::zentile {

/// A font, which `GFontManager` knows by its id until it is disposed.
class GFont : public IGPrototypable {
public:
    static void describe(ClassBuilder<GFont>& c);

    const std::string& id() const { return z2d_id; }
    /// An id that is empty or taken is an error.
    void setId(const std::string& id);
    virtual void dispose();

    std::string toReference() const override { return "@" + z2d_id; }
    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

private:
    std::string z2d_id;
};

} // namespace duzeva::zentile
