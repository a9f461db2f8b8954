#pragma once

#include "ui/view/UIController.h"

namespace duzeva::ui {

/// The signal on which the rows of a list may report to their screen.
using ListSignal = std::shared_ptr<UISignal1<Value>>;

/// Drives one row of a list. Rows are reused, so it shows one item after another: fill the view in `setData`, subscribe
/// in `start` and unsubscribe in `stop`.
///
/// A subclass needs a default constructor, and has to expect null data, its item before its context, and `stop` twice
/// in a row.
class BaseListController : public UIController {
public:
    static constexpr int NO_ITEM = -1;

    /// The object that all rows of the list share.
    virtual void setContext(const Value& context) { _context = context; }
    virtual void setIndex(int index) { _index = index; }
    int index() const { return _index; }
    virtual void setSignal(const ListSignal& signal) { _controlSignal = signal; }
    /// Also starts or stops the controller, unless it is in that state already.
    virtual void setViewVisible(bool visible);

    /// The coming item, which is known here before `stop`, `setIndex` and `setData` run.
    Value data_internal;

protected:
    ListSignal _controlSignal;
    Value _context;

private:
    int _index = NO_ITEM;
};

} // namespace duzeva::ui
