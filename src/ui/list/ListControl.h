#pragma once

#include "ui/control/scroller/Scroller.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/list/Position.h"

namespace duzeva::ui {

/// Shows any number of items through a small pool of rows: one for each slot of a page, or of two pages in "fluent"
/// mode, the second page's rows made only as far as there are items to bind to them. Scrolling slides the rows within
/// the page and binds them to other items; it creates nothing.
///
/// A view gives the slots and the row's model. A screen then sets the controller class, the context and the signal, and
/// last the provider. Unlike a plain scroller, it starts in "page" mode.
class ListControl : public Scroller {
public:
    static constexpr const char* LEFT = "left";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* CENTER = "center";

    using Positions = std::vector<Ref<Position>>;

    explicit ListControl(UIFactory* factory);

    static void describe(ClassBuilder<ListControl>& c);

    // Rows

    /// The slots of one page. Without any, a page has a single slot of no size.
    const std::optional<Positions>& rendererPositions() const { return _rendererPositions; }
    void setRendererPositions(const std::optional<Positions>& positions);
    const std::string& modelRenderer() const { return _modelRenderer; }
    void setModelRenderer(const std::string& modelName);
    /// A subclass of `BaseListController`, such as `&classOf<TrainRow>()`.
    const Class* controlClass() const { return _controlClass; }
    void setControlClass(const Class* type);
    const Value& rendererContext() const { return _rendererContext; }
    void setRendererContext(const Value& context);
    const ListSignal& controlSignal() const { return _controlSignal; }
    void setControlSignal(const ListSignal& signal);
    /// Replaces all rows by new ones of another kind.
    Ref<ListControl> updateListNew(const Class* controllerClass, const std::string& modelName);
    const std::vector<Ref<ListRenderer>>& getRendererPool() const { return _rendererPool; }
    bool doubleRenderers() const { return isFluent(); }

    // Items

    const Ref<ListProvider>& dataProvider() const { return _dataProvider; }
    /// Keeps the position, and refreshes every row even for the same provider.
    void setDataProvider(ListProvider* provider);
    /// Switches to another provider, and to a page of it unless that is negative.
    void updateProviderPage(ListProvider* provider, int newPage = -1);
    UISignal0& onDataProviderChanged() { return _onDataProviderChanged; }
    /// Binds one item, or all that have a row. Without `force`, rows that have their item already are left alone.
    void updateData(bool force = false, int index = ListProvider::ALL_ITEMS);

    // Pages

    int itemsPerPage() const;
    /// Whether scrolling ends with the last item, rather than with the whole of its page.
    bool cropLastPage() const { return _cropLastPage; }
    void setCropLastPage(bool crop);
    /// How far the items of the first page reach along the axis, and those of the last.
    double listSize() const;
    double lastPageSize() const;
    /// Measured from the slots, unless set to something other than 0.
    int pageWidth() const override { return _pageWidth != 0 ? _pageWidth : _calculatedPageWidth; }
    void setPageWidth(int width) override;
    int pageHeight() const override { return _pageHeight != 0 ? _pageHeight : _calculatedPageHeight; }
    void setPageHeight(int height) override;
    int page() const override;
    int lastPage() const override;

    // Scrolling

    /// In "page" mode every alignment leads to the start of the item's page.
    void scrollToItem(int index, int animateMs = 0, std::string_view align = LEFT);
    void scrollToNextItem(int animateMs = 0);
    void scrollToPreviousItem(int animateMs = 0);

    void setOrientation(const std::string& orientation) override;
    void setScrollMode(const std::string& mode) override;
    int mouseWheelSteps() const override;
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    /// Also disposes the provider, and drops the listeners of the control signal.
    void dispose() override;

protected:
    void updateScroll(int scroll, double wildScroll) override;
    void calculateMaxScrollPosition() override;
    void watchChild(IBaseControl*) override {}
    void unwatchChild(IBaseControl*) override {}

private:
    int poolSize() const { return static_cast<int>(_rendererPool.size()); }
    /// Every slot of the first page, whose rows give the page its size, and in fluent mode as many of the second's as
    /// the items reach: no scroll position binds more rows than there are items.
    int neededRenderers() const;
    void updateNeededRenderers();
    /// Binds the new row to its own slot's item, or leaves it empty.
    void createRenderer(bool bindItem = true);
    Ref<Position> slotAt(int poolIndex) const;
    Ref<BaseListController> newController() const;

    int itemCount() const { return _dataProvider ? _dataProvider->length() : 0; }
    void onProviderUpdate(int index) { updateData(true, index); }
    int firstBoundIndex() const;
    void bind(ListRenderer* renderer, int index, bool force) const;

    bool isInCroppedRegion(double position) const;
    double offsetInPage(double position) const;
    double farthestEdge(int rendererCount, double (ListRenderer::*edge)() const) const;
    void calculatePageSize();
    void pushListProperties();

    /// A row's hooks may change the pool, so this walks it by index.
    template <class Action>
    void forEachRenderer(Action action) {
        for (int i = 0; i < poolSize(); ++i) {
            action(_rendererPool[i].get());
        }
    }

    std::vector<Ref<ListRenderer>> _rendererPool;
    std::optional<Positions> _rendererPositions;
    std::string _modelRenderer;
    const Class* _controlClass = nullptr;
    Value _rendererContext;
    ListSignal _controlSignal;
    Ref<ListProvider> _dataProvider;
    bool _cropLastPage = false;
    int _calculatedPageWidth = 1;
    int _calculatedPageHeight = 1;
    /// What the rows were last told of the scroll into the page, which a row made later is told too.
    int _rowsScrollOffset = 0;
    UISignal0 _onDataProviderChanged;
};

} // namespace duzeva::ui
