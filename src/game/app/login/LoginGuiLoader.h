#pragma once

#include "core/signals/Signal.h"
#include "runtime/Value.h"
#include "ui/util/UIError.h"

namespace duzeva::core {
class FileResourceManager;
class IStorage;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

/// Loads the UI package of the login screens, in its phone or tablet form.
class LoginGuiLoader final : public virtual Object {
public:
    /// The factory of the last load that succeeded.
    static const Ref<ui::UIFactory>& uiFactory() { return _uiFactory; }

    explicit LoginGuiLoader(core::IStorage* storage);

    void loadUIPackage();

    /// Whether the load succeeded, and otherwise the error.
    core::Signal2<bool, Value> onComplete;

private:
    void onHandleComplete();
    void onGUISuccess(ui::UIFactory* factory);
    void onGUIFail(const ui::UIError& error);
    void finish(const Value& error);

    static inline Ref<ui::UIFactory> _uiFactory;

    Ref<core::FileResourceManager> _resourceManager;
    Ref<core::ResourceHandle> _resourceHandle;
};

} // namespace duzeva::game
