#pragma once

#include "host/Bytes.h"
#include "runtime/Callback.h"
#include "runtime/ClassBuilder.h"
#include "ui/util/UIError.h"

#include <map>

namespace duzeva::ui {

class ParsingContext;
class UIDataProvider;
class UIFactoryVars;
class UIFramework;
class UINode;
class UIPackage;
class UIPackageConfig;
class UIPackageLoader;
class UIResourceFactory;
class UITexture;
class View;
class ViewDescriptor;

/// Holds one UI package on one framework, and builds views from the package's models. A model is parsed when it is
/// first asked for, with the styles and texts of that moment. Wait for the success callback before asking.
class UIFactory final : public virtual Object {
public:
    /// How far the pointer may move before a scroller takes a press for a drag.
    static inline double DPI_TOLERANCE = 72;
    static constexpr const char* STATES_NODE_NAME = "states";
    static constexpr const char* CONFIG_NODE_NAME = "config";

    /// A context that shares a factory destroys it when it ends.
    static void describe(ClassBuilder<UIFactory>& c) { c.preDestroy(&UIFactory::destroy); }

    UIFactory();

    /// One of the two is called, once, when loading ends. That may be before `initialize` returns.
    void initHandlers(const Callback<UIFactory*>& success, const Callback<UIError>& failure);
    /// Starts to load the package, which is a ZIP archive.
    void initialize(host::Bytes archive, UIDataProvider* dataProvider, UIFramework* framework);
    /// Releases the package's textures and the framework.
    void destroy();

    /// A new view of "model/NAME.txt", or else of "model/NAME.xml". Throws `UIError` when both are missing.
    Ref<View> generateView(const std::string& modelName);
    /// The parsed model. `context` is used only if it has to be parsed now.
    Ref<ViewDescriptor> createDescriptor(const std::string& modelName, ParsingContext* context = nullptr);
    /// One object outside any view. `style` lists style ids, separated by commas.
    Ref<Object> generateCustom(const std::string& className, const std::optional<std::string>& style = std::nullopt);

    void clearDescriptorCache() { _descriptorCache.clear(); }
    void clearDescriptorCache(const std::string& modelName) { _descriptorCache.erase(modelName); }

    /// Variables choose between style files, for the models that are parsed afterwards. An empty value unsets one.
    void setVariable(const std::string& name, const std::string& value);
    const Ref<UIFactoryVars>& factoryVariables() const { return _factoryVariables; }

    /// Lets models set the properties of `type` on nodes of that class name. The class table has to know it as well.
    void addCustomPropertyMap(const std::string& className, const Class& type);
    void replaceClass(const std::string& className, const Class& type) { addCustomPropertyMap(className, type); }

    /// Null when the package has none of that id.
    Ref<UITexture> getTexture(std::string_view id) const;
    /// Whether a package is loaded and holds the file, such as "model/shop.xml".
    bool hasItem(std::string_view path) const;
    Ref<UIPackageConfig> config() const;

    const Ref<UIDataProvider>& dataProvider() const { return _uiDataProvider; }
    void setDataProvider(UIDataProvider* dataProvider);
    const Ref<UIPackage>& uiPackage() const { return _package; }
    void setPackage(UIPackage* package);
    const Ref<UIFramework>& framework() const { return _framework; }
    const Ref<UIResourceFactory>& resourceFactory() const { return _resourceFactory; }

private:
    void onPackageSuccess();
    void onPackageError(const UIError& error);
    void destroyLoader(bool withPackage = false);
    Ref<UINode> parseModel(const std::string& modelName) const;

    Ref<UIFramework> _framework;
    Ref<UIPackage> _package;
    Ref<UIDataProvider> _uiDataProvider;
    Ref<UIResourceFactory> _resourceFactory;
    Ref<UIPackageLoader> _packageLoader;
    Ref<UIFactoryVars> _factoryVariables;
    std::map<std::string, Ref<ViewDescriptor>> _descriptorCache;
    Callback<UIFactory*> _success;
    Callback<UIError> _failure;
};

} // namespace duzeva::ui
