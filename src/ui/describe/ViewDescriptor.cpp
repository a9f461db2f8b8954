/*
 * Holds what the views of one model have in common and makes a new view from it on each
 * `instantiateView`. The parsing context must be set before that call, which reads its state sets;
 * the same context then goes to each view.
 */
#include "ui/describe/ViewDescriptor.h"

#include "ui/base/DescriptorFactory.h"
#include "ui/base/UIFramework.h"
#include "ui/describe/InstantiateContext.h"
#include "ui/describe/ParsingContext.h"
#include "ui/parse/UINode.h"
#include "ui/state/UIStateMachine.h"
#include "ui/util/UIError.h"

namespace duzeva::ui {

ViewDescriptor::ViewDescriptor(UIFramework* framework, Weak<UIFactory> factory)
    : BaseDescriptor("View", framework->descriptorFactory), _framework(framework), _factory(std::move(factory)) {}

Ref<View> ViewDescriptor::instantiateView(InstantiateContext* givenContext) const {
    const Ref context = givenContext ? Ref(givenContext) : make<InstantiateContext>(_factory.lock(), _framework);
    // Replaces any machine that a given context held.
    context->stateMachine = make<UIStateMachine>();
    for (const StateNames& set : _parsingContext->parsedStates) {
        context->stateMachine->addStates(set);
    }
    const Ref root = cast<IBaseControl>(_root ? _root->instantiate(context) : Value());
    // Waits for the whole tree, as a reference may name a component made after its holder.
    context->mapReferences();

    const Ref view = make<View>(root, context->idComponentMap, context->stateMachine, _parsingContext);
    view->config = cloneConfig();
    return view;
}

void ViewDescriptor::setConfigNode(const UINode& node) {
    // Drops the entries of an earlier config node.
    _config.emplace();
    for (const auto& entry : node.children) {
        (*_config)[entry->name] = entry->text.value_or("");
    }
}

void ViewDescriptor::setParsingContext(ParsingContext* context) {
    _parsingContext = context;
}

void ViewDescriptor::setRoot(BaseDescriptor* root) {
    if (_root) {
        throw UIError("Multiple children in root.");
    }
    _root = root;
}

} // namespace duzeva::ui
