/*
 * Measures one scroll step of a list at 100 and at 100000 items, on a test host with a real UI
 * factory. The row and list models are given as text and registered in the factory's package, from
 * which the view is generated by name. The timed loop then only moves the scroll position, and
 * everything built is torn down before the next run.
 */
#include "Allocations.h"
#include "host/testing/TestHost.h"
#include "ui/list/ListControl.h"
#include "ui/pkg/UIPackage.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileFramework.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/project/GProject.h"

#include <numeric>

namespace duzeva::bench {
namespace {

using namespace ui;

constexpr int STEP = 7;
constexpr std::string_view ROW = R"(<View>
    <Group width="100" height="100"/>
</View>)";
constexpr std::string_view LIST = R"(<View>
    <List width="300" height="100" scrollMode="fluent" modelRenderer="row">
        <rendererPositions class="Array">
            <Position percent="false" x="0" y="0"/>
            <Position percent="false" x="100" y="0"/>
            <Position percent="false" x="200" y="0"/>
        </rendererPositions>
    </List>
</View>)";

Ref<UIFactory> factoryWithModels(UIFramework* framework) {
    // An archive without members is its end record alone.
    host::Bytes emptyArchive{'P', 'K', 5, 6};
    // The first four bytes are the record's signature; growing it to its full 22 bytes fills the
    // rest with zeros, so its member count reads 0.
    emptyArchive.resize(22);
    const auto factory = make<UIFactory>();
    factory->initialize(emptyArchive, nullptr, framework);

    const auto package = factory->uiPackage();
    package->addPropertyMap(UIPackage::PROPERTY_MAP, UIPackage::createPropertyMap(*framework->descriptorFactory));
    package->addModelFile("model/row.xml", host::Bytes(ROW.begin(), ROW.end()));
    package->addModelFile("model/list.xml", host::Bytes(LIST.begin(), LIST.end()));
    return factory;
}

/// One small step of a fluent list, which should cost the same however many items it has.
void listScrollStep(benchmark::State& state) {
    host::TestHost testHost;
    testHost.loop.add(make<zentile::GProject>());
    testHost.step();
    const auto factory =
        factoryWithModels(make<ZentileFramework>(zentile::GNode::createWithComponent<zentile::GCameraController>()));
    // The name matches the model added as `model/list.xml`, whose `modelRenderer` names `row` the
    // same way.
    const auto view = factory->generateView("list");
    const auto list = cast<ListControl>(view->root());
    std::vector<int> items(state.range(0));
    std::iota(items.begin(), items.end(), 0);
    list->setControlClass(&classOf<BaseListController>());
    list->setDataProvider(ListProvider::createFrom(std::move(items)));
    {
        // The inner block ends the counter before the teardown, whose allocations would otherwise
        // be averaged in.
        const AllocationCounter allocations(state);
        for (auto _ : state) {
            // Wraps round at the end: with a maximum of 1000, position 996 goes to 3. The maximum
            // must not be 0, so the list needs more items than it shows at once.
            list->setScrollPosition((list->scrollPosition() + STEP) % list->maxScrollPosition());
        }
    }
    view->dispose();
    factory->destroy();
    zentile::Zentile2D::getInstance()->dispose();
    collectGarbage();
}
BENCHMARK(listScrollStep)->Arg(100)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace duzeva::bench
