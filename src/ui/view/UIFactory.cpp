/*
 * Loads a UI package through a loader that the framework supplies, and turns the package's model
 * files into descriptors and views. `initialize` starts the load, and `onPackageSuccess` keeps the
 * package and makes the resource factory that the serializers are given later. A view request goes
 * through `createDescriptor`, which parses a model once and caches the result by name, and the
 * descriptor then makes the view. `generateCustom` takes the same road for a single node, without
 * the cache.
 */
#include "ui/view/UIFactory.h"

#include "ui/base/UIFramework.h"
#include "ui/describe/InstantiateContext.h"
#include "ui/describe/ParsingContext.h"
#include "ui/describe/UIDataProvider.h"
#include "ui/describe/UIResourceFactory.h"
#include "ui/describe/UISerializer.h"
#include "ui/describe/ViewDescriptor.h"
#include "ui/parse/ParseUINode.h"
#include "ui/pkg/UIFactoryVars.h"
#include "ui/pkg/UIPackageLoader.h"
#include "ui/state/UIStateMachine.h"

#include <fmt/format.h>

namespace duzeva::ui {

UIFactory::UIFactory() : _factoryVariables(make<UIFactoryVars>()) {
    // The tolerance is static, so making a factory lowers it from 72 to 6 for the whole process.
    DPI_TOLERANCE = 6;
}

// Loading

void UIFactory::initHandlers(const Callback<UIFactory*>& success, const Callback<UIError>& failure) {
    _success = success;
    _failure = failure;
}

void UIFactory::initialize(host::Bytes archive, UIDataProvider* dataProvider, UIFramework* framework) {
    _uiDataProvider = dataProvider;
    _framework = framework;
    // A loader left from an earlier call is cleared before its place is taken, so the factory
    // holds one at a time.
    destroyLoader();
    _packageLoader = _framework->newPackageLoader();
    _packageLoader->setFramework(framework);
    // The loader gets the package held so far, which is null on a first load unless `setPackage`
    // was called.
    _packageLoader->setUIPackage(_package);
    _packageLoader->load(std::move(archive), bound(this, &UIFactory::onPackageSuccess),
                         bound(this, &UIFactory::onPackageError));
}

void UIFactory::onPackageSuccess() {
    // The loader is gone if the factory was destroyed while it was still loading. The factory is
    // then torn down again and no success is reported.
    if (!_packageLoader) {
        destroy();
        return;
    }
    _package = _packageLoader->loadedPackage();
    _resourceFactory = make<UIResourceFactory>(_framework, _package);
    // Variables set before this point were only stored, as there was no package to take them. They
    // have to be in place before the success callback, which may parse models at once.
    _package->setVariables(_factoryVariables);
    _framework->setPackageConfig(_package->config());
    destroyLoader();
    // The handler is taken out of its member before it is called. It therefore runs once, and it
    // may install new handlers without having them wiped afterwards.
    if (const auto success = std::exchange(_success, nullptr)) {
        success(this);
    }
}

void UIFactory::onPackageError(const UIError& error) {
    // A failed load asks for the package to be cleared with the loader, while after a success the
    // package lives on in `_package`.
    destroyLoader(true);
    if (const auto failure = std::exchange(_failure, nullptr)) {
        failure(error);
    }
}

void UIFactory::destroyLoader(bool withPackage) {
    // The member is emptied first, so a call that comes back here during `clear` finds nothing to
    // do. The local reference keeps the loader alive until `clear` returns.
    if (const Ref loader = std::exchange(_packageLoader, nullptr)) {
        loader->clear(withPackage);
    }
}

void UIFactory::destroy() {
    // Teardown runs from the users to what they use: the loader, the resource cache, the package,
    // and the framework last. Each is checked, since a load that failed or never ended leaves some
    // of them null.
    destroyLoader();
    if (_resourceFactory) {
        _resourceFactory->clearCache();
    }
    if (_package) {
        _package->dispose();
    }
    if (_framework) {
        _framework->dispose();
    }
    initHandlers(nullptr, nullptr);
    unbindAll();
}

// Views

Ref<View> UIFactory::generateView(const std::string& modelName) {
    // Each call makes a new view, but the descriptor behind it is shared through the cache.
    return createDescriptor(modelName)->instantiateView();
}

Ref<ViewDescriptor> UIFactory::createDescriptor(const std::string& modelName, ParsingContext* givenContext) {
    // The name alone is the key. After a change of variables, a cached model keeps its old styles
    // until `clearDescriptorCache` drops it.
    if (const auto cached = _descriptorCache.find(modelName); cached != _descriptorCache.end()) {
        return cached->second;
    }
    const Ref model = parseModel(modelName);
    const Ref context = givenContext ? Ref(givenContext) : make<ParsingContext>();
    // The state sets are read before any other child, wherever the node stands in the model,
    // because the serializer works with this same context. Without such a node the context keeps
    // the sets it already has.
    if (const Ref states = model->findChild(STATES_NODE_NAME)) {
        context->parsedStates = UISerializer::parseStateSets(*states);
    }

    UISerializer serializer(_package, _uiDataProvider, _resourceFactory, _framework, context);
    const Ref descriptor = make<ViewDescriptor>(_framework, this);
    for (const auto& child : model->children) {
        if (child->name == CONFIG_NODE_NAME) {
            descriptor->setConfigNode(*child);
        } else if (child->name != STATES_NODE_NAME) {
            descriptor->setRoot(serializer.model2Descriptor(*child));
        }
    }
    context->complete();
    descriptor->setParsingContext(context);
    // The entry is written only after the whole model has been parsed. A model that throws leaves
    // nothing behind and is parsed anew at the next request.
    return _descriptorCache[modelName] = descriptor;
}

Ref<UINode> UIFactory::parseModel(const std::string& modelName) const {
    const std::string path = fmt::format("{}/{}", UIPackage::MODELS_PREFIX, modelName);
    Ref<UINode> model;
    // The text form wins when the package holds both. For "shop" the lookup tries "model/shop.txt"
    // and then "model/shop.xml".
    if (const auto text = _package->getTextFile(path + UIPackage::CUSTOM_TXT_FORMAT)) {
        model = ParseUINode::fromWGUIText(*text);
    } else if (const auto xmlText = _package->getTextFile(path + UIPackage::XML_SUFFIX)) {
        model = ParseUINode::fromXMLText(*xmlText);
    } else {
        throw UIError("File not found: " + modelName);
    }
    if (!model) {
        throw UIError("The view model is empty: " + modelName);
    }
    return model;
}

Ref<Object> UIFactory::generateCustom(const std::string& className, const std::optional<std::string>& style) {
    // The node is built in memory in place of a parsed model, with the class name as its node
    // name.
    const Ref node = make<UINode>(className);
    node->style = style;
    const Ref parsingContext = make<ParsingContext>();
    UISerializer serializer(_package, _uiDataProvider, _resourceFactory, _framework, parsingContext);
    const Ref descriptor = serializer.model2Descriptor(*node);
    parsingContext->complete();

    // A style's values for "disabled" or "mouseOver" work as in a view; those for a view's states never apply.
    const Ref context = make<InstantiateContext>(this, _framework);
    context->stateMachine = make<UIStateMachine>();
    // No states node was read here, so `front()` is the first set that a new context starts with.
    context->stateMachine->addStates(parsingContext->parsedStates.front());
    return descriptor->instantiate(context).asObject();
}

// The package

void UIFactory::setVariable(const std::string& name, const std::string& value) {
    _factoryVariables->setValue(name, value);
    if (_package) {
        _package->setVariables(_factoryVariables);
    }
}

void UIFactory::addCustomPropertyMap(const std::string& className, const Class& type) {
    // For the class name "Shop" the map is stored under "custom_property_map_Shop". A package has
    // to be present by now.
    _package->addPropertyMap("custom_property_map_" + className, UIPackage::createPropertyMap({{className, &type}}));
}

Ref<UITexture> UIFactory::getTexture(std::string_view id) const {
    return _package->getTexture(id);
}

bool UIFactory::hasItem(std::string_view path) const {
    // This may be asked before loading ends, and then answers false. `getTexture` and `config`
    // need the package to be there.
    return _package && _package->hasBytes(path);
}

Ref<UIPackageConfig> UIFactory::config() const {
    return _package->config();
}

void UIFactory::setDataProvider(UIDataProvider* dataProvider) {
    _uiDataProvider = dataProvider;
}

void UIFactory::setPackage(UIPackage* package) {
    _package = package;
}

} // namespace duzeva::ui
