#pragma once

#include "core/util/ByteArray.h"
#include "runtime/Callback.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

/// Decodes one image of a UI package. A class that is to serve as `UIPackageLoader::TEXTURE_LOADER_CLASS` describes
/// `constructor<std::string, Ref<core::ByteArray>>()`, for the member's path and bytes.
class ITextureLoader : public virtual Object {
public:
    /// One of the two is called once, possibly before this returns.
    virtual void start(const Callback<ITextureLoader*>& success, const Callback<UIError>& failure) = 0;
    virtual void cancel() = 0;
    /// The member's path.
    virtual const std::string& getName() const = 0;
    /// The image, in a form that `UIFramework::textureFrom` takes.
    virtual Ref<Object> getResult() const = 0;
};

/// Decodes a PNG or JPEG file into a host texture, at once.
class TextureLoader final : public ITextureLoader {
public:
    TextureLoader(std::string name, core::ByteArray* content) : _name(std::move(name)), _content(content) {}

    static void describe(ClassBuilder<TextureLoader>& c);

    void start(const Callback<ITextureLoader*>& success, const Callback<UIError>& failure) override;
    void cancel() override {}
    const std::string& getName() const override { return _name; }
    Ref<Object> getResult() const override { return _hostTexture; }

private:
    std::string _name;
    Ref<core::ByteArray> _content;
    Ref<Object> _hostTexture;
};

} // namespace duzeva::ui
