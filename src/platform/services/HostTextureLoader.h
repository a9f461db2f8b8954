#pragma once

#include "core/platform/IImage.h"
#include "core/util/ByteArray.h"
#include "ui/pkg/TextureLoader.h"

namespace duzeva::platform {

/// Decodes one picture of a UI package through the platform's images, and reports in a later frame.
class HostTextureLoader final : public ui::ITextureLoader {
public:
    static void describe(ClassBuilder<HostTextureLoader>& c);

    HostTextureLoader(std::string name, core::ByteArray* content) : _name(std::move(name)), _content(content) {}

    void start(const Callback<ui::ITextureLoader*>& success, const Callback<ui::UIError>& failure) override;
    void cancel() override { clear(); }
    /// The name and the result are there to be read inside the success callback.
    const std::string& getName() const override { return _name; }
    Ref<Object> getResult() const override;

private:
    void onImageReady();
    void clear();

    Callback<ui::ITextureLoader*> _success;
    Callback<ui::UIError> _failure;
    std::string _name;
    Ref<core::ByteArray> _content;
    Ref<core::IImage> _image;
};

} // namespace duzeva::platform
