/*
 * Sets up and takes down what tests of attribute rows share: the definitions become a database and
 * game settings, and the rows get a layer to stand on.
 */
#include "AttributePanelTest.h"

#include "game/core/StaticContext.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ZentileAttributeRenderer.h"
#include "ui/base/UIFramework.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

AttributePanelTest::~AttributePanelTest() {
    AttributeRendererFactory::clearCached();
    // The static context outlives the test, so the next one must not find these settings there.
    StaticContext::setGameSettingsDefinitions(nullptr);
}

Ref<AttributeRendererFactory> AttributePanelTest::startPanel() {
    database = definitions.build();
    context->mapBorrowed<IDefinitionsDatabase>(database);
    context->injectInto(settings);
    settings->initialize();
    StaticContext::setGameSettingsDefinitions(settings);
    load(false);
    container = framework->createLayer();
    return make<AttributeRendererFactory>(make<ZentileUIFactory>(factory, container));
}

} // namespace duzeva::game
