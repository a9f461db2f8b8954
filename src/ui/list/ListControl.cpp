/*
 * Shows the items of a provider through a small pool of reused rows, which are bound to whichever
 * items the scroll position calls for. The slots in `_rendererPositions` say how many items make a
 * page and where each row sits. Scrolling runs through `updateScroll`, which binds the rows again
 * when the page changes and shifts them by the offset within the page. Changes to the model, slots
 * or size lead to `calculatePageSize`, and from there to `calculateMaxScrollPosition`, which also
 * pulls back a position past the new end. Changes of items pass through `updateData`.
 */
#include "ui/list/ListControl.h"

#include "runtime/Number.h"
#include "ui/base/UIGroup.h"
#include "ui/control/NestedView.h"
#include "ui/control/scroller/ScrollerDragging.h"

#include <algorithm>
#include <cmath>

namespace duzeva::ui {

namespace {

/// In items. A little more than half, so that rounding always reaches the neighbour.
constexpr double NEIGHBOUR_DISTANCE = 0.6;
// Lies before the first page, where no item is.
constexpr int BEFORE_THE_START = -1;

} // namespace

ListControl::ListControl(UIFactory* factory) : Scroller(factory) {
    _pageWidth = 0;
    _pageHeight = 0;
    _scrollMode = PAGE;
}

void ListControl::describe(ClassBuilder<ListControl>& c) {
    c.base<Scroller>()
        .property("modelRenderer", &ListControl::modelRenderer, &ListControl::setModelRenderer)
        .property("cropLastPage", &ListControl::cropLastPage, &ListControl::setCropLastPage)
        .property("dataProvider", &ListControl::dataProvider, &ListControl::setDataProvider)
        .property("rendererContext", &ListControl::rendererContext, &ListControl::setRendererContext);
    c.property("rendererPositions", &ListControl::rendererPositions, &ListControl::setRendererPositions)
        .typed("Array<Position>");
    c.property("controlClass", &ListControl::controlClass, &ListControl::setControlClass).typed("Class<Dynamic>");
    c.property("controlSignal", &ListControl::controlSignal, &ListControl::setControlSignal)
        .typed("UISignal1<Dynamic>");
}

// Each member is emptied before its content is torn down, so that calls coming back into the list
// find nothing left. The provider is disposed along with the list and must not be shared with one
// that lives on.
void ListControl::dispose() {
    _onDataProviderChanged.removeAll();
    if (const ListSignal signal = std::exchange(_controlSignal, nullptr)) {
        signal->removeAll();
    }
    if (const Ref provider = std::exchange(_dataProvider, nullptr)) {
        provider->dispose();
    }
    for (const Ref<ListRenderer>& renderer : std::exchange(_rendererPool, {})) {
        renderer->destroy();
    }
    // The context is often the screen, which holds the list.
    _rendererContext = nullptr;
    Scroller::dispose();
}

// Rows

void ListControl::setRendererPositions(const std::optional<Positions>& positions) {
    if (!positions && !_rendererPositions) {
        return;
    }
    _rendererPositions = positions;
    // Rows made here already take their slot in `createRenderer`; the loop below moves those that
    // existed before. Both pages are covered, so 4 slots reach up to 8 rows.
    updateNeededRenderers();
    for (int i = 0; i < std::min(poolSize(), 2 * itemsPerPage()); ++i) {
        _rendererPool[i]->setPosition(slotAt(i));
    }
    calculatePageSize();
    calculateMaxScrollPosition();
}

void ListControl::setModelRenderer(const std::string& modelName) {
    if (std::exchange(_modelRenderer, modelName) != modelName) {
        forEachRenderer([this](ListRenderer* renderer) { renderer->setModel(_modelRenderer); });
        calculatePageSize();
    }
}

// Every row gets a controller instance of its own, as each one drives a different item.
void ListControl::setControlClass(const Class* type) {
    if (std::exchange(_controlClass, type) != type) {
        forEachRenderer([this](ListRenderer* renderer) { renderer->setController(newController()); });
    }
}

void ListControl::setRendererContext(const Value& context) {
    if (std::exchange(_rendererContext, context) != context) {
        forEachRenderer([this](ListRenderer* renderer) { renderer->setContext(_rendererContext); });
    }
}

void ListControl::setControlSignal(const ListSignal& signal) {
    if (std::exchange(_controlSignal, signal) != signal) {
        forEachRenderer([this](ListRenderer* renderer) { renderer->setSignal(_controlSignal); });
    }
}

Ref<ListControl> ListControl::updateListNew(const Class* controllerClass, const std::string& modelName) {
    // Copied because the argument may refer to `_modelRenderer` itself, which is emptied two lines
    // below.
    const std::string newModel = modelName;
    setControlClass(nullptr);
    setModelRenderer("");
    while (!_rendererPool.empty()) {
        const Ref renderer = _rendererPool.back();
        _rendererPool.pop_back();
        renderer->destroy();
    }
    // The new rows are made while model and class are still empty, then receive the model first
    // and their controllers after it.
    updateNeededRenderers();
    setModelRenderer(newModel);
    setControlClass(controllerClass);
    return this;
}

// With 4 slots and doubled rows, 3 items need 4 rows, 6 items need 6, and 20 items need 8: never
// less than one page, nor more than two.
int ListControl::neededRenderers() const {
    const int page = itemsPerPage();
    return doubleRenderers() ? page + std::clamp(itemCount() - page, 0, page) : page;
}

void ListControl::updateNeededRenderers() {
    const int needed = neededRenderers();
    while (poolSize() < needed) {
        createRenderer();
    }
    // Surplus rows are emptied but stay in the pool, ready for when more are needed again.
    for (int i = needed; i < poolSize(); ++i) {
        _rendererPool[i]->setIndex(BaseListController::NO_ITEM, nullptr, false);
    }
}

// The row's place in the pool is also its slot and its child index in the viewport, so it is read
// before the row is added. With `bindItem` the row takes the item of the same number; `updateData`
// passes false, as it binds all rows itself.
void ListControl::createRenderer(bool bindItem) {
    const int poolIndex = poolSize();
    const Ref renderer = make<ListRenderer>(make<NestedView>(_factory));
    if (poolIndex > 0) {
        renderer->setPreviousRenderer(_rendererPool.back());
    }
    renderer->setViewportWidth(width());
    renderer->setViewportHeight(height());
    renderer->setListProperties(pageWidth(), pageHeight(), orientation());
    renderer->setModel(_modelRenderer);
    renderer->setSignal(_controlSignal);
    renderer->setPosition(slotAt(poolIndex));
    renderer->setController(newController());
    if (bindItem) {
        bind(renderer, poolIndex, false);
    } else {
        renderer->setIndex(BaseListController::NO_ITEM, nullptr, false);
    }
    renderer->setContext(_rendererContext);
    _rendererPool.push_back(renderer);
    _viewport->addChildAt(renderer->view(), poolIndex);
}

// The second page repeats the slots of the first, shifted by `cloneOffset`: with 4 slots, row 5
// takes slot 1. Without a list of slots there is one default slot, and an empty list gives null.
Ref<Position> ListControl::slotAt(int poolIndex) const {
    if (_rendererPositions && _rendererPositions->empty()) {
        return nullptr;
    }
    const Ref slot = _rendererPositions ? (*_rendererPositions)[poolIndex % itemsPerPage()] : Position::getDefault();
    return poolIndex < itemsPerPage() ? slot : slot->cloneOffset();
}

Ref<BaseListController> ListControl::newController() const {
    return _controlClass ? cast<BaseListController>(_controlClass->create()) : nullptr;
}

// Items

void ListControl::setDataProvider(ListProvider* provider) {
    // Forces a second binding even for the provider already in place, for which
    // `updateProviderPage` returns early. Setting it again therefore refreshes the rows.
    updateProviderPage(provider);
    updateData(true);
}

void ListControl::updateProviderPage(ListProvider* provider, int newPage) {
    if (provider == _dataProvider) {
        return;
    }
    if (_dataProvider) {
        _dataProvider->dataProviderUpdate().remove(bound(this, &ListControl::onProviderUpdate));
    }
    _dataProvider = provider;
    if (provider) {
        provider->dataProviderUpdate().add(bound(this, &ListControl::onProviderUpdate));
    }
    // Worked out from the new items before moving to a page. A negative `newPage` keeps the scroll
    // position, unless it now lies past the end.
    calculateMaxScrollPosition();
    if (newPage >= 0) {
        // Coming from there, even the present page counts as a new one.
        _scrollPosition = BEFORE_THE_START;
        setScrollPosition(toInt(pageSize() * newPage));
    }
    updateData();
    _onDataProviderChanged.dispatch();
}

void ListControl::updateData(bool force, int index) {
    // More items may reach rows of the second page that are not made yet. Each is made empty, as the rows made
    // before any item are, so that it has its context before its item; then every row is bound again.
    if (poolSize() < neededRenderers()) {
        while (poolSize() < neededRenderers()) {
            createRenderer(false);
            // `updateScroll` hands out the offset only when it changes, so a row made in the
            // middle of a scroll has to be given the present one.
            _rendererPool.back()->setScrollOffset(_rowsScrollOffset);
        }
        index = ListProvider::ALL_ITEMS;
    }
    const int first = firstBoundIndex();
    if (index == ListProvider::ALL_ITEMS) {
        for (int i = 0; i < poolSize(); ++i) {
            bind(_rendererPool[i], first + i, force);
        }
        // Only a full update works out the maximum again. A single item touches just its own row,
        // if it has one: with the first row at item 8, item 10 is in row 2.
        calculateMaxScrollPosition();
    } else if (index >= first && index - first < poolSize()) {
        bind(_rendererPool[index - first], index, force);
    }
}

int ListControl::firstBoundIndex() const {
    if (isInCroppedRegion(_scrollPosition)) {
        // Slots with gaps between them make an item a little wider than its share of the page, so the cropped end
        // falls just short of a whole item: round, or the last item is never shown.
        return roundToInt(inPages(static_cast<double>(_scrollPosition) * itemsPerPage()));
    }
    // Elsewhere the rows start at a whole page: with 4 items per page, 1.5 pages gives item 4. In
    // the cropped region, 1.25 pages gives item 5.
    return itemsPerPage() * floorToInt(inPages(_scrollPosition));
}

// Rows past the last item, as on a last page that is not full, are emptied with null data instead
// of keeping an old item.
void ListControl::bind(ListRenderer* renderer, int index, bool force) const {
    if (index >= 0 && index < itemCount()) {
        renderer->setIndex(index, _dataProvider->getItemAt(index), force);
    } else {
        renderer->setIndex(BaseListController::NO_ITEM, nullptr, force);
    }
}

// Pages

int ListControl::itemsPerPage() const {
    // Never 0, even for an empty list of slots, as other methods divide by it.
    return _rendererPositions ? std::max(static_cast<int>(_rendererPositions->size()), 1) : 1;
}

void ListControl::setCropLastPage(bool crop) {
    if (std::exchange(_cropLastPage, crop) != crop) {
        calculateMaxScrollPosition();
    }
}

// The filled part of a first page, and a full page at most: 2 items of 4 on a page of 300 give
// 150.
double ListControl::listSize() const {
    return pageSize() * std::min(itemCount(), itemsPerPage()) / itemsPerPage();
}

double ListControl::lastPageSize() const {
    if (!isHorizontal() && !isVertical()) {
        return 0;
    }
    // With 10 items and 4 per page, 2 are left for the last page. Its size is read from the first
    // 2 rows of the pool, as each page uses the same slots.
    const int itemsOnLastPage = itemCount() - lastPage() * itemsPerPage();
    return farthestEdge(itemsOnLastPage, isHorizontal() ? &ListRenderer::viewRight : &ListRenderer::viewBottom);
}

void ListControl::setPageWidth(int width) {
    if (std::max(width, -1) != pageWidth()) {
        Scroller::setPageWidth(width);
        calculateMaxScrollPosition();
        pushListProperties();
    }
}

void ListControl::setPageHeight(int height) {
    if (std::max(height, -1) != pageHeight()) {
        Scroller::setPageHeight(height);
        calculateMaxScrollPosition();
        pushListProperties();
    }
}

int ListControl::page() const {
    return _cropLastPage ? Scroller::page() : floorToInt(inPages(_scrollPosition));
}

// Counted from 0: with 4 per page, 8 items end on page 1 and 9 items on page 2. An empty list has
// page 0 as its last.
int ListControl::lastPage() const {
    return std::max(itemCount() - 1, 0) / itemsPerPage();
}

double ListControl::farthestEdge(int rendererCount, double (ListRenderer::*edge)() const) const {
    double farthest = 0;
    for (int i = 0; i < std::min(rendererCount, poolSize()); ++i) {
        farthest = std::max(farthest, (*_rendererPool[i].*edge)());
    }
    return farthest;
}

void ListControl::calculatePageSize() {
    if (_rendererPool.empty() || _modelRenderer.empty()) {
        _calculatedPageWidth = 0;
        _calculatedPageHeight = 0;
        return;
    }
    const double previousSize = pageSize();
    // Rows of a second page lie beyond the first and would double the size, so they are left out.
    const int firstPageRenderers = doubleRenderers() ? std::min(poolSize(), itemsPerPage()) : poolSize();
    _calculatedPageWidth = roundToInt(farthestEdge(firstPageRenderers, &ListRenderer::viewRight));
    _calculatedPageHeight = roundToInt(farthestEdge(firstPageRenderers, &ListRenderer::viewBottom));
    // Rows and maximum are updated only when the page size really changes.
    if (pageSize() != previousSize) {
        pushListProperties();
        calculateMaxScrollPosition();
    }
}

void ListControl::pushListProperties() {
    forEachRenderer(
        [this](ListRenderer* renderer) { renderer->setListProperties(pageWidth(), pageHeight(), orientation()); });
}

// Take 10 items, 4 to a page of 400, in a viewport of 400. Uncropped, the last page starts at 800.
// Cropped, with 200 filled on the last page, the end is 400 + 200 = 600, so that items 6 to 9 fill
// the view. A cropped list that fits on one page can come out negative and is held at 0.
void ListControl::calculateMaxScrollPosition() {
    const double lastPageStart =
        _cropLastPage ? pageSize() * (lastPage() - 1) + lastPageSize() : pageSize() * lastPage();
    // A list taller (or wider) than its page would otherwise stop short of its last page, and show the items of the
    // page before it scrolled out of sight; it stops at the last page's start instead, with room to spare below.
    const double overhang = roundHalfUp(pageSize() - viewportSize());
    const double beyondStart = _cropLastPage ? overhang : std::max(overhang, 0.0);
    const int maximum = std::max(toInt(std::trunc(lastPageStart) + beyondStart), 0);
    if (std::exchange(_calculatedMaxScrollPosition, maximum) == maximum) {
        return;
    }
    // The new maximum is already stored here, so whatever the move sets off works with it.
    if (_scrollPosition > maximum) {
        setScrollPosition(maximum);
    }
    announceCalculatedMaximum();
}

// Scrolling

void ListControl::updateScroll(int scroll, double wildScroll) {
    // Has to be read before `_scrollPosition` is replaced, as `page` is derived from it.
    const int previousPage = page();
    const bool positionChanged = std::exchange(_scrollPosition, scroll) != scroll;
    const bool pageChanged = page() != previousPage;
    // A paged list keeps its items until the page changes, while a fluent one checks them at every
    // new position.
    if (pageChanged || (positionChanged && isFluent())) {
        updateData();
    }
    if (std::exchange(_wildScrollPosition, wildScroll) != wildScroll) {
        const double offset = offsetInPage(wildScroll);
        moveViewport(offset);
        _rowsScrollOffset = toInt(offset);
        forEachRenderer([this](ListRenderer* renderer) { renderer->setScrollOffset(_rowsScrollOffset); });
    }
    announceScroll(pageChanged, positionChanged);
}

/// Towards a cropped end, a paged list moves item by item, without sliding. A full last page begins exactly there: a
/// list wider than its slots ends a little short of a whole page, which must not count as the page before.
bool ListControl::isInCroppedRegion(double position) const {
    // With pages of 400, a last page of 200 and a maximum of 600, this holds from position 400 on.
    return !isFluent() && _cropLastPage && position - lastPageSize() >= maxScrollPosition() - pageSize();
}

double ListControl::offsetInPage(double position) const {
    // A page size of 0 would turn `fmod` into NaN, and with it the viewport's position.
    const auto remainder = [this](double distance) { return pageSize() > 0 ? std::fmod(distance, pageSize()) : 0; };
    const int maximum = maxScrollPosition();
    // Past the end the overshoot is added whole and does not wrap at a page: with pages of 400 and
    // a maximum of 800, position 1250 gives 450 and not 50.
    if (position > maximum) {
        return position - maximum + remainder(maximum);
    }
    return isInCroppedRegion(position) ? 0 : remainder(position);
}

// A paged list goes to the start of the item's page and ignores `align`. A fluent one goes to the
// item: with 4 items to a page of 400, item 6 is at 400 + 2 * 100 = 600. In an extent of 400,
// `RIGHT` makes that 300 and `CENTER` 450.
void ListControl::scrollToItem(int index, int animateMs, std::string_view align) {
    const double itemSize = pageSize() / itemsPerPage();
    double target = std::trunc(std::floor(static_cast<double>(index) / itemsPerPage()) * pageSize());
    if (isFluent()) {
        target += (index % itemsPerPage()) * roundHalfUp(itemSize);
        const double extent = isHorizontal() ? width() : height();
        if (align == RIGHT) {
            target += std::floor(itemSize - extent);
        } else if (align == CENTER) {
            target += std::floor((itemSize - extent) * 0.5);
        }
    }
    dragControl()->scrollTo(std::min(toInt(target), maxScrollPosition()), animateMs);
}

void ListControl::scrollToNextItem(int animateMs) {
    // From item 6 this rounds 6.6 to 7, and from halfway, at 6.5, it rounds 7.1 to 7 as well. Past
    // the last item, `scrollToItem` stops at the maximum.
    scrollToItem(roundToInt(inPages(_scrollPosition) * itemsPerPage() + NEIGHBOUR_DISTANCE), animateMs);
}

void ListControl::scrollToPreviousItem(int animateMs) {
    // From item 6 this rounds 5.4 to 5. At the start the result would be -1, hence the lower
    // limit.
    scrollToItem(std::max(roundToInt(inPages(_scrollPosition) * itemsPerPage() - NEIGHBOUR_DISTANCE), 0), animateMs);
}

void ListControl::setOrientation(const std::string& orientation) {
    if (orientation != this->orientation()) {
        Scroller::setOrientation(orientation);
        pushListProperties();
    }
}

void ListControl::setScrollMode(const std::string& mode) {
    if (mode == _scrollMode) {
        return;
    }
    Scroller::setScrollMode(mode);
    updateNeededRenderers();
    calculateMaxScrollPosition();
    // Comes last, because the mode, the number of rows and the maximum all help decide which item
    // each row shows.
    updateData();
}

int ListControl::mouseWheelSteps() const {
    // In a paged list the automatic setting moves by a whole page of items, so 4 steps with 4
    // slots.
    return _mouseWheelSteps == AUTOMATIC && !isFluent() ? itemsPerPage() : Scroller::mouseWheelSteps();
}

void ListControl::setNativeWidth(double width) {
    Scroller::setNativeWidth(width);
    // The rows learn the new viewport before their edges are measured for the page size.
    forEachRenderer([width](ListRenderer* renderer) { renderer->setViewportWidth(width); });
    calculatePageSize();
    // Pushed in any case, as `calculatePageSize` does so only when the page size has changed.
    pushListProperties();
}

void ListControl::setNativeHeight(double height) {
    Scroller::setNativeHeight(height);
    forEachRenderer([height](ListRenderer* renderer) { renderer->setViewportHeight(height); });
    calculatePageSize();
    pushListProperties();
}

} // namespace duzeva::ui
