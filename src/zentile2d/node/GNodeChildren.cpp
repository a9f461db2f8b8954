// The list of a node's children, which it links through the children themselves.
#include "zentile2d/node/GNode.h"

#include <algorithm>
#include <cstdlib>

namespace duzeva::zentile {

// Keeps siblings in a doubly linked list whose links live in the nodes, with a cursor that
// remembers the last node found by index. Moves, swaps and sorting go through insert and remove,
// which keep the cursor true or drop it. A walk chains itself onto the list and holds its next
// node in advance, so remove can push it past a node that leaves.
GChildList::Walk::Walk(GChildList& list, From from)
    : _list(list), _outer(list._walks), _upcoming(from == From::First ? list.first() : list.last()), _from(from) {
    list._walks = this;
}

GNode* GChildList::Walk::next() {
    GNode* child = _upcoming;
    if (child) {
        // Stepping on before the child is handed out lets the caller remove that child without
        // losing the walk's place.
        _upcoming = _from == From::First ? child->next() : child->previous();
    }
    return child;
}

GChildList::~GChildList() {
    // Siblings hold each other.
    while (_first) {
        remove(_first);
    }
}

// A negative index counts as 0, and one past the end gives null. With 10 children and the cursor
// at 5, index 6 takes one step from the cursor instead of three from the end.
GNode* GChildList::at(int index) const {
    index = std::max(index, 0);
    if (index >= _count) {
        return nullptr;
    }
    int position = index < _count / 2 ? 0 : _count - 1;
    GNode* child = position == 0 ? first() : last();
    if (_cursor && std::abs(index - _cursorIndex) < std::abs(index - position)) {
        child = _cursor;
        position = _cursorIndex;
    }
    for (; position < index; ++position) {
        child = child->next();
    }
    for (; position > index; --position) {
        child = child->previous();
    }
    _cursor = child;
    _cursorIndex = index;
    return child;
}

// The child must be on this list, since the walk back ends at the cursor or the first node.
int GChildList::indexOf(const GNode* child) const {
    int steps = 0;
    for (; child != first(); child = child->previous()) {
        if (child == _cursor) {
            return _cursorIndex + steps;
        }
        ++steps;
    }
    return steps;
}

void GChildList::insert(GNode* child, GNode* before) {
    if (before && (before == _cursor || before == _first)) {
        ++_cursorIndex;
    } else if (before) {
        // The new node may fall on either side of the cursor, so its index can't be trusted. An
        // append leaves the cursor as it is.
        _cursor = nullptr;
    }
    GNode* after = before ? before->previous() : last();
    child->z2d_next = before;
    child->z2d_previous = after;
    (after ? after->z2d_next : _first) = child;
    (before ? before->z2d_previous : _last) = child;
    ++_count;
}

void GChildList::remove(GNode* child) {
    for (Walk* walk = _walks; walk; walk = walk->_outer) {
        if (walk->_upcoming == child) {
            walk->next();
        }
    }
    GNode* after = child->previous();
    GNode* before = child->next();
    if (child == _cursor) {
        // The next sibling inherits the removed child's index, so _cursorIndex still holds.
        _cursor = before;
    } else {
        _cursor = nullptr;
    }
    (after ? after->z2d_next : _first) = before;
    (before ? before->z2d_previous : _last) = after;
    child->z2d_next = nullptr;
    child->z2d_previous = nullptr;
    --_count;
}

void GChildList::move(GNode* child, GNode* before) {
    if (child != before && child->next() != before) {
        remove(child);
        insert(child, before);
    }
}

void GChildList::swap(GNode* child1, GNode* child2) {
    GNode* following1 = child1->next();
    if (following1 == child2) {
        move(child2, child1);
        return;
    }
    // Swapping A and C in A B C D gives B A C D here, then C B A D once C goes before B.
    move(child1, child2);
    move(child2, following1);
}

void GChildList::sort(const std::function<double(GNode*)>& valueOf, bool largestFirst) {
    const auto isOutOfOrder = [&](GNode* earlier, GNode* later) {
        const double earlierValue = valueOf(earlier);
        const double laterValue = valueOf(later);
        // Equal values are not out of order, so they keep their relative order.
        return largestFirst ? earlierValue < laterValue : !(earlierValue <= laterValue);
    };
    const auto skip = [](GNode* child, int steps) {
        for (; child && steps > 0; --steps) {
            child = child->next();
        }
        return child;
    };

    // Runs are merged in place, so the list stays whole even when the sorter throws.
    for (int runLength = 1; runLength < _count; runLength *= 2) {
        GNode* left = first();
        while (GNode* right = skip(left, runLength)) {
            GNode* const end = skip(right, runLength);
            while (left != right && right != end) {
                if (isOutOfOrder(left, right)) {
                    // right advances before its node is relinked, because the move overwrites that
                    // node's next link.
                    move(std::exchange(right, right->next()), left);
                } else {
                    left = left->next();
                }
            }
            left = end;
        }
    }
}

} // namespace duzeva::zentile
